#pragma once

#include <QDialog>

#include "app/comm_settings/dll_queries.h"

namespace kestrune {

/// Lets the user pick one of the extensions that were found.
class CDllSelectDlg : public QDialog {
    Q_OBJECT

public:
    CDllSelectDlg(std::vector<DllInfo> found, QWidget* parent);

    /// What OK has accepted.
    const std::string& ChosenFileName() const { return chosen_->FileName; }

    void accept() override;

private:
    const std::vector<DllInfo> found_;
    const DllInfo* chosen_ = nullptr;
};

}  // namespace kestrune
