#pragma once

#include <unistd.h>

#include <utility>

namespace kestrune {

/// Owns one file descriptor and closes it.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    ~Descriptor() { Close(); }

    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        other.Close();
        return *this;
    }

    explicit operator bool() const { return number_ >= 0; }
    int Number() const { return number_; }

    /// False when the system reports a write that failed late.
    bool Close() { return number_ < 0 || close(std::exchange(number_, -1)) == 0; }

private:
    int number_ = -1;
};

}  // namespace kestrune
