#include "platform/ui/steady_size.h"

#include <cstdlib>

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ui/screen_room.h"

namespace kestrune {

SteadySize::SteadySize(QWidget& window) : QObject(&window), window_(window), kept_(window.size()) {
    if (OnWayland()) {
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
    }
}

bool SteadySize::IsNormal() const {
    return !(window_.windowState() & ~Qt::WindowActive);
}

bool SteadySize::IsRounding(QSize size) const {
    const QSize off = size - kept_;
    return off != QSize(0, 0) && std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1;
}

bool SteadySize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.windowHandle()) {
        exposed_ = exposed_ || (event->type() == QEvent::Expose && window_.windowHandle()->isExposed());
        return false;
    }
    if (event->type() != QEvent::Resize || !IsNormal()) {
        // What it is kept at is also what it comes back to from maximised or full screen.
        return false;
    }
    const QSize size = static_cast<QResizeEvent*>(event)->size();
    // Only the first configure tells the plugin's rounding for certain, before anything else could have moved the
    // window. Once it has shown, a move by a pixel from the desktop is taken for it, even when the user dragged the
    // frame by that much: the window then follows the pointer in steps of two pixels.
    if (event->spontaneous() && (rounds_ || !exposed_) && IsRounding(size)) {
        rounds_ = true;
        // Not within Qt's handling of the resize, which would paint the old size after it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (IsNormal() && IsRounding(window_.size())) {
                    window_.resize(kept_);
                }
            },
            Qt::QueuedConnection);
    } else {
        kept_ = size;
    }
    return false;
}

}  // namespace kestrune
