#pragma once

// The compact position of the fast move generator: the playable cells of a 6 x 6, 8 x 8 or
// 10 x 10 board as bits of one 64-bit word per kind of piece. Internal to the rules library (and
// to the search and perft, which play on it directly); the public operations of CheckersLogic
// keep their own types.
//
// Layout: cell (x, y), x + y even, is bit Square(x, y) = y * H + x / 2 + (y + 1) / 2 with
// H = N / 2. Rows follow each other from row 0, cells within a row by column, and one unused
// ("ghost") bit sits between every even row and the odd row above it. So a diagonal step is a
// constant shift, (+1, +1) by H + 1, (-1, +1) by H, (+1, -1) by -H, (-1, -1) by -(H + 1), and a
// step over an edge lands on a ghost bit or outside the board word. Square numbers therefore
// increase in exactly the scan order of the rules (rows from 0, columns from 0 within a row).

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace draughts::bitboard {

using Bits = std::uint64_t;

// The four directions in the fixed order the rules try them: (+1, +1), (-1, +1), (+1, -1),
// (-1, -1). The opposite of direction d is 3 - d.
inline constexpr int kDirectionCount = 4;
constexpr int Opposite(int direction) {
    return 3 - direction;
}
// Whether `direction` is forward for a man of RED (+y) or of BLACK (-y).
constexpr bool IsForward(bool red, int direction) {
    return red ? direction < 2 : direction >= 2;
}

// Calls f(std::integral_constant<int, d>{}) for the four directions in order, so that the code
// for each direction sees its shift as a constant.
template <typename F>
constexpr void ForEachDirection(F&& f) {
    f(std::integral_constant<int, 0>{});
    f(std::integral_constant<int, 1>{});
    f(std::integral_constant<int, 2>{});
    f(std::integral_constant<int, 3>{});
}

constexpr Bits Bit(int square) {
    return Bits{1} << square;
}

// The pieces of one position; the side to move is kept apart.
struct Board {
    Bits red = 0;
    Bits black = 0;
    Bits kings = 0;  // of both sides

    friend constexpr bool operator==(const Board&, const Board&) = default;
};

template <int N>
struct Geometry {
    static_assert(N == 6 || N == 8 || N == 10, "the bit layout is made for 6, 8 and 10");
    static constexpr int kHalf = N / 2;
    // Bits 0 .. kSquares - 1 hold the cells and the ghosts between them.
    static constexpr int kSquares = (N + 1) * kHalf;
    static constexpr std::array<int, kDirectionCount> kShift = {kHalf + 1, kHalf, -kHalf,
                                                                -(kHalf + 1)};
    static constexpr std::array<int, kDirectionCount> kDx = {+1, -1, +1, -1};
    static constexpr std::array<int, kDirectionCount> kDy = {+1, +1, -1, -1};

    static constexpr int Square(int x, int y) { return y * kHalf + x / 2 + (y + 1) / 2; }

    struct Tables {
        Bits board = 0;
        std::array<std::int8_t, 64> x{};
        std::array<std::int8_t, 64> y{};
        // The neighbouring square in each direction, or -1 off the board.
        std::array<std::array<std::int8_t, 64>, kDirectionCount> next{};
        // Every square from a square to the edge in each direction, the square itself left out.
        std::array<std::array<Bits, 64>, kDirectionCount> ray{};
    };

    static constexpr Tables MakeTables() {
        Tables t;
        for (auto& row : t.next) {
            row.fill(-1);
        }
        t.x.fill(-1);
        t.y.fill(-1);
        for (int y = 0; y < N; ++y) {
            for (int x = y % 2; x < N; x += 2) {
                const int square = Square(x, y);
                t.board |= Bit(square);
                t.x[static_cast<std::size_t>(square)] = static_cast<std::int8_t>(x);
                t.y[static_cast<std::size_t>(square)] = static_cast<std::int8_t>(y);
                for (int d = 0; d < kDirectionCount; ++d) {
                    const int nx = x + kDx[static_cast<std::size_t>(d)];
                    const int ny = y + kDy[static_cast<std::size_t>(d)];
                    if (nx >= 0 && ny >= 0 && nx < N && ny < N) {
                        t.next[static_cast<std::size_t>(d)][static_cast<std::size_t>(square)] =
                            static_cast<std::int8_t>(Square(nx, ny));
                    }
                }
            }
        }
        for (int d = 0; d < kDirectionCount; ++d) {
            for (int square = 0; square < 64; ++square) {
                const auto du = static_cast<std::size_t>(d);
                // -1 is "no square": the table's squares are signed on purpose.
                for (std::int8_t on = t.next[du][static_cast<std::size_t>(square)]; on >= 0;
                     on = t.next[du][static_cast<std::size_t>(on)]) {
                    t.ray[du][static_cast<std::size_t>(square)] |= Bit(on);
                }
            }
        }
        return t;
    }
    static constexpr Tables kTables = MakeTables();
    static constexpr Bits kBoard = kTables.board;

    static constexpr Bits RowMask(int y) {
        Bits row = 0;
        for (int x = y % 2; x < N; x += 2) {
            row |= Bit(Square(x, y));
        }
        return row;
    }
    // The row on which a man of RED (the top row) or of BLACK (row 0) is crowned.
    static constexpr Bits CrownRow(bool red) { return red ? RowMask(N - 1) : RowMask(0); }

    static constexpr int Next(int direction, int square) {
        return kTables.next[static_cast<std::size_t>(direction)][static_cast<std::size_t>(square)];
    }
    static constexpr Bits Ray(int direction, int square) {
        return kTables.ray[static_cast<std::size_t>(direction)][static_cast<std::size_t>(square)];
    }
    // The square of `bits` (not empty, all on one ray in `direction`) nearest the ray's start:
    // squares grow along the first two directions and shrink along the other two.
    static int Nearest(int direction, Bits bits) {
        return direction < 2 ? std::countr_zero(bits) : 63 - std::countl_zero(bits);
    }
    // The free squares along `direction` from `square` up to the first square not in `free`.
    static Bits Run(int direction, int square, Bits free) {
        const Bits ray = Ray(direction, square);
        const Bits stops = ray & ~free;
        if (stops == 0) {
            return ray;
        }
        const int stop = Nearest(direction, stops);
        return ray & ~(Ray(direction, stop) | Bit(stop));
    }
    static constexpr int X(int square) { return kTables.x[static_cast<std::size_t>(square)]; }
    static constexpr int Y(int square) { return kTables.y[static_cast<std::size_t>(square)]; }

    // Every piece of `bits` one step in `direction`; what leaves the board is dropped.
    static constexpr Bits Shift(Bits bits, int direction) {
        const int s = kShift[static_cast<std::size_t>(direction)];
        return (s > 0 ? bits << s : bits >> -s) & kBoard;
    }
};

// Pops the lowest square of `bits`.
inline int PopSquare(Bits& bits) {
    const int square = std::countr_zero(bits);
    bits &= bits - 1;
    return square;
}

}  // namespace draughts::bitboard
