#include "app/comm_settings/dll_page.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/comm_settings/dll_select_dlg.h"
#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "platform/ui/conversions.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

void ShowFromStart(QLineEdit& line, const std::string& text) {
    line.setText(ToQString(text));
    line.setCursorPosition(0);
}

}  // namespace

CDllPage::CDllPage()
    : name_(NewReadOnlyLine("dllName")),
      type_(NewReadOnlyLine("dllType")),
      comment1_(NewReadOnlyLine("dllComment1")),
      comment2_(NewReadOnlyBox("dllComment2")),
      select_(NewButton("selectDll", "DLLを選択...")),
      settings_(NewButton("dllSettings", "詳細設定...")),
      clear_(NewButton("clearDll", "DLLをクリア...")) {
    auto* form = new QFormLayout(this);
    form->addRow(NewRow({select_, settings_, clear_}));
    form->addRow("選択中のDLL", name_);
    form->addRow("Type", type_);
    form->addRow("Comment(1)", comment1_);
    form->addRow("Comment(2)", comment2_);

    connect(select_, &QPushButton::clicked, this, &CDllPage::OnSelectDll);
    connect(settings_, &QPushButton::clicked, this, &CDllPage::OnDllSettings);
    connect(clear_, &QPushButton::clicked, this, &CDllPage::OnClearDll);
}

void CDllPage::LoadSettings(const PortSettings& port) {
    fileName_ = port.DllFileName;
    privateData_ = port.DllData;
    RefreshDllInfo();
}

void CDllPage::SaveSettings(PortSettings& port) const {
    port.DllFileName = fileName_;
    port.DllData = privateData_;
}

void CDllPage::OnSelectDll() {
    std::optional<std::vector<DllInfo>> found = FindExtensionDlls();
    if (!found) {
        ShowWarning(this, CatalogueText(MessageId::DllSearchFailed));
        return;
    }
    CDllSelectDlg dialog(std::move(*found), this);
    if (dialog.exec() == QDialog::Accepted && dialog.ChosenFileName() != fileName_) {
        ChangeDll(dialog.ChosenFileName());
    }
}

void CDllPage::OnDllSettings() {
    RunDllSettings(fileName_, privateData_);
}

void CDllPage::OnClearDll() {
    if (Confirm(this, CatalogueText(MessageId::ConfirmClearDll))) {
        select_->setFocus();
        ChangeDll("");
    }
}

void CDllPage::ChangeDll(const std::string& fileName) {
    fileName_ = fileName;
    privateData_.clear();
    RefreshDllInfo();
}

void CDllPage::RefreshDllInfo() {
    const std::optional<DllInfo> loaded = DescribeDll(fileName_);
    const DllInfo info = loaded.value_or(DllInfo());
    ShowFromStart(*name_, info.FileName);
    ShowFromStart(*type_, TypeText(info));
    ShowFromStart(*comment1_, info.Comment1);
    comment2_->setPlainText(ToTextBox(info.Comment2));
    settings_->setEnabled(info.HasSettings);
    clear_->setEnabled(loaded.has_value());
}

}  // namespace kestrune
