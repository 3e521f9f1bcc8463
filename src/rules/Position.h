#pragma once

#include <cstdint>

namespace draughts {

// A board coordinate: x the column, y the row. (-1, -1) stands for no cell at all, and is what a
// default-constructed Position holds.
struct Position {
    std::int32_t x = -1;
    std::int32_t y = -1;

    constexpr Position() = default;
    constexpr Position(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    friend constexpr bool operator==(const Position&, const Position&) = default;
};

}  // namespace draughts
