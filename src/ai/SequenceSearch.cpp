#include "ai/SequenceSearch.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace draughts {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Enough for every search the four levels make; past it the table stops growing, which costs
// time and never changes a result.
constexpr std::size_t kMaxEntries = std::size_t{1} << 20;

std::vector<MoveSequence> LegalMoves(const CheckersLogic& logic, Role side) {
    return logic.GetLegalMoves(side).value_or(std::vector<MoveSequence>{});
}

}  // namespace

std::size_t SequenceSearch::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t word : key) {
        hash ^= word + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        hash *= 0xbf58476d1ce4e5b9ULL;
        hash ^= hash >> 31;
    }
    return static_cast<std::size_t>(hash);
}

SequenceSearch::Key SequenceSearch::MakeKey(const CheckersLogic& logic, Role side, int pliesLeft) {
    Key key{};
    const std::size_t cells = logic.Board.CellCount();
    const Role* data = logic.Board.Data();
    for (std::size_t i = 0; i < cells && i < kKeyCells; ++i) {
        key[i / 21] |= static_cast<std::uint64_t>(data[i]) << (3 * (i % 21));
    }
    key[5] = static_cast<std::uint64_t>(static_cast<std::uint32_t>(logic.redCount)) |
             static_cast<std::uint64_t>(static_cast<std::uint32_t>(logic.blackCount)) << 16 |
             static_cast<std::uint64_t>(side) << 32 |
             static_cast<std::uint64_t>(static_cast<std::uint32_t>(pliesLeft)) << 40 |
             static_cast<std::uint64_t>(static_cast<std::uint32_t>(logic.boardSize)) << 48;
    return key;
}

namespace {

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
    table_.clear();
    hints_.clear();
    killers_ = {};
    // Larger grids than the key holds are searched without the table.
    useTable_ = withTable_ && logic.Board.CellCount() <= kKeyCells;
    if (plies <= 0 || logic.CheckEndGameGetWinner(side) != Role::NONE) {
        return {{}, Evaluate(logic, side)};
    }
    const std::vector<MoveSequence> moves = LegalMoves(logic, side);
    if (moves.empty()) {
        return {{}, side == Role::RED ? -2147483648.0f : 2147483648.0f};
    }
    // Shallower searches first: they cost little and leave, for many positions of the deeper
    // tree, a good sequence to try first.
    for (int shallower = 1; shallower < plies; ++shallower) {
        SearchRoot(logic, side, moves, shallower);
    }
    return SearchRoot(logic, side, moves, plies);
}

SequenceSearch::Result SequenceSearch::SearchRoot(CheckersLogic& logic, Role side,
                                                  const std::vector<MoveSequence>& moves,
                                                  int plies) {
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
    const Key key = useTable_ ? MakeKey(logic, side, pliesLeft) : Key{};
    std::uint32_t firstIndex = 0;
    if (const auto found = useTable_ ? table_.find(key) : table_.end(); found != table_.end()) {
        const Entry& entry = found->second;
        if (entry.lower == entry.upper || entry.lower >= beta) {
            return entry.lower;
        }
        if (entry.upper <= alpha) {
            return entry.upper;
        }
        alpha = std::max(alpha, entry.lower);
        beta = std::min(beta, entry.upper);
        firstIndex = entry.bestIndex;
    } else if (useTable_) {
        if (const auto hint = hints_.find(MakeKey(logic, side, 0)); hint != hints_.end()) {
            firstIndex = hint->second;
        }
    }
    // With both sides on the board the game is over exactly when the side has no sequence, which
    // is the end test's own last question: asking the generator once answers both.
    const std::vector<MoveSequence> moves = LegalMoves(logic, side);
    if (moves.empty()) {
        return Evaluate(logic, side);
    }
    const float windowLow = alpha;
    const float windowHigh = beta;
    const bool maximising = side == Role::RED;
    const Role next = Opponent(side);
    float best = maximising ? -kInfinity : kInfinity;
    // The sequence that last closed a window at this depth, if this position has it, goes
    // first: a capture that refutes one move of the opponent often refutes its neighbours too.
    MoveSequence* killer = static_cast<std::size_t>(pliesLeft) < killers_.size()
                               ? &killers_[static_cast<std::size_t>(pliesLeft)]
                               : nullptr;
    if (killer != nullptr && !killer->empty()) {
        const auto found = std::find(moves.begin(), moves.end(), *killer);
        if (found != moves.end()) {
            firstIndex = static_cast<std::uint32_t>(found - moves.begin());
        }
    }
    std::uint32_t bestIndex = firstIndex;
    const auto count = static_cast<std::uint32_t>(moves.size());
    for (std::uint32_t n = 0; n < count; ++n) {
        // The remembered best first, then the rest in list order.
        const std::uint32_t i = n == 0 ? firstIndex : (n <= firstIndex ? n - 1 : n);
        logic.MakeMoveSeq(moves[i]);
        const float value = Search(logic, next, pliesLeft - 1, alpha, beta);
        logic.Undo(1);
        if (maximising ? value > best : value < best) {
            best = value;
            bestIndex = i;
        }
        if (maximising) {
            alpha = std::max(alpha, best);
        } else {
            beta = std::min(beta, best);
        }
        if (alpha >= beta) {
            if (killer != nullptr) {
                *killer = moves[i];
            }
            break;
        }
    }
    if (!useTable_) {
        return best;
    }
    auto [slot, inserted] = table_.try_emplace(key, Entry{-kInfinity, kInfinity, bestIndex});
    if (inserted && table_.size() > kMaxEntries) {
        table_.erase(slot);
        return best;
    }
    Entry& entry = slot->second;
    if (best <= windowLow) {
        entry.upper = std::min(entry.upper, best);
    } else if (best >= windowHigh) {
        entry.lower = std::max(entry.lower, best);
    } else {
        entry.lower = best;
        entry.upper = best;
    }
    entry.bestIndex = bestIndex;
    if (hints_.size() < kMaxEntries) {
        hints_[MakeKey(logic, side, 0)] = bestIndex;
    }
    return best;
}

}  // namespace draughts
