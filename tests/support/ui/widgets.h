#pragma once

#include <functional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include <QMimeData>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include "platform/os/files.h"

/// Lets a failed expectation show the text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kestrune::test {

/// The descendant of that `objectName`; the test fails when there is none.
template <typename T>
T& Find(const QObject& root, const QString& name) {
    if (T* found = root.findChild<T*>(name)) {
        return *found;
    }
    throw std::runtime_error("nothing of that type is named " + name.toStdString());
}

/// Runs the event loop until the condition holds; false when the deadline passes first.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

/// Shows the widget as the active window and gives it the focus.
void ShowActive(QWidget& widget);

/// Clicks the button of that name, as the keyboard would: a disabled one does nothing.
void Click(const QObject& root, const QString& name);

/// Enters text as an input method does: composed first, then committed.
void CommitText(QWidget& widget, const QString& text);

/// Drags files onto the widget and lets go; false when it refuses them.
bool DropFiles(QWidget& widget, const std::vector<Path>& files);

/// Drags the data onto that point of the widget, as a copy, and lets go there; false when it refuses them.
bool Drop(QWidget& widget, QPoint at, const QMimeData& data);

/// Where the widget's context menu opens when the keyboard asks for it, first as Qt reports the Menu key, then by
/// Shift+F10. A null point stands for a menu that did not open.
std::pair<QPoint, QPoint> MenuPlacesFromKeys(QWidget& owner);

}  // namespace kestrune::test
