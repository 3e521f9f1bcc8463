#include "ai/MinimaxAgents.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ai/RandomChoice.h"
#include "ai/SequenceSearch.h"

namespace draughts {

namespace {

bool HasCapture(const std::vector<MoveSequence>& legalMoves) {
    return std::any_of(legalMoves.begin(), legalMoves.end(), [](const MoveSequence& sequence) {
        return !sequence.empty() && sequence.front().IsJump();
    });
}

}  // namespace

MinimaxAgents::MinimaxAgents(Role aiSide, Role playerSide, int AILevel)
    : playerSide(playerSide), aiSide(aiSide), aiLevel(AILevel) {
    if (AILevel < 0 || AILevel > 3) {
        throw std::out_of_range("computer level " + std::to_string(AILevel) + " is outside 0 to 3");
    }
    searchDepth.store(AILevel + 1);
}

MoveSequence MinimaxAgents::StartAiMakeMove(const CheckersLogic& logic, bool shouldCheckNoJump) {
    CheckersLogic clone = logic.Clone();
    const auto legalMoves = clone.GetLegalMoves(aiSide);
    if (!legalMoves) {
        return {};
    }
    if (aiLevel == 0) {
        return randomChoice(*legalMoves);
    }
    if (HasCapture(*legalMoves) || !shouldCheckNoJump) {
        // The sequence alphaBeta(clone, aiSide, 0, -2^31, 2^31, result) appends, found with
        // far fewer nodes (see SequenceSearch).
        SequenceSearch search(heuristic);
        return search.Run(clone, aiSide, searchDepth.load()).sequence;
    }
    // No capture this turn: a weaker agent plays it. Its construction rewrites the shared depth
    // limit for every later search too (to 1 for level 1, to 3 for levels 2 and 3).
    MinimaxAgents fallback(aiSide, playerSide, aiLevel == 1 ? 0 : 2);
    return fallback.StartAiMakeMove(clone, aiLevel == 1);
}

MoveSequence MinimaxAgents::randomChoice(const std::vector<MoveSequence>& legalMoves) const {
    return legalMoves[SeededRandomIndex(LocalClockSeconds(), legalMoves.size())];
}

bool MinimaxAgents::canExploreFurther(const CheckersLogic& logic, Role side, int depth) {
    // `<` rather than `!=`: the two agree while the limit holds still during a search, and a limit
    // lowered by another thread mid-search (a new board set up) ends this search instead of
    // letting it recurse without bound.
    const bool withinDepth = depth < searchDepth.load();
    const bool gameGoesOn = logic.CheckEndGameGetWinner(side) == Role::NONE;
    return withinDepth && gameGoesOn;
}

float MinimaxAgents::alphaBeta(CheckersLogic& logic, Role side, int depth, float alpha, float beta,
                               MoveSequence& resultMoveList) {
    if (!canExploreFurther(logic, side, depth)) {
        return heuristic.evaluateBoard(logic, side);
    }
    // The end test above found a legal sequence for a real side; only a `side` of NONE gets none,
    // and then the loops below have nothing to try.
    const std::vector<MoveSequence> legalMoves =
        logic.GetLegalMoves(side).value_or(std::vector<MoveSequence>{});
    const MoveSequence* best = nullptr;
    if (side == Role::RED) {
        for (const MoveSequence& sequence : legalMoves) {
            logic.MakeMoveSeq(sequence);
            const float value =
                alphaBeta(logic, Role::BLACK, depth + 1, alpha, beta, resultMoveList);
            logic.Undo(1);
            if (value > alpha) {
                alpha = value;
                best = &sequence;
            }
            if (alpha > beta) {
                break;
            }
        }
    } else {
        for (const MoveSequence& sequence : legalMoves) {
            logic.MakeMoveSeq(sequence);
            const float value = alphaBeta(logic, Role::RED, depth + 1, alpha, beta, resultMoveList);
            logic.Undo(1);
            if (value < beta) {
                beta = value;
                best = &sequence;
            }
            if (beta < alpha) {
                break;
            }
        }
    }
    if (depth == 0 && best != nullptr) {
        resultMoveList.insert(resultMoveList.end(), best->begin(), best->end());
    }
    return side == Role::RED ? alpha : beta;
}

}  // namespace draughts
