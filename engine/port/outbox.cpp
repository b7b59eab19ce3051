#include "engine/port/outbox.h"

namespace kestrune {

void Outbox::Add(SharedBytes data) {
    items_.push_back(std::move(data));
}

SocketError Outbox::Flush() {
    while (!IsEmpty()) {
        const ByteView rest = ByteView(*items_.front()).subspan(taken_);
        const SendResult result = transport_.Send(rest);
        if (result.Error == 0 && result.Count < rest.size()) {
            taken_ += result.Count;
            break;
        }
        DropOldest();
        if (result.Error != 0) {
            return result.Error;
        }
    }
    return 0;
}

void Outbox::Clear() {
    while (!IsEmpty()) {
        DropOldest();
    }
}

void Outbox::DropOldest() {
    connection_.CountAsGone(*items_.front());
    items_.pop_front();
    taken_ = 0;
}

}  // namespace kestrune
