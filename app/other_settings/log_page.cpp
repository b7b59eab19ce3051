#include "app/other_settings/log_page.h"

#include <algorithm>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/other_settings/font_size_list.h"
#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/number_field.h"
#include "platform/ui/conversions.h"
#include "platform/ui/file_choosers.h"

namespace kestrune {
namespace {

constexpr int kLimitDigits = 4;
constexpr int kPrefixLength = 32;

/// Takes no slash, typed or pasted: the files would land outside the chosen directory, or nowhere.
class PrefixField : public TextField {
public:
    PrefixField() : TextField("autoLogPrefix", kPrefixLength) {}

protected:
    bool Admits(QChar typed) const override { return typed != '/'; }
    QString AsEntered(const QString& text) const override { return QString(text).remove('/'); }
};

QLabel* NewExplanation(MessageId text) {
    auto* label = new QLabel(CatalogueText(text).remove('\r'));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(6);
    return label;
}

}  // namespace

CLogPage::CLogPage() : directoryField_(NewReadOnlyLine("autoLogDir")), prefix_(new PrefixField) {
    setLayout(NewColumn({NewLimitGroup(), NewAutoLogGroup(), NewDesignGroup()}));
}

QWidget* CLogPage::NewLimitGroup() {
    NumberField* limit = Bind(&COtherSettings::MaxLog, new NumberField("maxLog", kLimitDigits));
    return NewGroup("保存するログの件数", NewColumn({limit, NewExplanation(MessageId::LogLimitHelp)}));
}

QWidget* CLogPage::NewAutoLogGroup() {
    QComboBox* mode = NewDropDown("autoLogMode", {"しない", "時単位", "10分単位"});
    QPushButton* browse = NewBrowseButton("browseLogDir");
    connect(browse, &QPushButton::clicked, this, &CLogPage::OnBrowseLogDir);
    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(directoryField_);
    directoryRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(NewRow({Bind(&COtherSettings::AutoLogMode, mode)}));
    form->addRow(NewLabel("ディレクトリ", browse), directoryRow);
    form->addRow("ファイル頭文字", prefix_);
    form->addRow(NewExplanation(MessageId::AutoLogHelp));

    QGroupBox* group = NewGroup("通信ログの自動保存", form);
    KeepEnabledByRules(*group, {{{directoryField_, browse, prefix_}, [mode] { return mode->currentIndex() != 0; }}});
    return group;
}

QWidget* CLogPage::NewDesignGroup() {
    QComboBox* font = Bind(&COtherSettings::LogFontIndex, NewFontSizeList("logFont"));
    return NewGroup("デザイン", NewColumn({NewRow({NewLabel("フォントサイズ", font), font})}));
}

void CLogPage::LoadSettings(const COtherSettings& record) {
    BoundPage::LoadSettings(record);
    SetDirectory(record.AutoLogDir);
    prefix_->setText(QString::fromStdString(record.AutoLogPrefix));
}

void CLogPage::SaveSettings(COtherSettings& record) const {
    BoundPage::SaveSettings(record);
    record.MaxLog = std::max(record.MaxLog, COtherSettings::kMinLog);
    record.AutoLogDir = directory_;
    record.AutoLogPrefix = prefix_->text().toStdString();
}

void CLogPage::OnBrowseLogDir() {
    if (const auto chosen = BrowseForFolder(this, CatalogueText(MessageId::ChooseLogDirectory), directory_)) {
        SetDirectory(*chosen);
    }
}

void CLogPage::SetDirectory(const Path& directory) {
    directory_ = directory;
    directoryField_->setText(directory.empty() ? "/" : PathText(directory));
}

}  // namespace kestrune
