/*
 * Makes the parts from which forms are put together and keeps their controls enabled or disabled
 * by rules. Controls are created without a parent; they get their owner when the row, group or
 * form that holds them takes over their layout. The rules come last, since they are tied to the
 * controls that the form contains at that moment.
 */
#include "editors/controls/form_parts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "editors/controls/color_button.h"

namespace kestrune {
namespace {

template <typename Widget>
Widget* Named(const QString& name, Widget* widget) {
    // The object name is what `findChild` and style sheets can find the widget by.
    widget->setObjectName(name);
    return widget;
}

QBoxLayout* Pack(QBoxLayout* layout, const QList<QWidget*>& parts) {
    for (QWidget* part : parts) {
        layout->addWidget(part);
    }
    // The stretch takes up the spare room, so the parts stay together at the start.
    layout->addStretch();
    return layout;
}

}  // namespace

QCheckBox* NewCheckBox(const QString& name, const QString& text) {
    return Named(name, new QCheckBox(text));
}

QPushButton* NewButton(const QString& name, const QString& text) {
    return Named(name, new QPushButton(text));
}

QPushButton* NewBrowseButton(const QString& name) {
    constexpr int kWidth = 32;
    QPushButton* button = NewButton(name, "...");
    button->setFixedWidth(kWidth);
    return button;
}

QComboBox* NewDropDown(const QString& name, const QStringList& items) {
    auto* list = Named(name, new QComboBox);
    list->addItems(items);
    return list;
}

QLabel* NewLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    // A mnemonic in the label's text moves the focus to the buddy.
    label->setBuddy(buddy);
    return label;
}

QLineEdit* NewReadOnlyLine(const QString& name) {
    auto* line = Named(name, new QLineEdit);
    line->setReadOnly(true);
    return line;
}

QPlainTextEdit* NewReadOnlyBox(const QString& name) {
    auto* box = Named(name, new QPlainTextEdit);
    // These flags leave out editing, yet the text can be selected and copied with mouse or
    // keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setUndoRedoEnabled(false);
    return box;
}

CColorButton* NewColorButton(const QString& name) {
    return Named(name, new CColorButton);
}

QGroupBox* NewGroup(const QString& title, QLayout* content) {
    auto* group = new QGroupBox(title);
    group->setLayout(content);
    return group;
}

QWidget* NewRow(const QList<QWidget*>& parts) {
    auto* row = new QWidget;
    // Without margins of its own, a row lines up with single controls in the same column.
    Pack(new QHBoxLayout(row), parts)->setContentsMargins({});
    return row;
}

QWidget* NewIndentedRow(const QList<QWidget*>& parts) {
    constexpr int kIndent = 22;
    QWidget* row = NewRow(parts);
    row->layout()->setContentsMargins(kIndent, 0, 0, 0);
    return row;
}

QLayout* NewColumn(const QList<QWidget*>& parts) {
    // A bare layout: the parts have no parent until it is set on a widget, as `NewGroup` does.
    return Pack(new QVBoxLayout, parts);
}

std::function<bool()> IsChecked(const QCheckBox* box) {
    // Reads the state at each call, not now, so the box must live as long as the function is used.
    return [box] { return box->isChecked(); };
}

void KeepEnabledByRules(QWidget& form, std::vector<EnablingRule> rules) {
    const auto apply = [rules = std::move(rules)] {
        // Runs through all the rules on any change. A control named in two rules ends up as the
        // later one says.
        for (const EnablingRule& rule : rules) {
            const bool enabled = rule.When();
            for (QWidget* control : rule.Controls) {
                control->setEnabled(enabled);
            }
        }
    };
    for (const auto* button : form.findChildren<QAbstractButton*>()) {
        // The form as context ends the connection with it. Every connection holds its own copy of
        // the rules.
        QObject::connect(button, &QAbstractButton::toggled, &form, apply);
    }
    for (const auto* list : form.findChildren<QComboBox*>()) {
        QObject::connect(list, &QComboBox::currentIndexChanged, &form, apply);
    }
    // Nothing has been toggled yet, so the initial state has to be set by hand.
    apply();
}

}  // namespace kestrune
