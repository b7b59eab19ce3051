#pragma once

#include <vector>

#include <QDialog>

#include "engine/log/message_catalogue.h"
#include "engine/settings/socket_option_set.h"

class QCheckBox;
class QComboBox;
class QFormLayout;

namespace kestrune {

class NumberField;

/// Edits the five socket options of a port.
class CSockOptDlg : public QDialog {
    Q_OBJECT

public:
    CSockOptDlg(const SocketOptionSet& options, QWidget* parent);

    /// After OK: the checked options with their values, and zeros everywhere else.
    const SocketOptionSet& Options() const { return options_; }

    void accept() override;

private:
    using Slot = SocketOptionSet::Slot;

    struct Switch {
        SocketOptionSet::Slot Slot;
        QCheckBox* Enabled;
        QComboBox* Value;
    };

    struct Ttl {
        SocketOptionSet::Slot Slot;
        QCheckBox* Enabled;
        NumberField* Value;
        MessageId OutOfRange;
    };

    void AddSwitch(QFormLayout& form, Slot slot, const QString& name);
    void AddTtl(QFormLayout& form, Slot slot, const QString& name, MessageId outOfRange);
    void SetOptions(const SocketOptionSet& options);
    bool CollectOptions();

    SocketOptionSet options_;
    std::vector<Switch> switches_;
    std::vector<Ttl> ttls_;
};

}  // namespace kestrune
