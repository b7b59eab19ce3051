#pragma once

#include <QLineEdit>

#include "platform/os/ipv4_address.h"

namespace kestrune {

/// An IPv4 address in dotted form. Nothing else can be entered: an octet stops at 255, a fourth digit begins the next
/// octet, and an octet that is left out counts as 0.
class AddressField : public QLineEdit {
    Q_OBJECT

public:
    explicit AddressField(const QString& name, QWidget* parent = nullptr);

    void SetValue(const Ipv4Address& address);
    Ipv4Address Value() const;

protected:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kestrune
