#pragma once

#include <cstdint>

#include <QString>

class QPushButton;
class QWidget;

namespace kestrune {

class AddressField;
class NumberField;

// What the pages of a port have in common.

constexpr int kPortDigits = 5;
constexpr int kIntervalDigits = 6;

/// A number of the port's pages. Only digits can be typed, but a number pasted at the start may carry a minus sign.
NumberField* NewPortNumberField(const QString& name, int digitLimit);

/// The same, corrected to the range as it changes.
NumberField* NewPortNumberField(const QString& name, int digitLimit, std::int32_t minimum, std::int32_t maximum);

/// A port number that is corrected to 0..65535 as it is typed.
NumberField* NewCorrectedPortField(const QString& name);

/// The "..." that looks a host up and puts its address into the field.
QPushButton* NewLookupButton(const QString& name, AddressField* field);

/// The field and its unit, to stand below the check box that turns the interval on.
QWidget* NewMillisecondsRow(NumberField* field);

}  // namespace kestrune
