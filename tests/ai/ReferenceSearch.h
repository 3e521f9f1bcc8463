#pragma once

#include <cstddef>
#include <limits>

#include "ai/HeuristicCalculation.h"
#include "rules/CheckersLogic.h"

namespace draughts::testing {

// Plain minimax without pruning: the value alpha-beta must reproduce and the first sequence with
// that value, which its strict comparisons must choose. Works on `logic` and restores it.
inline float MinimaxValue(CheckersLogic& logic, CheckersLogic::Role side, int pliesLeft) {
    using Role = CheckersLogic::Role;
    const HeuristicCalculation heuristic;
    if (pliesLeft == 0 || logic.CheckEndGameGetWinner(side) != Role::NONE) {
        return heuristic.evaluateBoard(logic, side);
    }
    const Role next = side == Role::RED ? Role::BLACK : Role::RED;
    float best = side == Role::RED ? -std::numeric_limits<float>::infinity()
                                   : std::numeric_limits<float>::infinity();
    const auto moves = logic.GetLegalMoves(side);
    for (const MoveSequence& sequence : *moves) {
        logic.MakeMoveSeq(sequence);
        const float value = MinimaxValue(logic, next, pliesLeft - 1);
        logic.Undo(1);
        best = side == Role::RED ? (value > best ? value : best) : (value < best ? value : best);
    }
    return best;
}

struct ReferenceChoice {
    std::size_t index;
    float value;
};

// The side must have a legal sequence and `plies` must be at least 1.
inline ReferenceChoice BestByMinimax(const CheckersLogic& position, CheckersLogic::Role side,
                                     int plies) {
    using Role = CheckersLogic::Role;
    CheckersLogic logic = position.Clone();
    const Role next = side == Role::RED ? Role::BLACK : Role::RED;
    const auto moves = *logic.GetLegalMoves(side);
    ReferenceChoice choice{0, 0.0f};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        logic.MakeMoveSeq(moves[i]);
        const float value = MinimaxValue(logic, next, plies - 1);
        logic.Undo(1);
        const bool better = side == Role::RED ? value > choice.value : value < choice.value;
        if (i == 0 || better) {
            choice = {i, value};
        }
    }
    return choice;
}

}  // namespace draughts::testing
