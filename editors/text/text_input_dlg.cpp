#include "editors/text/text_input_dlg.h"

#include <algorithm>
#include <optional>

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QVBoxLayout>

#include "editors/controls/form_parts.h"
#include "editors/controls/pane_tool_bar.h"
#include "editors/text/text_entry_box.h"
#include "platform/ui/commands.h"
#include "platform/ui/conversions.h"
#include "platform/ui/fixed_font.h"

namespace kestrune {
namespace {

constexpr QSize kFirstSize(560, 340);
constexpr int kMargin = 4;
constexpr int kFontHeight = 14;
constexpr int kTabColumns = 8;

struct ApplyButton {
    const char* Icon;
    const char* Tip;
    std::optional<TextCode> Code;  ///< Nothing keeps the editor's own.
    bool EndsGroup = false;
};

constexpr ApplyButton kButtons[] = {
    {"send_to_editor", "ｴﾃﾞｨﾀに反映", std::nullopt, true},
    {"code_shiftjis", "SHIFTJISで反映", TextCode::ShiftJis},
    {"code_jis", "JISで反映", TextCode::Jis},
    {"code_euc", "EUCで反映", TextCode::Euc},
    {"code_utf8", "UTF8で反映", TextCode::Utf8, true},
};

/// The line end with which the dialog was last left, for as long as the program runs.
int rememberedLineEnd = 0;

QString NameOf(TextCode code) {
    return QStringList{"ASCII", "SHIFTJIS", "JIS", "EUC", "UTF8"}.value(static_cast<int>(code), "Unknown");
}

}  // namespace

CTextInputDlg::CTextInputDlg(ShownText shown, QWidget* parent)
    : QDialog(parent),
      shown_(std::move(shown)),
      code_(shown_.Code()),
      lineEnd_(NewDropDown("line_end", {"CR+LF", "LF"})),
      edit_(new TextEntryBox(shown_)) {
    setWindowTitle("ﾃｷｽﾄ入力 - " + NameOf(code_));

    lineEnd_->setCurrentIndex(rememberedLineEnd);
    connect(lineEnd_, &QComboBox::currentIndexChanged, this, [](int index) { rememberedLineEnd = index; });

    edit_->setObjectName("text");
    QFont font = FixedFont(kFontHeight);
    // Japanese and ASCII need no shaping, which would take seconds for a text of some hundred kilobytes.
    font.setStyleStrategy(QFont::PreferNoShaping);
    edit_->setFont(font);
    edit_->setTabStopDistance(kTabColumns * edit_->fontMetrics().horizontalAdvance('0'));
    // Qt paints a line whole, however little of it is in view, and lays out a paragraph anew at each blink of the
    // cursor unless it is told to keep the layout: a long line would keep a core busy for as long as it is shown.
    // Breaking at words looks for the end of a word from each line on, which costs the square of a line without spaces.
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WrapAnywhere);
    QTextDocument* document = edit_->document();
    connect(document, &QTextDocument::contentsChange, this, [document](int from, int /*removed*/, int added) {
        for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= from + added;
             block = block.next()) {
            block.layout()->setCacheEnabled(true);
        }
    });
    edit_->setPlainText(shown_.Text());
    // From here on every change of the box is an edit of the text shown.
    connect(document, &QTextDocument::contentsChange, this, [this, document](int from, int /*removed*/, int added) {
        const int length = document->characterCount() - 1;
        added = std::max(0, std::min(added, length - from));
        QTextCursor cursor(document);
        cursor.setPosition(from);
        cursor.setPosition(from + added, QTextCursor::KeepAnchor);
        shown_.Replace(from, cursor.selectedText(), length);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    column->addWidget(NewRow({CreateToolBar(), lineEnd_}));
    column->addWidget(edit_);
    edit_->setFocus();
    resize(kFirstSize);
}

std::string CTextInputDlg::Text() const {
    return FromTextBox(edit_->toPlainText());
}

Bytes CTextInputDlg::Data() const {
    return shown_.ToData(edit_->toPlainText(), code_, LineEnd());
}

std::string_view CTextInputDlg::LineEnd() const {
    return lineEnd_->currentIndex() == 0 ? "\r\n" : "\n";
}

void CTextInputDlg::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

QWidget* CTextInputDlg::CreateToolBar() {
    QList<QAction*> actions;
    for (const ApplyButton& button : kButtons) {
        actions << CreateAction({button.Icon, button.Tip, button.Tip, ""}, this);
        connect(actions.back(), &QAction::triggered, this, [this, code = button.Code] {
            code_ = code.value_or(code_);
            accept();
        });
        if (button.EndsGroup) {
            actions << nullptr;
        }
    }
    return new CPaneToolBar(actions);
}

}  // namespace kestrune
