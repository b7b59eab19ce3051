#include "app/comm_settings/comm_settings_dialog.h"

#include "app/comm_settings/comm_action_page.h"
#include "app/comm_settings/dll_page.h"
#include "app/comm_settings/log_disp_page.h"
#include "app/comm_settings/port_page.h"
#include "app/comm_settings/set_info_page.h"
#include "editors/controls/catalogue_text.h"

namespace kestrune {

CCommSettingsDialog::CCommSettingsDialog(CCommSet& live, bool lockPortPages, int initialPage, QWidget* parent)
    : PageTreeDialog("通信設定", parent), live_(live), lockPortPages_(lockPortPages) {
    using enum MessageId;
    const auto heading = [this](MessageId caption) { return AddHeading(CatalogueText(caption)); };

    AddSetPage(heading(TreeInformation), TreeBasicInformation, new CSetInfoPage);
    AddPortPages<CPortPage>(heading(TreeConnection), "portPage", {TreeConnectionPort1, TreeConnectionPort2});
    QTreeWidgetItem* actions = heading(TreeAction);
    AddPortPages<CCommActionPage>(actions, "actionPage", {TreeActionPort1, TreeActionPort2});
    AddPortPages<CDllPage>(actions, "dllPage", {TreeExtensionPort1, TreeExtensionPort2});
    AddSetPage(heading(TreeOther), TreeLog, new CLogDispPage);
    ShowPage(initialPage);
}

void CCommSettingsDialog::OnApply() {
    const CCommSet before = live_;
    for (const auto* page : setPages_) {
        page->SaveSettings(live_);
    }
    if (!lockPortPages_) {
        for (const auto& [port, page] : portPages_) {
            page->SaveSettings(live_.Ports[port]);
        }
    }
    if (live_.CompareDisplay(before)) {
        emit DisplaySettingsChanged();
    }
}

void CCommSettingsDialog::AddSetPage(QTreeWidgetItem* heading, MessageId caption, CSettingsPage<CCommSet>* page) {
    page->LoadSettings(live_);
    AddPage(heading, CatalogueText(caption), page);
    setPages_.push_back(page);
}

template <typename Page>
void CCommSettingsDialog::AddPortPages(QTreeWidgetItem* heading, const QString& name,
                                       std::initializer_list<MessageId> captions) {
    for (int port = 0; const MessageId caption : captions) {
        auto* page = new Page;
        page->setObjectName(name + QString::number(port + 1));
        page->LoadSettings(live_.Ports[port]);
        AddPage(heading, CatalogueText(caption), page, lockPortPages_ ? Access::Locked : Access::Open);
        portPages_.push_back({port++, page});
    }
}

}  // namespace kestrune
