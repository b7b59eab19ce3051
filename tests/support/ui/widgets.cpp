/*
 * Acts on widgets as a user would: clicks, composed text, dropped files and menu keys. Most of it
 * sends Qt events straight to the widget, so the handlers have run by the time a call returns, and
 * no real pointer or input method is needed.
 */
#include "tests/support/ui/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace kestrune::test {
namespace {

// The menu must still be open when `ask` returns. A null point means that no popup opened or that
// it belongs to another parent, and a menu at the screen's origin would look the same.
QPoint PlaceOfMenuOpenedBy(QWidget& owner, const std::function<void()>& ask) {
    ask();
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu || menu->parent() != &owner) {
        return {};
    }
    const QPoint place = menu->pos();
    menu->close();
    return place;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition) {
    constexpr int kDeadlineMs = 20'000;
    return QTest::qWaitFor(condition, kDeadlineMs);
}

void ShowActive(QWidget& widget) {
    widget.window()->show();
    widget.window()->activateWindow();
    // Keyboard focus counts only in an active window, so this waits before the widget is given the
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.window()));
    widget.setFocus();
}

void Click(const QObject& root, const QString& name) {
    Find<QAbstractButton>(root, name).click();
}

void CommitText(QWidget& widget, const QString& text) {
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(&widget, &composing);
    // The second event has no composing text, so the text shown by the first one vanishes and the
    // committed text takes its place.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&widget, &commit);
}

bool DropFiles(QWidget& widget, const std::vector<Path>& files) {
    QList<QUrl> urls;
    for (const Path& file : files) {
        // As a file manager sends the name: its bytes, whether they are UTF-8 or not.
        urls << QUrl::fromEncoded("file://" + QByteArray::fromStdString(file.native()).toPercentEncoding("/"));
    }
    QMimeData data;
    data.setUrls(urls);
    return Drop(widget, widget.rect().center(), data);
}

// Plays enter, move and drop in the order in which Qt delivers them. A widget that refuses the
// enter gets neither of the others, and the result is false. Otherwise the answer to the drop
// alone decides.
bool Drop(QWidget& widget, QPoint at, const QMimeData& data) {
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    // Lets work that the drop has queued run before the caller looks at the outcome.
    QApplication::processEvents();
    return drop.isAccepted();
}

std::pair<QPoint, QPoint> MenuPlacesFromKeys(QWidget& owner) {
    const QPoint byMenuKey = PlaceOfMenuOpenedBy(owner, [&] {
        // The request carries the owner's top left corner on the screen, so a menu placed
        // elsewhere shows that the owner chose the place itself.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, owner.mapToGlobal(QPoint()));
        QApplication::sendEvent(&owner, &request);
    });
    const QPoint byShiftF10 =
        PlaceOfMenuOpenedBy(owner, [&] { QTest::keyClick(&owner, Qt::Key_F10, Qt::ShiftModifier); });
    return {byMenuKey, byShiftF10};
}

}  // namespace kestrune::test
