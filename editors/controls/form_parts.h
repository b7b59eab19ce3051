#pragma once

#include <functional>
#include <vector>

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kestrune {

class CColorButton;

// The plain parts of a form. `name` is the `objectName`; the layout that takes a part gives it its owner.

QCheckBox* NewCheckBox(const QString& name, const QString& text);
QPushButton* NewButton(const QString& name, const QString& text);

/// The small "..." beside a field.
QPushButton* NewBrowseButton(const QString& name);

QComboBox* NewDropDown(const QString& name, const QStringList& items);
QLabel* NewLabel(const QString& text, QWidget* buddy);
QLineEdit* NewReadOnlyLine(const QString& name);
CColorButton* NewColorButton(const QString& name);
QGroupBox* NewGroup(const QString& title, QLayout* content);

/// A box of several lines that the user can scroll, select and copy, also by keyboard, but not change.
QPlainTextEdit* NewReadOnlyBox(const QString& name);

/// The parts side by side, from the left.
QWidget* NewRow(const QList<QWidget*>& parts);

/// A row that is set in, to stand below the check box that it depends on.
QWidget* NewIndentedRow(const QList<QWidget*>& parts);

/// The parts one below the other, from the top.
QLayout* NewColumn(const QList<QWidget*>& parts);

struct EnablingRule {
    QList<QWidget*> Controls;
    std::function<bool()> When;
};

/// The condition that the box is checked.
std::function<bool()> IsChecked(const QCheckBox* box);

/// Applies the rules now and whenever a check box, radio button or drop-down list of the form changes. Call it once
/// the form has been laid out.
void KeepEnabledByRules(QWidget& form, std::vector<EnablingRule> rules);

}  // namespace kestrune
