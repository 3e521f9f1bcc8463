#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/MoveNotation.h"
#include "rules/SquareNumbering.h"

namespace draughts {

// Squares and moves as PDN files write them, which is looser than the text this game writes.

// A square as written: its number ("15"), or its file and rank from 0 ("c3" is file 2, rank 2;
// a1 is the playable corner at White's left).
struct PdnSquare {
    std::int32_t number = 0;
    std::int32_t file = -1;
    std::int32_t rank = -1;

    bool IsAlgebraic() const { return number == 0; }
    // Whether an 8x8 board cannot hold it: a number above 32, a file past h or a rank past 8.
    bool NeedsTenByTen() const;
};

// A square of 1 to 3 digits, or a letter a-j (either case) and 1 or 2 digits; nothing otherwise.
std::optional<PdnSquare> ReadPdnSquare(std::string_view text);

// The number of a written square on the unturned standard numbering, or why there is none.
struct PdnSquareNumber {
    std::optional<std::int32_t> number;
    std::string error;
};
PdnSquareNumber NumberOfPdnSquare(const PdnSquare& square, const SquareNumbering& numbering);

// A move: two or more squares joined by '-', 'x', 'X' or ':' (the last three a capture),
// all numbers or all algebraic, with trailing '!' and '?' marks dropped.
struct PdnMoveText {
    std::vector<PdnSquare> squares;
    bool capture = false;
};
std::optional<PdnMoveText> ReadPdnMoveText(std::string_view text);

// The move with numbered squares, or the error of a square the board does not have.
struct PdnMoveNumbers {
    std::optional<ParsedMove> move;
    std::string error;
};
PdnMoveNumbers NumberPdnMove(const PdnMoveText& text, const SquareNumbering& numbering);

}  // namespace draughts
