#include "editors/controls/address_field.h"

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

    // Shows what an unfinished address counts as.
    connect(this, &QLineEdit::editingFinished, this, [this] { SetValue(Value()); });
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

}  // namespace kestrune
