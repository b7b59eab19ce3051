#include "platform/ui/screen_room.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>

namespace kestrune {
namespace {

constexpr QSize kRoomForWindowFrame(8, 32);

QMargins TitleBar(const QWidget& window) {
    const QWindow* shown = window.windowHandle();
    return shown ? shown->frameMargins() : QMargins();
}

class DialogFit : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends this before the window appears, with the size that it would appear with.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) {
                // Qt centres it on the screen of the window that it belongs to.
                const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
                const QSize room = owner->screen()->availableSize() - RoomForFrame(*dialog);
                if (dialog->size().boundedTo(room) != dialog->size()) {
                    dialog->resize(dialog->size().boundedTo(room));
                }
            }
        }
        return false;
    }
};

}  // namespace

bool OnWayland() {
    return QGuiApplication::platformName().startsWith("wayland");
}

QSize RoomForFrame(const QWidget& window) {
    QSize room = kRoomForWindowFrame;
    if (OnWayland()) {
        // A window that is not shown yet gets the title bar of the window that it belongs to.
        QMargins titleBar = TitleBar(window);
        if (titleBar.isNull() && window.parentWidget()) {
            titleBar = TitleBar(*window.parentWidget()->window());
        }
        room += QSize(titleBar.left() + titleBar.right(), titleBar.top() + titleBar.bottom());
    }
    return room;
}

void FitDialogsIntoScreen() {
    qApp->installEventFilter(new DialogFit(qApp));
}

}  // namespace kestrune
