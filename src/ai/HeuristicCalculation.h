#pragma once

#include <cstdint>

#include "rules/CheckersLogic.h"

namespace draughts {

// Scores a position for the alpha-beta search: material only, divided by the piece count of the
// side to move, with a fixed value for a side to move that has lost. Positive favours RED,
// negative favours BLACK, whoever is to move. Keeps no state between calls.
class HeuristicCalculation {
public:
    using Role = CheckersLogic::Role;

    const std::int32_t POINT_WON;
    const std::int32_t POINT_KING;
    const std::int32_t POINT_NORMAL;
    // Kept with the three above as the evaluation's constants, though they take part in no sum.
    const std::int32_t POINT_CENTRAL_PIECE;
    const std::int32_t POINT_END_PIECE;
    const std::int32_t POINT_DEFENCE;
    const std::int32_t POINT_ATTACK_NORMAL;
    const std::int32_t POINT_ATTACK_KING;

    HeuristicCalculation();

    // `currentTurn` is the side to move in `logic`; any value other than BLACK or RED scores 0.
    float evaluateBoard(const CheckersLogic& logic, Role currentTurn) const;

    // What evaluateBoard gives for a position whose side to move is known to play on (both sides
    // have pieces and `currentTurn`, BLACK or RED, has a legal sequence), without asking the end
    // test again: the material over the mover's piece count.
    float evaluateGoingOn(const CheckersLogic& logic, Role currentTurn) const;

private:
    float evaluateForRed(const CheckersLogic& logic) const;
    float evaluateForBlack(const CheckersLogic& logic) const;
    float countMaterial(const CheckersLogic& logic) const;
};

}  // namespace draughts
