#pragma once

#include <functional>
#include <utility>

#include <QTimer>

namespace kestrune {

/// Lets a widget follow data that change far more often than an eye can see: about 30 times a second while they
/// change, and not at all while they rest.
class CatchUpTimer {
public:
    explicit CatchUpTimer(std::function<void()> catchUp) {
        timer_.setSingleShot(true);
        timer_.setInterval(kDelayMs);
        timer_.callOnTimeout(std::move(catchUp));
    }

    /// Costs next to nothing while a catch-up is already due.
    void Request() {
        if (!timer_.isActive()) {
            timer_.start();
        }
    }

private:
    static constexpr int kDelayMs = 33;

    QTimer timer_;
};

}  // namespace kestrune
