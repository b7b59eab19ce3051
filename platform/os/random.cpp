#include "platform/os/random.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace kestrune {
namespace {

std::atomic<std::uint64_t> state;

}  // namespace

void SeedRandom() {
    state = std::chrono::system_clock::now().time_since_epoch().count();
}

int Random() {
    // SplitMix64: a scrambled counter, so that threads share nothing but one addition.
    std::uint64_t bits = state.fetch_add(0x9E3779B97F4A7C15, std::memory_order_relaxed);
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return static_cast<int>(bits >> 49);
}

}  // namespace kestrune
