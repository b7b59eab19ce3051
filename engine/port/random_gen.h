#pragma once

#include <ctime>
#include <mutex>
#include <vector>

#include "engine/settings/random_region.h"

namespace kestrune {

/// Writes a port's random regions into outgoing data. The window's thread and the port's workers share it.
class CRandomGen {
public:
    /// With a period of 0 every use gets new values; otherwise they are kept for that many seconds.
    void SetRegions(ByteView records, std::int32_t refreshSeconds);

    Bytes Apply(Bytes data, std::time_t now = std::time(nullptr));

private:
    struct Region {
        /// Makes values until they cover `length` bytes. Only what the data reach is ever made.
        void Generate(std::size_t length);

        RandomRegion Settings;
        Bytes Generated;
    };

    std::mutex lock_;
    std::time_t lastGeneration_ = 0;
    std::int32_t refreshSeconds_ = 0;
    std::vector<Region> regions_;
};

}  // namespace kestrune
