#pragma once

#include <atomic>
#include <cstdint>

#include "ai/HeuristicCalculation.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// The computer player. Level 0 plays a random legal sequence; levels 1 to 3 run a depth-limited
// alpha-beta search over whole sequences (one ply = one sequence of one side) and fall back to a
// weaker agent on turns without a capture. RED always maximises and BLACK always minimises the
// score of HeuristicCalculation, whichever side the agent plays.
class MinimaxAgents {
public:
    using Role = CheckersLogic::Role;

    HeuristicCalculation heuristic;
    Role playerSide;
    Role aiSide;
    // The depth limit in plies, one value for the whole process: every construction overwrites it
    // with level + 1, including the fallback agents made during a search on another thread.
    static inline std::atomic<std::int32_t> searchDepth{2};
    std::int32_t aiLevel;

    // `AILevel` is 0 to 3; any other level throws std::out_of_range, because a depth limit below 1
    // would let the search run without bound.
    MinimaxAgents(Role aiSide, Role playerSide, int AILevel);

    // The chosen sequence for `aiSide`. Works on a clone of `logic`, which is only read while the
    // clone is taken. Returns an empty sequence when `aiSide` has no legal sequence.
    MoveSequence StartAiMakeMove(const CheckersLogic& logic, bool shouldCheckNoJump);

    // Alpha-beta over `logic` (which it plays on and restores). At depth 0 the best sequence's
    // steps are appended to `resultMoveList`. Returns alpha for RED, beta for BLACK.
    // Kept as the plain search that SequenceSearch, which StartAiMakeMove runs, must agree with.
    float alphaBeta(CheckersLogic& logic, Role side, int depth, float alpha, float beta,
                    MoveSequence& resultMoveList);

    // True while the depth limit is not reached and the game goes on for `side`; both parts are
    // always evaluated.
    static bool canExploreFurther(const CheckersLogic& logic, Role side, int depth);

private:
    MoveSequence randomChoice(const std::vector<MoveSequence>& legalMoves) const;
};

}  // namespace draughts
