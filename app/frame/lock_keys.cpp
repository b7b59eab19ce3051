#include "app/frame/lock_keys.h"

#include <QGuiApplication>
#include <QSocketNotifier>

// Last, because its macros spoil Qt's headers.
#include <X11/XKBlib.h>

namespace kestrune {
namespace {

/// In the order of `LockKey`.
constexpr const char* kLightNames[kLockKeyCount] = {"Kana", "Caps Lock", "Num Lock", "Scroll Lock"};

bool IsLit(Display* display, const char* name) {
    const Atom light = XInternAtom(display, name, False);
    Bool lit = False;
    return XkbGetNamedIndicator(display, light, nullptr, &lit, nullptr, nullptr) && lit;
}

}  // namespace

/// A connection of our own, which is silent until a light changes, whichever window has the focus.
struct LockKeys::Server {
    explicit Server(Display* display) : Connection(display, XCloseDisplay) {}

    std::unique_ptr<Display, int (*)(Display*)> Connection;
    QSocketNotifier Notifier{ConnectionNumber(Connection.get()), QSocketNotifier::Read};
};

LockKeys::LockKeys() {
    if (QGuiApplication::platformName() != "xcb") {
        return;
    }
    Display* display = XkbOpenDisplay(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!display) {
        return;
    }
    server_ = std::make_unique<Server>(display);
    XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
    connect(&server_->Notifier, &QSocketNotifier::activated, this, &LockKeys::Read);
    Read();
}

LockKeys::~LockKeys() = default;

void LockKeys::Read() {
    Display* display = server_->Connection.get();
    // An event that comes in with an answer is queued by Xlib and would not wake the notifier.
    do {
        XSync(display, True);
        for (int key = 0; key < kLockKeyCount; ++key) {
            lit_[key] = IsLit(display, kLightNames[key]);
        }
    } while (XPending(display) > 0);
    emit Changed();
}

}  // namespace kestrune
