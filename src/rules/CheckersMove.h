#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/Position.h"

namespace draughts {

// One step of one piece. killedPieces is the cell of the piece this step captures, or (-1, -1)
// for a step that captures nothing (at most one cell despite the name).
struct CheckersMove {
    Position from;
    Position to;
    Position killedPieces;

    // from, to and killedPieces all (-1, -1).
    constexpr CheckersMove() = default;
    constexpr CheckersMove(Position from, Position to) : from(from), to(to) {}
    constexpr CheckersMove(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
        : from(x1, y1), to(x2, y2) {}
    // A capture: from (x1, y1) over the piece on (x2, y2) onto (x3, y3).
    constexpr CheckersMove(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t x3, std::int32_t y3)
        : from(x1, y1), to(x3, y3), killedPieces(x2, y2) {}

    constexpr bool IsJump() const { return killedPieces.x != -1 && killedPieces.y != -1; }

    friend constexpr bool operator==(const CheckersMove&, const CheckersMove&) = default;
};

// The steps one side plays as one turn: a single non-capturing step, or one or more captures of
// the same piece, each starting where the previous one landed.
using MoveSequence = std::vector<CheckersMove>;

// What GetLegalMoves answers: every sequence the side may play, in the order listed, or nothing
// when it has none (never an empty list).
using LegalMoveList = std::optional<std::vector<MoveSequence>>;

}  // namespace draughts
