#pragma once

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
//
// It plays on the bit layout of the rules engine whenever that holds the position (sizes 6, 8
// and 10 with only men and kings on playable cells), with no allocation per position, and on the
// CheckersLogic itself otherwise; both give the same answers.
class SequenceSearch {
public:
    struct Result {
        MoveSequence sequence;  // empty when the root is already a leaf
        float score;
    };

    explicit SequenceSearch(const HeuristicCalculation& heuristic) : heuristic_(heuristic) {}

    // Searches `plies` plies for `side` on `logic`, which is as it was on return.
    Result Run(CheckersLogic& logic, Role side, int plies);

private:
    HeuristicCalculation heuristic_;
};

}  // namespace draughts
