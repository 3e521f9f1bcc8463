#pragma once

#include <cstddef>
#include <cstdint>

namespace draughts {

// The index that the level-0 computer plays among `count` sequences: a generator seeded with
// `seed`, one draw discarded, then a uniform draw below `count`. `count` must be at least 1.
std::size_t SeededRandomIndex(std::uint32_t seed, std::size_t count);

// The seconds field (0 to 59) of the current local wall-clock time.
std::uint32_t LocalClockSeconds();

}  // namespace draughts
