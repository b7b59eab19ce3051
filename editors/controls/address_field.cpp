#include "editors/controls/address_field.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QValidator>

namespace kestrune {
namespace {

constexpr int kLargestOctet = 255;

class AddressValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override {
        static const QRegularExpression fourthDigit(R"((^|\.)(\d{3})(\d)$)");
        static const QRegularExpression dotted(R"(^\d{0,3}(\.\d{0,3}){0,3}$)");

        const bool atEnd = cursor == text.size();
        QString address = text.trimmed();
        if (atEnd) {
            address.replace(fourthDigit, R"(\1\2.\3)");
        }
        if (!dotted.match(address).hasMatch()) {
            return Invalid;
        }
        QStringList octets = address.split('.');
        for (QString& octet : octets) {
            if (octet.toInt() > kLargestOctet) {
                octet.setNum(kLargestOctet);
            }
        }
        text = octets.join('.');
        if (atEnd || cursor > text.size()) {
            cursor = static_cast<int>(text.size());
        }
        return Acceptable;
    }
};

}  // namespace

AddressField::AddressField(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setValidator(new AddressValidator(this));
    setPlaceholderText(QString::fromStdString(kAnyAddress.Text()));
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setFixedWidth(fontMetrics().horizontalAdvance("__000.000.000.000__"));
}

void AddressField::SetValue(const Ipv4Address& address) {
    setText(QString::fromStdString(address.Text()));
}

Ipv4Address AddressField::Value() const {
    const QStringList octets = text().split('.');
    Ipv4Address address;
    for (qsizetype i = 0; i < std::ssize(address.Octets); ++i) {
        address.Octets[i] = static_cast<std::uint8_t>(octets.value(i).toInt());
    }
    return address;
}

void AddressField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Shows what an unfinished address counts as once the user moves on, but not while they only look at another
    // window: then they come back to go on typing where they were.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        SetValue(Value());
    }
}

QVariant AddressField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The field needs no input method, and one in a kana mode would compose full-width characters that it refuses.
    return query == Qt::ImEnabled ? QVariant(false) : QLineEdit::inputMethodQuery(query);
}

}  // namespace kestrune
