#pragma once

#include <QString>

class QWidget;

namespace kestrune {

// Modal boxes captioned with the application's name. Their texts are always plain text.

void ShowError(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& text);

/// A box without an icon.
void ShowNotice(QWidget* parent, const QString& text);

/// A question with OK and Cancel; true for OK.
bool Confirm(QWidget* parent, const QString& text);

/// A question with Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

}  // namespace kestrune
