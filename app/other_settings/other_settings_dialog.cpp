#include "app/other_settings/other_settings_dialog.h"

#include "app/other_settings/log_page.h"
#include "app/other_settings/system_page.h"
#include "editors/controls/catalogue_text.h"

namespace kestrune {
namespace {

enum Page { kSystemPage, kLogPage, kEditorPage };

int LastOtherSettingsPage = kSystemPage;

}  // namespace

COtherSettingsDialog::COtherSettingsDialog(COtherSettings& live, QWidget* parent)
    : PageTreeDialog("その他の設定", parent),
      live_(live),
      editorPage_(new CEditorPage),
      settingsPages_{new CSystemPage, new CLogPage, editorPage_} {
    QTreeWidgetItem* root = AddPage(nullptr, CatalogueText(MessageId::SystemPage), settingsPages_[kSystemPage]);
    AddPage(root, CatalogueText(MessageId::LogPage), settingsPages_[kLogPage]);
    AddPage(root, CatalogueText(MessageId::EditorPage), settingsPages_[kEditorPage]);
    for (auto* page : settingsPages_) {
        page->LoadSettings(live_);
    }

    ShowPage(LastOtherSettingsPage);
    connect(this, &PageTreeDialog::PageSelected, [](int index) { LastOtherSettingsPage = index; });
}

void COtherSettingsDialog::ShowLogPage() {
    ShowPage(kLogPage);
}

void COtherSettingsDialog::ShowEditorPage(HexView view) {
    editorPage_->ShowView(view);
    ShowPage(kEditorPage);
}

void COtherSettingsDialog::OnApply() {
    const COtherSettings before = live_;
    for (const auto* page : settingsPages_) {
        page->SaveSettings(live_);
    }
    live_.SaveRegistry();

    const auto tellIfChanged = [&](auto field, auto signal) {
        if (live_.*field != before.*field) {
            emit(this->*signal)();
        }
    };
    tellIfChanged(&COtherSettings::MaxLog, &COtherSettingsDialog::LogLimitChanged);
    tellIfChanged(&COtherSettings::LogFontIndex, &COtherSettingsDialog::LogFontChanged);
    tellIfChanged(&COtherSettings::SendView, &COtherSettingsDialog::SendViewChanged);
    tellIfChanged(&COtherSettings::DetailView, &COtherSettingsDialog::DetailViewChanged);
    emit Applied();
}

}  // namespace kestrune
