#include "ai/SequenceSearch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "ai/SearchTrees.h"
#include "rules/Generators.h"

namespace draughts {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The search itself, written once for both kinds of tree (see SearchTrees.h).
template <typename Tree>
class Searcher {
public:
    explicit Searcher(Tree& tree) : tree_(tree) {}

    SequenceSearch::Result Run(Role side, int plies) {
        if (plies <= 0 || tree_.Winner(side) != Role::NONE) {
            return {{}, Evaluate(side)};
        }
        const search::List moves = tree_.Generate(side);
        if (moves.count == 0) {
            // Only a side of NONE gets here; alphaBeta then returns its untouched window edge.
            tree_.Release(moves);
            return {{}, side == Role::RED ? -2147483648.0f : 2147483648.0f};
        }
        const bool maximising = side == Role::RED;
        const Role next = Opponent(side);
        std::size_t bestIndex = 0;
        float best = 0.0f;
        for (std::size_t i = 0; i < moves.count; ++i) {
            tree_.Play(moves, i, side);
            // The first sequence gets its exact value; each later one only has to show whether
            // it beats the best so far, and when it does its value is exact too.
            float value = 0.0f;
            if (i == 0) {
                value = Search(next, plies - 1, -kInfinity, kInfinity);
            } else if (maximising) {
                value = Search(next, plies - 1, best, kInfinity);
            } else {
                value = Search(next, plies - 1, -kInfinity, best);
            }
            tree_.Undo();
            if (i == 0 || (maximising ? value > best : value < best)) {
                best = value;
                bestIndex = i;
            }
        }
        SequenceSearch::Result result{tree_.Sequence(moves, bestIndex), best};
        tree_.Release(moves);
        return result;
    }

private:
    float Evaluate(Role side) const {
        // The end test inside the full evaluation generates captures over the whole board; most
        // leaves are settled sooner by a free step.
        if ((side == Role::RED || side == Role::BLACK) && tree_.RedCount() > 0 &&
            tree_.BlackCount() > 0 && tree_.HasFreeStep(side)) {
            return tree_.EvaluateGoingOn(side);
        }
        return tree_.EvaluateBoard(side);
    }

    // Fail-soft alpha-beta: a result at or below alpha is an upper bound of the exact value, one
    // at or above beta a lower bound, and one strictly between them the exact value.
    float Search(Role side, int pliesLeft, float alpha, float beta) {
        if (pliesLeft == 0 || tree_.RedCount() <= 0 || tree_.BlackCount() <= 0) {
            return Evaluate(side);
        }
        // One ply from the leaves with non-capturing moves always listed: any such move of
        // `side` leaves the counters as they are and at most crowns a man or blocks the
        // opponent, each only in `side`'s favour, so the node is worth at least as much to
        // `side` as the material over the opponent's count. When that already closes the window,
        // it is the fail-soft bound.
        if (pliesLeft == 1 && !tree_.CaptureMandatory() && tree_.HasFreeStep(side)) {
            const float standing = tree_.EvaluateGoingOn(Opponent(side));
            if (side == Role::RED ? standing >= beta : standing <= alpha) {
                return standing;
            }
        }
        // With both sides on the board the game is over exactly when the side has no sequence,
        // which is the end test's own last question: asking the generator once answers both.
        const search::List moves = tree_.Generate(side);
        if (moves.count == 0) {
            tree_.Release(moves);
            return Evaluate(side);
        }
        // The sequence that last closed a window at this depth goes first when this position has
        // it: a capture that refutes one move of the opponent often refutes its neighbours too.
        typename Tree::Killer* killer = static_cast<std::size_t>(pliesLeft) < killers_.size()
                                            ? &killers_[static_cast<std::size_t>(pliesLeft)]
                                            : nullptr;
        std::size_t first = killer != nullptr ? tree_.Find(moves, *killer) : 0;
        first = first < moves.count ? first : 0;
        const bool maximising = side == Role::RED;
        const Role next = Opponent(side);
        float best = maximising ? -kInfinity : kInfinity;
        for (std::size_t n = 0; n < moves.count; ++n) {
            const std::size_t i = n == 0 ? first : (n <= first ? n - 1 : n);
            tree_.Play(moves, i, side);
            const float value = Search(next, pliesLeft - 1, alpha, beta);
            tree_.Undo();
            if (maximising) {
                best = std::max(best, value);
                alpha = std::max(alpha, best);
            } else {
                best = std::min(best, value);
                beta = std::min(beta, best);
            }
            if (alpha >= beta) {
                if (killer != nullptr) {
                    tree_.Remember(moves, i, *killer);
                }
                break;
            }
        }
        tree_.Release(moves);
        return best;
    }

    Tree& tree_;
    // The sequence that last closed a window, by plies left.
    std::array<typename Tree::Killer, 8> killers_{};
};

}  // namespace

SequenceSearch::Result SequenceSearch::Run(CheckersLogic& logic, Role side, int plies) {
    const auto onGrid = [&] {
        search::LogicTree tree(logic, heuristic_);
        return Searcher(tree).Run(side, plies);
    };
    if (side != Role::RED && side != Role::BLACK) {
        return onGrid();
    }
    return WithGenerator(
        logic,
        [&](const bitboard::Board& board, auto size) {
            search::BitboardTree<decltype(size)::value> tree(logic, board, heuristic_);
            return Searcher(tree).Run(side, plies);
        },
        onGrid);
}

}  // namespace draughts
