#pragma once

#include <sys/eventfd.h>

#include "platform/os/descriptor.h"

namespace kestrune {

/// A descriptor that one thread makes readable to wake another from `poll`.
class WakeUp {
public:
    /// False when the process has run out of descriptors.
    explicit operator bool() const { return static_cast<bool>(descriptor_); }
    int Number() const { return descriptor_.Number(); }

    void Ring() const { eventfd_write(Number(), 1); }

    void Silence() const {
        eventfd_t rings = 0;
        eventfd_read(Number(), &rings);
    }

private:
    Descriptor descriptor_{eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};
};

}  // namespace kestrune
