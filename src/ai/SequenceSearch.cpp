#include "ai/SequenceSearch.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace draughts {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::vector<MoveSequence> LegalMoves(const CheckersLogic& logic, Role side) {
    return logic.GetLegalMoves(side).value_or(std::vector<MoveSequence>{});
}

// Whether some piece of `side` can step to an empty neighbouring cell: a man forward, a king in
// any direction (a flying king's slides start with that step). Such a side is never blocked: its
// steps are listed unless a capture is, and then it has the capture.
bool HasFreeStep(const CheckersLogic& logic, Role side) {
    const Role man = side;
    const Role king = side == Role::RED ? Role::KING_RED : Role::KING_BLACK;
    const int forward = side == Role::RED ? 1 : -1;
    const int size = logic.boardSize;
    const auto empty = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && logic.PieceAt(x, y) == Role::NONE;
    };
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            const Role piece = logic.PieceAt(x, y);
            if (piece == man) {
                if (empty(x + 1, y + forward) || empty(x - 1, y + forward)) {
                    return true;
                }
            } else if (piece == king) {
                if (empty(x + 1, y + 1) || empty(x - 1, y + 1) || empty(x + 1, y - 1) ||
                    empty(x - 1, y - 1)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

float SequenceSearch::Evaluate(const CheckersLogic& logic, Role side) const {
    // The end test inside evaluateBoard generates captures over the whole board; most leaves are
    // settled sooner by a free step.
    if ((side == Role::RED || side == Role::BLACK) && logic.redCount > 0 && logic.blackCount > 0 &&
        HasFreeStep(logic, side)) {
        return heuristic_.evaluateGoingOn(logic, side);
    }
    return heuristic_.evaluateBoard(logic, side);
}

SequenceSearch::Result SequenceSearch::Run(CheckersLogic& logic, Role side, int plies) {
    killers_ = {};
    if (plies <= 0 || logic.CheckEndGameGetWinner(side) != Role::NONE) {
        return {{}, Evaluate(logic, side)};
    }
    const std::vector<MoveSequence> moves = LegalMoves(logic, side);
    if (moves.empty()) {
        // Only a side of NONE gets here; alphaBeta then returns its untouched window edge.
        return {{}, side == Role::RED ? -2147483648.0f : 2147483648.0f};
    }
    const bool maximising = side == Role::RED;
    const Role next = Opponent(side);
    std::size_t bestIndex = 0;
    float best = 0.0f;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        logic.MakeMoveSeq(moves[i]);
        // The first sequence gets its exact value; each later one only has to show whether it
        // beats the best so far, and when it does its value is exact too.
        float value = 0.0f;
        if (i == 0) {
            value = Search(logic, next, plies - 1, -kInfinity, kInfinity);
        } else if (maximising) {
            value = Search(logic, next, plies - 1, best, kInfinity);
        } else {
            value = Search(logic, next, plies - 1, -kInfinity, best);
        }
        logic.Undo(1);
        if (i == 0 || (maximising ? value > best : value < best)) {
            best = value;
            bestIndex = i;
        }
    }
    return {moves[bestIndex], best};
}

// Fail-soft alpha-beta: a result at or below alpha is an upper bound of the exact value, one at
// or above beta a lower bound, and one strictly between them the exact value.
float SequenceSearch::Search(CheckersLogic& logic, Role side, int pliesLeft, float alpha,
                             float beta) {
    if (pliesLeft == 0 || logic.redCount <= 0 || logic.blackCount <= 0) {
        return Evaluate(logic, side);
    }
    // One ply from the leaves with non-capturing moves always listed: any such move of `side`
    // leaves the counters as they are and at most crowns a man or blocks the opponent, each only
    // in `side`'s favour, so the node is worth at least as much to `side` as the material over
    // the opponent's count. When that already closes the window, it is the fail-soft bound.
    if (pliesLeft == 1 && !logic.captureMandatory && HasFreeStep(logic, side)) {
        const float standing = heuristic_.evaluateGoingOn(logic, Opponent(side));
        if (side == Role::RED ? standing >= beta : standing <= alpha) {
            return standing;
        }
    }
    // With both sides on the board the game is over exactly when the side has no sequence, which
    // is the end test's own last question: asking the generator once answers both.
    const std::vector<MoveSequence> moves = LegalMoves(logic, side);
    if (moves.empty()) {
        return Evaluate(logic, side);
    }
    // The sequence that last closed a window at this depth goes first when this position has it:
    // a capture that refutes one move of the opponent often refutes its neighbours too.
    MoveSequence* killer = static_cast<std::size_t>(pliesLeft) < killers_.size()
                               ? &killers_[static_cast<std::size_t>(pliesLeft)]
                               : nullptr;
    std::size_t first = 0;
    if (killer != nullptr && !killer->empty()) {
        first = static_cast<std::size_t>(std::find(moves.begin(), moves.end(), *killer) -
                                         moves.begin());
        first = first < moves.size() ? first : 0;
    }
    const bool maximising = side == Role::RED;
    const Role next = Opponent(side);
    float best = maximising ? -kInfinity : kInfinity;
    for (std::size_t n = 0; n < moves.size(); ++n) {
        const std::size_t i = n == 0 ? first : (n <= first ? n - 1 : n);
        logic.MakeMoveSeq(moves[i]);
        const float value = Search(logic, next, pliesLeft - 1, alpha, beta);
        logic.Undo(1);
        if (maximising) {
            best = std::max(best, value);
            alpha = std::max(alpha, best);
        } else {
            best = std::min(best, value);
            beta = std::min(beta, best);
        }
        if (alpha >= beta) {
            if (killer != nullptr) {
                *killer = moves[i];
            }
            break;
        }
    }
    return best;
}

}  // namespace draughts
