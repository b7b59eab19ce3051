#include "app/other_settings/editor_page.h"

#include <numeric>

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "app/hex_view_mapping.h"
#include "app/other_settings/font_size_list.h"
#include "editors/controls/color_button.h"
#include "editors/controls/form_parts.h"
#include "editors/hex/hex_edit.h"

namespace kestrune {
namespace {

using View = EditorViewSettings;

constexpr std::size_t kPreviewBytes = 128;
constexpr QSize kPreviewSize{560, 190};

/// Lets the keys that end a dialog pass the read-only preview, which would take them as typing.
class DialogKeysPass : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const bool endsDialog =
            key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!endsDialog || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        key->ignore();
        return true;
    }
};

CHexEdit* NewPreview() {
    Bytes bytes(kPreviewBytes);
    std::iota(bytes.begin(), bytes.end(), 0);

    auto* preview = new CHexEdit;
    preview->setObjectName("preview");
    preview->SetData(std::move(bytes));
    preview->SetEditable(false);
    preview->setMinimumSize(kPreviewSize);
    preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    preview->installEventFilter(new DialogKeysPass(preview));
    return preview;
}

}  // namespace

CEditorPage::CEditorPage() : view_(NewDropDown("view", {"送信ﾃﾞｰﾀｴﾃﾞｨﾀ", "詳細ﾛｸﾞﾃﾞｰﾀ"})), preview_(NewPreview()) {
    QWidget* controls = NewControls();
    auto* column = new QVBoxLayout(this);
    column->addWidget(NewRow({view_}));
    column->addWidget(controls);
    column->addWidget(preview_, 1);

    connect(view_, &QComboBox::currentIndexChanged, this, &CEditorPage::ShowEntry);
    for (const auto* list : controls->findChildren<QComboBox*>()) {
        connect(list, &QComboBox::currentIndexChanged, this, &CEditorPage::OnControlChanged);
    }
    for (const auto* button : controls->findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::clicked, this, &CEditorPage::OnControlChanged);
    }
}

QWidget* CEditorPage::NewControls() {
    const QStringList groupings = {"1 Byte", "2 Byte", "4 Byte"};
    const QStringList codes = {"ASCII", "SHIFTJIS", "JIS", "EUC", "UTF8"};

    auto* format = new QFormLayout;
    format->addRow("フォントサイズ", fields_.Bind(&View::FontIndex, NewFontSizeList("editorFont")));
    format->addRow("バイナリ表示", fields_.Bind(&View::Grouping, NewDropDown("grouping", groupings)));
    format->addRow("アドレス部桁数", fields_.Bind(&View::AddressWide, NewDropDown("addressDigits", {"4桁", "8桁"})));
    format->addRow("文字コード", fields_.Bind(&View::CharacterCode, NewDropDown("characterCode", codes)));

    QLayout* columns = NewColumn({
        fields_.Bind(&View::HeaderShown, NewCheckBox("headerShown", "ヘッダ表示")),
        fields_.Bind(&View::AddressShown, NewCheckBox("addressShown", "アドレス表示")),
        fields_.Bind(&View::AsciiShown, NewCheckBox("asciiShown", "ASCIIコード表示")),
    });

    auto* colors = new QFormLayout;
    colors->addRow("文字色", fields_.Bind(&View::Foreground, NewColorButton("textColor")));
    colors->addRow("背景色", fields_.Bind(&View::Background, NewColorButton("backColor")));

    auto* controls = new QFrame;
    controls->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(controls);
    for (QLayout* part : std::initializer_list<QLayout*>{format, columns, colors}) {
        row->addLayout(part);
        row->addStretch();
    }
    return controls;
}

void CEditorPage::LoadSettings(const COtherSettings& record) {
    entries_ = {record.SendView, record.DetailView};
    ShowEntry();
}

void CEditorPage::SaveSettings(COtherSettings& record) const {
    record.SendView = entries_[static_cast<int>(HexView::SendEditor)];
    record.DetailView = entries_[static_cast<int>(HexView::DetailDump)];
}

void CEditorPage::ShowView(HexView view) {
    view_->setCurrentIndex(static_cast<int>(view));
}

EditorViewSettings& CEditorPage::CurrentEntry() {
    return entries_.at(view_->currentIndex());
}

void CEditorPage::ShowEntry() {
    const QScopedValueRollback filling(filling_, true);
    fields_.Load(CurrentEntry());
    ApplyPreview();
}

void CEditorPage::OnControlChanged() {
    if (!filling_) {
        fields_.Save(CurrentEntry());
        ApplyPreview();
    }
}

void CEditorPage::ApplyPreview() {
    HexViewSettings look = ToHexViewSettings(CurrentEntry());
    // The sample bytes are text in no code but ASCII.
    look.CharCode = preview_->ViewSettings().CharCode;
    preview_->SetViewSettings(look);
}

}  // namespace kestrune
