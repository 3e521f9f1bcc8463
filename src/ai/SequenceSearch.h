#pragma once

#include <array>
#include <vector>

#include "ai/HeuristicCalculation.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// The sequence and score that MinimaxAgents::alphaBeta finds from the full root window, found
// with far fewer nodes. alphaBeta cuts only when the window is crossed strictly and tries the
// moves in list order, so wherever many sequences score alike (quiet king manoeuvres) it visits
// nearly the whole tree. Both compute the exact minimax value of the root and play the first
// root sequence in GetLegalMoves order that reaches it; below the root neither the order of the
// trials nor the cut-offs change that value. So this search keeps the root in list order but is
// free below it: it cuts as soon as a window closes, tries first the sequence that last closed a
// window at the same depth, settles many positions one ply above the leaves without generating
// their moves, and tests leaves for a free step before it asks the full end-of-game question.
class SequenceSearch {
public:
    struct Result {
        MoveSequence sequence;  // empty when the root is already a leaf
        float score;
    };

    explicit SequenceSearch(const HeuristicCalculation& heuristic) : heuristic_(heuristic) {}

    // Searches `plies` plies for `side` on `logic`, which is played on and restored.
    Result Run(CheckersLogic& logic, Role side, int plies);

private:
    float Search(CheckersLogic& logic, Role side, int pliesLeft, float alpha, float beta);
    float Evaluate(const CheckersLogic& logic, Role side) const;

    HeuristicCalculation heuristic_;
    // The sequence that last closed a window, by plies left.
    std::array<MoveSequence, 8> killers_;
};

}  // namespace draughts
