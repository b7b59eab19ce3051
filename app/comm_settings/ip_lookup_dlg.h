#pragma once

#include <functional>
#include <thread>

#include <QDialog>

#include "platform/os/host_lookup.h"

class QDialogButtonBox;
class QLabel;

namespace kestrune {

class ReportList;

using HostResolver = std::function<decltype(LookUpHost)>;

/// Looks a host up and lets the user pick one of its addresses; a single one is taken without asking. The lookup has
/// a thread of its own, because running ports wait for the window's. The dialog cannot be closed before it has ended.
class CIpLookupDlg : public QDialog {
    Q_OBJECT

public:
    CIpLookupDlg(const QString& hostName, const HostResolver& resolve, QWidget* parent);

    Ipv4Address ChosenAddress() const { return chosen_; }

    void done(int result) override;

private:
    void OnLookupFinished(const std::vector<Ipv4Address>& addresses);

    ReportList* list_;
    QLabel* status_;
    QDialogButtonBox* buttons_;
    bool busy_ = true;
    std::vector<Ipv4Address> addresses_;
    Ipv4Address chosen_;
    std::jthread lookup_;
};

}  // namespace kestrune
