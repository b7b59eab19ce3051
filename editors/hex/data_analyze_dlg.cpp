#include "editors/hex/data_analyze_dlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "editors/controls/form_parts.h"
#include "editors/hex/data_analysis.h"
#include "platform/ui/conversions.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/fixed_font.h"

namespace kestrune {
namespace {

constexpr int kFontHeight = 12;

// Room for all lines of the longest analysis, and for every number but a huge floating-point one.
constexpr int kColumns = 64;
constexpr int kLines = 26;

}  // namespace

CDataAnalyzeDlg::CDataAnalyzeDlg(ByteIndex position, ByteView fromCaret, QWidget* parent) : QDialog(parent) {
    setWindowTitle("データ解析");

    QPlainTextEdit* box = NewReadOnlyBox("analysis");
    box->setFont(FixedFont(kFontHeight));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setPlainText(ToTextBox(AnalyzeData(position, fromCaret)));
    const QFontMetrics metrics = box->fontMetrics();
    box->setFixedSize(kColumns * metrics.horizontalAdvance('0'), kLines * (metrics.lineSpacing() + 1));

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(box);
    column->addWidget(CreateOkCancelButtons(*this));
}

}  // namespace kestrune
