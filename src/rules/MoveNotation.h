#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/CheckersMove.h"
#include "rules/SquareNumbering.h"

namespace draughts {

// Move text in standard notation: "11-15" for a step, "15x24" for a capture from its first square
// to its last, and "1x10x19" (the start and every landing square) for a capture that another
// listed sequence would share the short text with.

// The start square and the landing square of every step; 0 for a cell off the numbering.
std::vector<std::int32_t> RouteSquares(const MoveSequence& sequence,
                                       const SquareNumbering& numbering);
std::string ShortMoveText(const MoveSequence& sequence, const SquareNumbering& numbering);
std::string RouteMoveText(const MoveSequence& sequence, const SquareNumbering& numbering);

// The text of legal[index] that no other listed sequence has: the short text, or the route when
// another sequence shares the short one. Fails with std::out_of_range for an index off the list.
std::string MoveText(const std::vector<MoveSequence>& legal, std::size_t index,
                     const SquareNumbering& numbering);

// A move text read back: its squares in order, and whether it was written as a capture ("x").
struct ParsedMove {
    std::vector<std::int32_t> squares;
    bool capture = false;
};
// Two or more square numbers (1 to 3 digits) joined by '-' or 'x'; trailing '!' and '?' marks are
// dropped. Nothing for any other text.
std::optional<ParsedMove> ParseMoveText(std::string_view text);

struct MoveLookup {
    enum class Status {
        Found,
        // A square the board does not have.
        NoSuchSquare,
        // No listed sequence goes that way.
        Illegal,
        // Sequences that end differently (other pieces taken) all fit the text.
        Ambiguous,
    };
    Status status = Status::Illegal;
    // The sequence in `legal`, when found.
    std::size_t index = 0;
    // Why not: the square, or the texts of the sequences that fit.
    std::string detail;
};

// The sequence of `legal` that `move` names. The first and the last squares must be the route's;
// squares in between must be landing squares of the route, in order (some may be left out). Text
// written as a capture names only captures. Several sequences that fit and take the same pieces
// to the same square are one move (the first listed is given); different outcomes are ambiguous.
MoveLookup FindMove(const std::vector<MoveSequence>& legal, const ParsedMove& move,
                    const SquareNumbering& numbering);

}  // namespace draughts
