/*
 * Draws integers from a 64-bit Mersenne Twister, seeded by the system or the caller.
 */
#include "engine/services/Random.h"

namespace engine {
namespace {

std::uint64_t EntropySeed() {
    std::random_device device;
    // Each call gives 32 bits, so two fill the seed.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Random::Random() : generator_(EntropySeed()) {}

Random::Random(std::uint64_t seed) : generator_(seed) {}

void Random::Seed(std::uint64_t seed) {
    generator_.seed(seed);
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Cannot overflow, as maxExclusive is above minInclusive here. Range(0, 3) draws 0, 1 or 2.
    return RangeInclusive(minInclusive, maxExclusive - 1);
}

std::int32_t Random::RangeInclusive(std::int32_t min, std::int32_t max) {
    // The distribution requires min <= max. This return leaves the generator's state unchanged.
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<std::int32_t>(min, max)(generator_);
}

Random& SharedRandom() {
    static Random random;
    return random;
}

}  // namespace engine
