#pragma once

#include "app/comm_settings/ip_lookup_dlg.h"

class QLineEdit;

namespace kestrune {

/// Asks for a host name, and stays open until an address has been chosen for it.
class CHostNameDlg : public QDialog {
    Q_OBJECT

public:
    CHostNameDlg(HostResolver resolve, QWidget* parent);

    Ipv4Address GetAddress() const { return chosen_; }

    void accept() override;

private:
    HostResolver resolve_;
    QLineEdit* name_;
    Ipv4Address chosen_;
};

}  // namespace kestrune
