#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Pseudo-random integers for the game's pacing and effects. Not for anything that needs to be
// unpredictable to an adversary.
class Random {
public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive). An empty range (max <= min) gives minInclusive.
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
    // Uniform in [min, max]. With max < min it gives min.
    std::int32_t RangeInclusive(std::int32_t min, std::int32_t max);

private:
    std::mt19937_64 generator_;
};

// The process's generator, for the frame loop's thread. Tests seed it for repeatable runs.
Random& SharedRandom();

}  // namespace engine
