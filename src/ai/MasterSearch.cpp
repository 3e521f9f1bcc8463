/*
 * Picks a move by iterative deepening: a negamax search with principal variation windows runs one
 * ply deeper each round until the depth limit, the clock, a stop request or a decided game ends
 * it. EarlierKeys first rebuilds the hash keys of past positions that could still recur, and
 * SearchBoard hands them to a Searcher built for that one call. Inside it, each move updates the
 * position's key and writes it to a line of keys, which serves both the transposition table and
 * the repetition test. When depth runs out, captures are played on before a position is scored.
 * The table and the history counts live in SearchState and carry over between calls; killers, the
 * move stack and the line do not.
 */
#include "ai/MasterSearch.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>

#include "ai/MasterEvaluation.h"
#include "rules/BitboardLogic.h"

namespace draughts::master {
namespace {

using bitboard::Bit;
using bitboard::Bits;
using bitboard::Board;
using bitboard::Move;
using Clock = std::chrono::steady_clock;

constexpr int kWin = MasterEngine::kWinScore;
// Starting value for a best score and the widest window: it lies beyond kWin, so even a lost
// game's score replaces -kInfinity.
constexpr int kInfinity = kWin + 1000;
// Scores this close to kWin are won or lost games, counted in plies from the root.
constexpr int kWinBound = kWin - 1000;
constexpr int kMaxDepth = 64;
// The deepest ply any line reaches, quiescence included.
constexpr int kMaxPly = 160;

// A position's key is the XOR of one word per piece, one for the side to move and one for the
// board size and rules. XOR undoes itself, so a move changes the key with a few operations.
struct ZobristKeys {
    // [RED man, BLACK man, RED king, BLACK king][square]
    std::array<std::array<std::uint64_t, 64>, 4> piece{};
    std::uint64_t redToMove = 0;
    // [size index * 64 + rule flags]
    std::array<std::uint64_t, std::size_t{3} * 64> rules{};
};

// The SplitMix64 step. The state advances by an odd constant and the mixing can be inverted, so
// the words drawn for the tables all differ.
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Runs at compile time from a fixed seed, so keys are the same in every run and fixed-depth
// searches can be reproduced.
constexpr ZobristKeys MakeKeys() {
    ZobristKeys keys;
    std::uint64_t state = 0x5EED0F0DA0C47ull;
    for (auto& kind : keys.piece) {
        for (auto& key : kind) {
            key = SplitMix(state);
        }
    }
    keys.redToMove = SplitMix(state);
    for (auto& key : keys.rules) {
        key = SplitMix(state);
    }
    return keys;
}

constexpr ZobristKeys kKeys = MakeKeys();

// The index must follow the order of ZobristKeys::piece: RED man 0, BLACK man 1, RED king 2, BLACK
// king 3.
constexpr std::size_t PieceKind(bool red, bool king) {
    return (red ? 0u : 1u) + (king ? 2u : 0u);
}

// Keeps table entries made under other rules or on another board from matching, since the table
// outlives a search. On 8x8 with only flyingKing and captureMandatory set, the flags are 2 + 16 =
// 18 and the index is 64 + 18 = 82.
std::uint64_t RulesKey(int size, const RuleSet& rules) {
    const unsigned flags =
        (rules.captureBackward ? 1u : 0u) | (rules.flyingKing ? 2u : 0u) |
        (rules.flyingKingStopAfterCapture ? 4u : 0u) | (rules.kingCapturePriority ? 8u : 0u) |
        (rules.captureMandatory ? 16u : 0u) | (rules.captureMandatoryMaxMen ? 32u : 0u);
    const unsigned sizeIndex = size == 6 ? 0u : size == 8 ? 1u : 2u;
    return kKeys.rules[sizeIndex * 64 + flags];
}

// An empty set gives 0, which leaves a key unchanged when XORed in, so callers need no test for
// it.
std::uint64_t PiecesKey(Bits bits, std::size_t kind) {
    std::uint64_t key = 0;
    while (bits != 0) {
        key ^= kKeys.piece[kind][static_cast<std::size_t>(bitboard::PopSquare(bits))];
    }
    return key;
}

// A move's identity in the table, the killers and the root: its squares and what it takes (two
// routes that take the same pieces lead to the same position). Never 0.
std::uint32_t MoveKey(const Move& move) {
    // The captured squares are hashed down to 20 bits, to fit above six bits each for from and to.
    // A quiet move adds nothing here: from 10 to 17 gives 10 + 17 * 64 = 1098. Two captures that
    // collide only disturb move ordering, as keys select no move that was not generated.
    const auto captured = static_cast<std::uint32_t>((move.captured * 0x9E3779B97F4A7C15ull) >> 44);
    const std::uint32_t key = move.from | (std::uint32_t{move.to} << 6) | (captured << 12);
    // 0 is kept free because an empty killer slot and a missing table move are both 0.
    return key == 0 ? 1 : key;
}

// Win scores count plies from the root, but a table entry may be met at another ply, so it is
// stored counted from its own position. A win at ply 7 scores 29993; found from ply 3 it is stored
// as 29996, and FromTable reads it at ply 5 as 29991, a win at ply 9.
int ToTable(int score, int ply) {
    return score >= kWinBound ? score + ply : score <= -kWinBound ? score - ply : score;
}
int FromTable(int score, int ply) {
    return score >= kWinBound ? score - ply : score <= -kWinBound ? score + ply : score;
}

// Holds the working state of one search of one position; `aborted_` is never reset, so an instance
// is good for a single Run.
template <int N>
class Searcher {
    using G = bitboard::Geometry<N>;

public:
    Searcher(SearchState& state, const RuleSet& rules, const MasterLimits& limits)
        : state_(state), rules_(rules), evaluation_(rules), limits_(limits), start_(Clock::now()) {
        timed_ = limits.thinkMs > 0;
        // Only read while timed_ is set; without a time limit it is just the start time.
        deadline_ = start_ + std::chrono::milliseconds(timed_ ? limits.thinkMs : 0);
    }

    // `earlier` must run from the oldest position to the newest and leave out the current one. The
    // move returned is whatever leads root_ at the end, so even a search stopped in its first
    // iteration gives a legal move.
    MasterResult Run(const Board& board, bool red, const std::vector<std::uint64_t>& earlier) {
        state_.table.NextGeneration();
        base_ = earlier.size();
        // Earlier positions fill the front, the root sits at base_ and ply p at base_ + p. With 12
        // earlier keys, ply 5 is at index 17. The spare entries let Play write one index past the
        // position it starts from.
        line_.assign(base_ + kMaxPly + 2, 0);
        // 0 is right for the root as well: EarlierKeys stops at the first move that cannot be
        // undone, so all the keys before the root belong to its reversible run.
        runStart_.assign(base_ + kMaxPly + 2, 0);
        std::copy(earlier.begin(), earlier.end(), line_.begin());
        const std::uint64_t key = KeyOf<N>(board, red, rules_);
        line_[base_] = key;

        MasterResult result;
        const std::size_t count = bitboard::Generate<N>(board, red, rules_, stack_);
        if (count == 0) {
            result.score = -kWin;
            return result;
        }
        // The root's moves stay at the bottom of the stack for the whole search.
        root_.assign(stack_.moves.begin(), stack_.moves.begin() + count);
        // With no choice to make, nothing is searched: depth stays 0 and the score is the plain
        // evaluation.
        if (count == 1) {
            result.sequence = bitboard::SequenceOf(N, stack_, root_[0]);
            result.score = evaluation_.Evaluate(board, red);
            return result;
        }
        // A move remembered for this position is tried first. The rotation keeps the others in
        // order, and a remembered move that matches none in the list is ignored.
        if (const TableEntry* entry = state_.table.Probe(key); entry != nullptr) {
            const auto found = std::find_if(root_.begin(), root_.end(), [&](const Move& move) {
                return MoveKey(move) == entry->move;
            });
            if (found != root_.end()) {
                std::rotate(root_.begin(), found, found + 1);
            }
        }
        // With neither a depth nor a time limit the search does one ply, so it still ends when no
        // stop flag is given.
        const int maxDepth = limits_.maxDepth > 0 ? std::min(limits_.maxDepth, kMaxDepth)
                             : timed_             ? kMaxDepth
                                                  : 1;
        int score = 0;
        for (int depth = 1; depth <= maxDepth; ++depth) {
            int delta = 35;
            // From depth 4 the window is narrow around the last score, which cuts more. After a
            // score of 20 it is -15 to 55; a result of -40 falls below it, so alpha drops to -75,
            // beta stays, and the next widening uses 105.
            int alpha = depth >= 4 ? score - delta : -kInfinity;
            int beta = depth >= 4 ? score + delta : kInfinity;
            int found = 0;
            while (true) {
                found = SearchRoot(board, red, key, depth, alpha, beta);
                if (aborted_) {
                    break;
                }
                if (found <= alpha) {
                    alpha = std::max(-kInfinity, found - delta);
                } else if (found >= beta) {
                    beta = std::min(kInfinity, found + delta);
                } else {
                    break;
                }
                delta *= 3;
            }
            // The unfinished score is dropped, so depth and score stay those of the last full
            // iteration. A better move already found in the broken one still leads root_ and is
            // the one returned.
            if (aborted_) {
                break;
            }
            score = found;
            result.depth = depth;
            result.score = score;
            // A score of 29995 is a win 5 plies from the root; once depth 6 is complete the search
            // has looked past that end, and deeper rounds are skipped.
            if (std::abs(score) >= kWinBound && kWin - std::abs(score) < depth) {
                break;  // a won or lost game seen to its end
            }
            // With thinkMs 1000, no iteration starts after more than 600 ms; one already running
            // is cut at the deadline.
            if (timed_ &&
                Clock::now() - start_ > std::chrono::milliseconds(limits_.thinkMs) * 60 / 100) {
                break;  // the next iteration would not finish
            }
        }
        result.sequence = bitboard::SequenceOf(N, stack_, root_[0]);
        result.nodes = nodes_;
        return result;
    }

private:
    // Callers count the node first, so the clock and the flag are read at nodes 1, 1025, 2049 and
    // so on, which keeps their cost low. Once set, the result sticks and the whole recursion
    // unwinds; a score returned after that means nothing, so callers test aborted_ before using
    // it.
    bool Aborted() {
        if ((nodes_ & 1023u) == 1 && !aborted_) {
            aborted_ = (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)) ||
                       (timed_ && Clock::now() >= deadline_);
        }
        return aborted_;
    }

    // Looks back two plies at a time, since only those positions have the same side to move, and
    // no further than the last capture or man's move. For index 12 and a run starting at 5 it
    // compares 10, 8 and 6. A single earlier occurrence is enough to count as a draw.
    bool Repeated(std::size_t index) const {
        for (std::size_t j = index; j >= runStart_[index] + 2;) {
            j -= 2;
            if (line_[j] == line_[index]) {
                return true;
            }
        }
        return false;
    }

    // The child of `board` after `move`, its key written at `index` + 1 of the line.
    Board Play(const Board& board, bool red, std::uint64_t key, const Move& move,
               std::size_t index) {
        const Board child = bitboard::Play<N>(board, red, move);
        const bool wasKing = (board.kings & Bit(move.from)) != 0;
        const bool isKing = (child.kings & Bit(move.to)) != 0;
        // The result must equal what KeyOf gives for the child, or table lookups and repetitions
        // fail. Taking the old kind out and putting the new one in covers crowning too.
        key ^= kKeys.piece[PieceKind(red, wasKing)][move.from];
        key ^= kKeys.piece[PieceKind(red, isKing)][move.to];
        if (move.captured != 0) {
            // The captured pieces are gone from the child, so which of them were kings is read
            // from the board before the move.
            key ^= PiecesKey(move.captured & ~board.kings, PieceKind(!red, false));
            key ^= PiecesKey(move.captured & board.kings, PieceKind(!red, true));
        }
        key ^= kKeys.redToMove;
        state_.table.Prefetch(key);
        line_[index + 1] = key;
        // After a capture or a man's move no earlier position can return, so a new run begins at
        // the child. A king's quiet move continues the parent's run.
        runStart_[index + 1] = (move.captured != 0 || !wasKing) ? index + 1 : runStart_[index];
        return child;
    }

    // Moves [begin, begin + count) of the stack get order scores in scores_.
    void ScoreMoves(std::size_t begin, std::size_t count, bool red, std::uint32_t tableMove,
                    int ply) {
        scores_.resize(std::max(scores_.size(), begin + count));
        const auto& killers = killers_[static_cast<std::size_t>(ply)];
        const auto& history = state_.history[red ? 1 : 0];
        for (std::size_t i = begin; i < begin + count; ++i) {
            const Move& move = stack_.moves[i];
            const std::uint32_t key = MoveKey(move);
            int score = 0;
            // The bands do not overlap: table move, captures by number taken, two killers, then
            // history. RewardQuiet halves its counts above 1 << 22, so they stay below the
            // killers' 1 << 24, a border Search also relies on when it reduces moves.
            if (key == tableMove) {
                score = 1 << 30;
            } else if (move.IsCapture()) {
                score = (1 << 26) + Count(move.captured);
            } else if (key == killers[0]) {
                score = 1 << 25;
            } else if (key == killers[1]) {
                score = 1 << 24;
            } else {
                score = history[move.from][move.to];
            }
            scores_[i] = score;
        }
    }

    // Swaps the best-scored move of [at, end) to `at`.
    void PickNext(std::size_t at, std::size_t end) {
        // One selection per step instead of a full sort, because a cut-off often leaves the rest
        // untried. Scores are swapped along with moves to keep the two arrays in step.
        std::size_t best = at;
        for (std::size_t i = at + 1; i < end; ++i) {
            if (scores_[i] > scores_[best]) {
                best = i;
            }
        }
        if (best != at) {
            std::swap(stack_.moves[best], stack_.moves[at]);
            std::swap(scores_[best], scores_[at]);
        }
    }

    // Called for a quiet move that caused a cut-off. The killers stay distinct because a move
    // already in front is not entered again.
    void RewardQuiet(const Move& move, bool red, int depth, int ply) {
        auto& killers = killers_[static_cast<std::size_t>(ply)];
        const std::uint32_t key = MoveKey(move);
        if (killers[0] != key) {
            killers[1] = killers[0];
            killers[0] = key;
        }
        auto& history = state_.history[red ? 1 : 0];
        std::int32_t& entry = history[move.from][move.to];
        // Cut-offs high in the tree count for more: depth 6 adds 36, depth 2 only 4. Halving the
        // whole side's table on overflow keeps the order of its moves roughly intact.
        entry += depth * depth;
        if (entry > (1 << 22)) {
            for (auto& from : history) {
                for (auto& value : from) {
                    value /= 2;
                }
            }
        }
    }

    int SearchRoot(const Board& board, bool red, std::uint64_t key, int depth, int alpha,
                   int beta) {
        rootDepth_ = depth;
        int best = -kInfinity;
        for (std::size_t n = 0; n < root_.size(); ++n) {
            const Move move = root_[n];
            const Board child = Play(board, red, key, move, base_);
            int score = 0;
            if (n == 0) {
                score = -Search(child, !red, line_[base_ + 1], depth - 1, -beta, -alpha, 1);
            } else {
                // Scores are integers, so this window has no room inside it and only asks whether
                // the move beats alpha. If it does without reaching beta, its true score is found
                // with the full window.
                score = -Search(child, !red, line_[base_ + 1], depth - 1, -alpha - 1, -alpha, 1);
                if (!aborted_ && score > alpha && score < beta) {
                    score = -Search(child, !red, line_[base_ + 1], depth - 1, -beta, -alpha, 1);
                }
            }
            if (aborted_) {
                return best;
            }
            if (score > best) {
                best = score;
                if (score > alpha) {
                    alpha = score;
                    // The best move so far leads the list, for this iteration's result should
                    // it be cut short and for the next iteration.
                    std::rotate(root_.begin(), root_.begin() + static_cast<std::ptrdiff_t>(n),
                                root_.begin() + static_cast<std::ptrdiff_t>(n) + 1);
                }
                if (alpha >= beta) {
                    break;
                }
            }
        }
        state_.table.Store(key, MoveKey(root_[0]), ToTable(best, 0), depth,
                           best >= beta ? Bound::Lower : Bound::Exact);
        return best;
    }

    // Returns the score for the side to move, which may lie outside alpha and beta. The caller
    // must have written `key` to the line at this ply, as Play does, because Repeated reads it
    // there.
    int Search(const Board& board, bool red, std::uint64_t key, int depth, int alpha, int beta,
               int ply) {
        if (depth <= 0) {
            return Quiesce(board, red, alpha, beta, ply);
        }
        ++nodes_;
        if (Aborted()) {
            return 0;
        }
        const std::size_t index = base_ + static_cast<std::size_t>(ply);
        // Comes before the table lookup: a repetition depends on the path taken, which a stored
        // score knows nothing about.
        if (Repeated(index)) {
            return 0;
        }
        // Forced moves use up no depth, so this limit is what keeps ply within killers_ and line_.
        if (ply >= kMaxPly) {
            return evaluation_.Evaluate(board, red);
        }
        const bool pv = beta - alpha > 1;
        std::uint32_t tableMove = 0;
        if (const TableEntry* entry = state_.table.Probe(key); entry != nullptr) {
            tableMove = entry->move;
            const int stored = FromTable(entry->score, ply);
            // A stored score stands in for the search only if it was searched at least as deep and
            // its bound settles this window: a lower bound must reach beta, an upper bound must
            // not exceed alpha. Full-window nodes take just the move from it.
            if (!pv && entry->depth >= depth &&
                (entry->bound() == Bound::Exact ||
                 (entry->bound() == Bound::Lower && stored >= beta) ||
                 (entry->bound() == Bound::Upper && stored <= alpha))) {
                return stored;
            }
        }
        const bitboard::MoveStack::Mark mark = stack_.Top();
        const std::size_t begin = mark.moves;
        const std::size_t count = bitboard::Generate<N>(board, red, rules_, stack_);
        if (count == 0) {
            stack_.CutBack(mark);
            // Having no move loses the game. Adding ply makes a later loss better, -29992 at ply 8
            // against -29996 at ply 4, so the winner heads for the quickest win.
            return -kWin + ply;
        }
        // A forced move costs no depth: the line goes on as if it had not been there.
        const int next = count == 1 && ply < 2 * rootDepth_ + 8 ? depth : depth - 1;
        ScoreMoves(begin, count, red, tableMove, ply);
        // Alpha rises as moves improve on it; the starting value is needed afterwards to tell an
        // exact score from an upper bound.
        const int alphaStart = alpha;
        int best = -kInfinity;
        std::uint32_t bestMove = 0;
        for (std::size_t n = 0; n < count; ++n) {
            PickNext(begin + n, begin + count);
            const Move move = stack_.moves[begin + n];
            const int order = scores_[begin + n];
            const Board child = Play(board, red, key, move, index);
            const std::uint64_t childKey = line_[index + 1];
            int score = 0;
            if (n == 0) {
                score = -Search(child, !red, childKey, next, -beta, -alpha, ply + 1);
            } else {
                // Late quiet moves are searched less deep first; one that surprises is searched
                // again at full depth.
                int reduction = 0;
                // Spared are the first three moves, captures, the table move and killers, the last
                // two by their order score. With next at 5, the ninth move in a null window is
                // first searched to depth 3.
                if (next >= 2 && n >= 3 && !move.IsCapture() && order < (1 << 24)) {
                    reduction = (!pv && n >= 8 && next >= 5) ? 2 : 1;
                }
                score =
                    -Search(child, !red, childKey, next - reduction, -alpha - 1, -alpha, ply + 1);
                if (!aborted_ && reduction > 0 && score > alpha) {
                    score = -Search(child, !red, childKey, next, -alpha - 1, -alpha, ply + 1);
                }
                if (!aborted_ && score > alpha && score < beta) {
                    score = -Search(child, !red, childKey, next, -beta, -alpha, ply + 1);
                }
            }
            // Leaves before the Store below, so a score from a broken search does not reach the
            // table.
            if (aborted_) {
                stack_.CutBack(mark);
                return 0;
            }
            if (score > best) {
                best = score;
                bestMove = MoveKey(move);
                alpha = std::max(alpha, score);
                if (alpha >= beta) {
                    // Captures already have an ordering band of their own, so only quiet moves
                    // earn killer and history credit.
                    if (!move.IsCapture()) {
                        RewardQuiet(move, red, depth, ply);
                    }
                    break;
                }
            }
        }
        stack_.CutBack(mark);
        // For a window of 10 to 50, a best of 60 is a lower bound because the remaining moves were
        // skipped, 30 is exact, and 10 or less is an upper bound.
        const Bound bound = best >= beta        ? Bound::Lower
                            : best > alphaStart ? Bound::Exact
                                                : Bound::Upper;
        state_.table.Store(key, bestMove, ToTable(best, ply), depth, bound);
        return best;
    }

    // Captures only, until none is on offer: where capturing is compulsory a position with a
    // capture is never scored as it stands.
    int Quiesce(const Board& board, bool red, int alpha, int beta, int ply) {
        ++nodes_;
        if (Aborted()) {
            return 0;
        }
        if (ply >= kMaxPly) {
            return evaluation_.Evaluate(board, red);
        }
        // Most positions here are quiet: they are scored without listing their moves.
        if (!HasCapture<N>(board, red, rules_)) {
            // The simple step test goes first and the full legality test runs only when it fails.
            // With no move at all the game is lost at this ply.
            return bitboard::HasFreeStep<N>(board, red) ||
                           bitboard::HasLegalMove<N>(board, red, rules_)
                       ? evaluation_.Evaluate(board, red)
                       : -kWin + ply;
        }
        const bitboard::MoveStack::Mark mark = stack_.Top();
        const std::size_t begin = mark.moves;
        const std::size_t count = bitboard::Generate<N>(board, red, rules_, stack_);
        int best = -kInfinity;
        // Where capturing is optional, the side may decline, so the plain evaluation is a floor
        // for the score and may cut at once.
        if (!rules_.captureMandatory) {
            best = evaluation_.Evaluate(board, red);
            if (best >= beta) {
                stack_.CutBack(mark);
                return best;
            }
            alpha = std::max(alpha, best);
        }
        for (std::size_t n = 0; n < count; ++n) {
            const Move move = stack_.moves[begin + n];
            if (!move.IsCapture()) {
                break;  // captures come first
            }
            // This is the rules engine's Play, not the member: no key is kept, since captures
            // cannot repeat a position and the table is not consulted here.
            const Board child = bitboard::Play<N>(board, red, move);
            const int score = -Quiesce(child, !red, -beta, -alpha, ply + 1);
            if (aborted_) {
                stack_.CutBack(mark);
                return 0;
            }
            if (score > best) {
                best = score;
                alpha = std::max(alpha, score);
                if (alpha >= beta) {
                    break;
                }
            }
        }
        stack_.CutBack(mark);
        return best;
    }

    SearchState& state_;
    const RuleSet rules_;
    const Evaluation<N> evaluation_;
    const MasterLimits limits_;
    const Clock::time_point start_;
    Clock::time_point deadline_;
    bool timed_ = false;
    bool aborted_ = false;
    std::uint64_t nodes_ = 0;
    // The depth of the current iteration, from which Search derives its limit on free forced
    // moves.
    int rootDepth_ = 1;

    bitboard::MoveStack stack_;
    std::vector<Move> root_;
    // Runs parallel to the move stack: scores_[i] belongs to stack_.moves[i].
    std::vector<int> scores_ = std::vector<int>(1024);
    std::array<std::array<std::uint32_t, 2>, kMaxPly + 1> killers_{};
    // The keys of the game's earlier positions and of the line searched, by index from the
    // oldest; runStart_[i] is where the run of reversible moves that reaches index i begins.
    std::size_t base_ = 0;
    std::vector<std::uint64_t> line_;
    std::vector<std::size_t> runStart_;
};

}  // namespace

// Answers whether any capture exists without building a move list, which Quiesce relies on at
// nearly every leaf.
template <int N>
bool HasCapture(const Board& board, bool red, const RuleSet& rules) {
    using G = bitboard::Geometry<N>;
    const Bits own = red ? board.red : board.black;
    const Bits opp = red ? board.black : board.red;
    const Bits occupied = board.red | board.black;
    const Bits free = G::kBoard & ~occupied;
    const Bits men = own & ~board.kings;
    const Bits kings = own & board.kings;
    bool found = false;
    bitboard::ForEachDirection([&](auto d) {
        // Whole sets are shifted at once: one step must land on an opponent and the next on a free
        // square. Men take part backward only if the rules allow it; flying kings are left to the
        // loop below.
        Bits movers = (rules.captureBackward || bitboard::IsForward(red, d)) ? men : 0;
        movers |= rules.flyingKing ? 0 : kings;
        found = found || (G::Shift(G::Shift(movers, d) & opp, d) & free) != 0;
    });
    if (found || !rules.flyingKing) {
        return found;
    }
    for (Bits rest = kings; rest != 0 && !found;) {
        const int square = bitboard::PopSquare(rest);
        bitboard::ForEachDirection([&](auto d) {
            // A flying king can take only the first piece it meets on a line, and only with a free
            // square right behind it. An own piece, the board's edge (a negative `beyond`) or a
            // second piece behind rules that direction out.
            const Bits blockers = G::Ray(d, square) & occupied;
            if (found || blockers == 0) {
                return;
            }
            const int first = G::Nearest(d, blockers);
            const int beyond = G::Next(d, first);
            found = (opp & Bit(first)) != 0 && beyond >= 0 && (free & Bit(beyond)) != 0;
        });
    }
    return found;
}

// Computes the key from nothing; Searcher::Play updates the same key move by move.
template <int N>
std::uint64_t KeyOf(const Board& board, bool red, const RuleSet& rules) {
    std::uint64_t key = RulesKey(N, rules);
    key ^= PiecesKey(board.red & ~board.kings, PieceKind(true, false));
    key ^= PiecesKey(board.red & board.kings, PieceKind(true, true));
    key ^= PiecesKey(board.black & ~board.kings, PieceKind(false, false));
    key ^= PiecesKey(board.black & board.kings, PieceKind(false, true));
    return red ? key ^ kKeys.redToMove : key;
}

// Walks the history backward from `board`, taking back quiet king moves one at a time and noting
// the key of each position reached. Without a history the list is empty, and only repetitions
// within the search itself are seen.
template <int N>
std::vector<std::uint64_t> EarlierKeys(const CheckersLogic& logic, const Board& board, bool red) {
    using G = bitboard::Geometry<N>;
    std::vector<std::uint64_t> keys;
    if (!logic.histories) {
        return keys;
    }
    const RuleSet& rules = logic.rules;
    // Gives -1 for a position off the board or on a square that is not played on, which ends the
    // walk.
    const auto squareOf = [](const Position& position) {
        const bool inside = position.x >= 0 && position.y >= 0 && position.x < N &&
                            position.y < N && (position.x + position.y) % 2 == 0;
        return inside ? G::Square(position.x, position.y) : -1;
    };
    Board earlier = board;
    bool toMove = red;
    const auto& history = *logic.histories;
    for (auto it = history.rbegin(); it != history.rend() && keys.size() < 512; ++it) {
        const HistoryMove& move = *it;
        const bool moverRed = move.Side == Role::RED;
        if ((move.Side != Role::RED && move.Side != Role::BLACK) || moverRed == toMove ||
            !move.killedPieces.empty() || move.turnedKingAfterMove) {
            break;  // a capture or a crowning: nothing before it comes again
        }
        const int from = squareOf(move.from);
        const int to = squareOf(move.to);
        Bits& own = moverRed ? earlier.red : earlier.black;
        if (from < 0 || to < 0 || from == to || (own & earlier.kings & Bit(to)) == 0 ||
            ((earlier.red | earlier.black) & Bit(from)) != 0) {
            break;  // a man moved (or the record does not fit the board)
        }
        // The checks above made sure that `to` is occupied and `from` is empty, so flipping both
        // bits moves the king back. It has to be done in the colour's set and in the kings' set
        // alike.
        own ^= Bit(from) | Bit(to);
        earlier.kings ^= Bit(from) | Bit(to);
        // Before the move it was the mover's turn, and the next older record must then be the
        // other side's.
        toMove = moverRed;
        keys.push_back(KeyOf<N>(earlier, toMove, rules));
    }
    // Collected newest first, but Run places them directly ahead of the root and needs the oldest
    // in front.
    std::reverse(keys.begin(), keys.end());
    return keys;
}

template <int N>
MasterResult SearchBoard(SearchState& state, const Board& board, bool red, const RuleSet& rules,
                         const std::vector<std::uint64_t>& earlier, const MasterLimits& limits) {
    Searcher<N> searcher(state, rules, limits);
    return searcher.Run(board, red, earlier);
}

// The templates are defined in this source file, so other files can link only to the sizes
// instantiated here; another board size needs its own line.
#define DRAUGHTS_MASTER_SIZE(N)                                                                   \
    template std::uint64_t KeyOf<N>(const Board&, bool, const RuleSet&);                          \
    template std::vector<std::uint64_t> EarlierKeys<N>(const CheckersLogic&, const Board&, bool); \
    template MasterResult SearchBoard<N>(SearchState&, const Board&, bool, const RuleSet&,        \
                                         const std::vector<std::uint64_t>&, const MasterLimits&);
DRAUGHTS_MASTER_SIZE(6)
DRAUGHTS_MASTER_SIZE(8)
DRAUGHTS_MASTER_SIZE(10)
#undef DRAUGHTS_MASTER_SIZE

}  // namespace draughts::master
