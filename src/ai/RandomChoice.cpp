#include "ai/RandomChoice.h"

#include <algorithm>
#include <ctime>
#include <random>

namespace draughts {

std::size_t SeededRandomIndex(std::uint32_t seed, std::size_t count) {
    if (count <= 1) {
        return 0;
    }
    std::mt19937 generator(seed);
    generator.discard(1);
    // Rejection sampling instead of std::uniform_int_distribution, whose algorithm differs between
    // standard libraries: the same seed gives the same choice on every platform.
    const auto range = static_cast<std::uint64_t>(count);
    const std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t limit = span - span % range;
    std::uint64_t draw = generator();
    while (draw >= limit) {
        draw = generator();
    }
    return std::min(static_cast<std::size_t>(draw % range), count - 1);
}

std::uint32_t LocalClockSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    // tm_sec may be 60 on a leap second; the seed stays within the minute's seconds.
    return static_cast<std::uint32_t>(std::clamp(local.tm_sec, 0, 59));
}

}  // namespace draughts
