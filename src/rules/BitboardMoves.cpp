#include "rules/BitboardMoves.h"

#include <algorithm>
#include <cstring>

namespace draughts::bitboard {
namespace {

// Collects a count of sequences by length instead of listing them.
struct Tally {
    std::uint64_t total = 0;
    std::uint64_t longest = 0;  // how many have the greatest length
    int maxLength = 0;

    void Add(int length) {
        ++total;
        if (length > maxLength) {
            maxLength = length;
            longest = 0;
        }
        longest += length == maxLength ? 1 : 0;
    }
};

// One generation for one side. kList: list the sequences on the stack; otherwise count them.
template <int N, bool kList>
class Generator {
    using G = Geometry<N>;
    // A bound on the non-capturing moves of one side: at most 2N - 2 for each of its pieces.
    static constexpr std::size_t kMostQuietMoves = std::size_t{N} * N / 2 * 2 * N;

public:
    Generator(const Board& board, bool red, const RuleSet& rules, MoveStack& stack)
        : rules_(rules),
          stack_(stack),
          red_(red),
          own_(red ? board.red : board.black),
          opp_(red ? board.black : board.red),
          ownKings_(own_ & board.kings),
          free_(G::kBoard & ~(board.red | board.black)) {}

    // Lists (kList) or counts the sequences; returns their number.
    std::uint64_t Run() {
        std::uint64_t captures = 0;
        if (const Bits capturers = Capturers(); capturers != 0) {
            captures = Captures(capturers);
            if (rules_.captureMandatory) {
                return captures;
            }
        }
        return captures + QuietMoves();
    }

private:
    bool Flying() const { return rules_.flyingKing; }

    // The pieces that capture the neighbouring piece in `direction`: men where their rules let
    // them, and kings that do not fly.
    Bits ShortCapturers(int direction) const {
        const Bits men = own_ & ~ownKings_;
        Bits movers = (rules_.captureBackward || IsForward(red_, direction)) ? men : 0;
        return Flying() ? movers : movers | ownKings_;
    }

    // The pieces that may have a first capturing step, 0 when none has: the men and stepping
    // kings that have one, and when some flying king has one, every flying king.
    Bits Capturers() const {
        Bits capturers = 0;
        ForEachDirection([&](auto d) {
            const Bits landings = G::Shift(G::Shift(ShortCapturers(d), d) & opp_, d) & free_;
            capturers |= G::Shift(G::Shift(landings, Opposite(d)), Opposite(d));
        });
        if (!Flying() || ownKings_ == 0) {
            return capturers;
        }
        bool kingCaptures = false;
        for (Bits kings = ownKings_; kings != 0 && !kingCaptures;) {
            const int square = PopSquare(kings);
            ForEachDirection([&](auto d) {
                const Bits stops = G::Ray(d, square) & ~free_;
                if (stops != 0) {
                    const int met = G::Nearest(d, stops);
                    kingCaptures = kingCaptures ||
                                   ((opp_ & Bit(met)) != 0 && (G::Shift(Bit(met), d) & free_) != 0);
                }
            });
        }
        return kingCaptures ? capturers | ownKings_ : capturers;
    }

    // Calls step(killed, to, direction) for every capturing step of the piece on `square` with
    // `opp` and `free` as they stand, in the order of the rules: directions in the fixed order,
    // a flying king's landings nearest first. A flying king leaves out `excluded` (the direction
    // straight back along its last step, or -1).
    template <typename OnStep>
    void ForEachCapture(int square, bool king, int excluded, Bits opp, Bits free,
                        OnStep&& step) const {
        if (king && Flying()) {
            for (int d = 0; d < kDirectionCount; ++d) {
                if (d == excluded) {
                    continue;
                }
                const Bits stops = G::Ray(d, square) & ~free;
                if (stops == 0) {
                    continue;
                }
                const int met = G::Nearest(d, stops);
                if ((opp & Bit(met)) == 0) {
                    continue;
                }
                for (Bits landings = G::Run(d, met, free); landings != 0;) {
                    const int land = G::Nearest(d, landings);
                    landings &= ~Bit(land);
                    step(met, land, d);
                    if (rules_.flyingKingStopAfterCapture) {
                        break;
                    }
                }
            }
            return;
        }
        const Bits from = Bit(square);
        ForEachDirection([&](auto d) {
            if (!king && !rules_.captureBackward && !IsForward(red_, d)) {
                return;
            }
            const Bits over = G::Shift(from, d) & opp;
            const Bits land = G::Shift(over, d) & free;
            if (land != 0) {
                step(std::countr_zero(over), std::countr_zero(land), d);
            }
        });
    }

    std::uint64_t Captures(Bits capturers) {
        auto& first = stack_.firstSteps;
        first.Resize(0);
        for (Bits pieces = capturers; pieces != 0;) {
            const int square = PopSquare(pieces);
            ForEachCapture(square, (ownKings_ & Bit(square)) != 0, -1, opp_, free_,
                           [&](int killed, int to, int direction) {
                               first.push_back({static_cast<std::uint8_t>(square),
                                                static_cast<std::uint8_t>(killed),
                                                static_cast<std::uint8_t>(to),
                                                static_cast<std::uint8_t>(direction)});
                           });
        }
        if (rules_.kingCapturePriority && !rules_.captureMandatory) {
            KingsFirst(first);
        }
        const std::size_t begin = stack_.moves.size();
        for (const FirstStep& step : first) {
            origin_ = step.from;
            moverKing_ = (ownKings_ & Bit(step.from)) != 0;
            path_[0] = {step.killed, step.to};
            Continue(step.to, step.direction, 1, opp_ & ~Bit(step.killed), free_ | Bit(step.from),
                     Bit(step.killed));
        }
        if constexpr (kList) {
            return SortCaptures(begin);
        } else {
            return rules_.captureMandatoryMaxMen ? tally_.longest : tally_.total;
        }
    }

    // King capture priority: when some first step is a king's, only the kings' steps remain,
    // last to first.
    void KingsFirst(Buffer<FirstStep>& first) const {
        const auto byKing = [this](const FirstStep& s) { return (ownKings_ & Bit(s.from)) != 0; };
        if (std::none_of(first.begin(), first.end(), byKing)) {
            return;
        }
        const FirstStep* kept = std::remove_if(
            first.begin(), first.end(), [&byKing](const FirstStep& s) { return !byKing(s); });
        first.Resize(static_cast<std::size_t>(kept - first.begin()));
        std::reverse(first.begin(), first.end());
    }

    // The path so far has `length` steps and ends on `square`. The pieces it has taken stay on
    // their squares until the sequence ends: out of `opp`, so never taken twice, and out of
    // `free`, so nothing later in the sequence passes over them or lands on them.
    void Continue(int square, int lastDirection, int length, Bits opp, Bits free, Bits captured) {
        bool further = false;
        ForEachCapture(square, moverKing_, Opposite(lastDirection), opp, free,
                       [&](int killed, int to, int direction) {
                           further = true;
                           path_[static_cast<std::size_t>(length)] = {
                               static_cast<std::uint8_t>(killed), static_cast<std::uint8_t>(to)};
                           Continue(to, direction, length + 1, opp & ~Bit(killed), free,
                                    captured | Bit(killed));
                       });
        if (!further) {
            Emit(square, length, captured);
        }
    }

    void Emit(int square, int length, Bits captured) {
        if constexpr (kList) {
            stack_.moves.push_back({captured, static_cast<std::uint32_t>(stack_.steps.size()),
                                    origin_, static_cast<std::uint8_t>(square),
                                    static_cast<std::uint8_t>(length)});
            // In blocks of four steps: a fixed-size copy is a single move.
            constexpr int kBlock = 4;
            Step* const to = stack_.steps.Room(static_cast<std::size_t>(length) + kBlock);
            for (int i = 0; i < length; i += kBlock) {
                std::memcpy(to + i, path_.data() + i, sizeof(Step) * kBlock);
            }
            stack_.steps.Resize(stack_.steps.size() + static_cast<std::size_t>(length));
        } else {
            tally_.Add(length);
        }
    }

    // Longest first, equal lengths in the order generated; then, with maximal capture, only the
    // longest. Returns how many remain.
    std::size_t SortCaptures(std::size_t begin) {
        auto& moves = stack_.moves;
        Move* const first = moves.begin() + begin;
        const auto longer = [](const Move& a, const Move& b) { return a.length > b.length; };
        if (rules_.captureMandatoryMaxMen) {
            const std::uint8_t longest = std::max_element(first, moves.end(), [](auto& a, auto& b) {
                                             return a.length < b.length;
                                         })->length;
            const Move* kept = std::remove_if(
                first, moves.end(), [longest](const Move& m) { return m.length != longest; });
            moves.Resize(static_cast<std::size_t>(kept - moves.begin()));
        } else if (!std::is_sorted(first, moves.end(), longer)) {
            // Stable: by falling length, each length in the order generated (a counting sort).
            auto& sorting = stack_.sorting;
            sorting.Assign(first, moves.end());
            std::array<std::size_t, 65> place{};
            for (const Move& m : sorting) {
                ++place[m.length];
            }
            std::size_t at = 0;
            for (std::size_t length = place.size(); length-- > 0;) {
                const std::size_t count = place[length];
                place[length] = at;
                at += count;
            }
            for (const Move& m : sorting) {
                first[place[m.length]++] = m;
            }
        }
        return moves.size() - begin;
    }

    std::uint64_t QuietMoves() {
        if constexpr (kList) {
            return ListQuietMoves();
        } else {
            return CountQuietMoves();
        }
    }

    // Board order; a flying king's slides by distance, the four directions interleaved.
    std::uint64_t ListQuietMoves() {
        const bool flying = Flying();
        const Bits men = own_ & ~ownKings_;
        const Bits steppingKings = flying ? 0 : ownKings_;
        const Bits free = free_;
        // The cells reached by the single steps in each direction; every piece that has one.
        Bits reached[kDirectionCount];
        Bits movers = flying ? ownKings_ : 0;
        ForEachDirection([&](auto d) {
            reached[d] = G::Shift((IsForward(red_, d) ? men : 0) | steppingKings, d) & free;
            movers |= G::Shift(reached[d], Opposite(d));
        });
        // At most 4 steps per piece, or a flying king's slides along its diagonals.
        Move* const begin = stack_.moves.Room(kMostQuietMoves);
        Move* out = begin;
        while (movers != 0) {
            const int square = PopSquare(movers);
            const Bits from = Bit(square);
            if (flying && (ownKings_ & from) != 0) {
                out = Slides(square, out);
                continue;
            }
            ForEachDirection([&](auto d) {
                const Bits to = G::Shift(from, d) & reached[d];
                if (to != 0) {
                    *out++ = {0, 0, static_cast<std::uint8_t>(square),
                              static_cast<std::uint8_t>(std::countr_zero(to)), 1};
                }
            });
        }
        stack_.moves.Resize(stack_.moves.size() + static_cast<std::size_t>(out - begin));
        return static_cast<std::uint64_t>(out - begin);
    }

    Move* Slides(int square, Move* out) const {
        Bits runs[kDirectionCount];
        ForEachDirection([&](auto d) { runs[d] = G::Run(d, square, free_); });
        while ((runs[0] | runs[1] | runs[2] | runs[3]) != 0) {
            ForEachDirection([&](auto d) {
                if (runs[d] != 0) {
                    const int to = G::Nearest(d, runs[d]);
                    runs[d] &= ~Bit(to);
                    *out++ = {0, 0, static_cast<std::uint8_t>(square),
                              static_cast<std::uint8_t>(to), 1};
                }
            });
        }
        return out;
    }

    std::uint64_t CountQuietMoves() const {
        const Bits men = own_ & ~ownKings_;
        std::uint64_t count = 0;
        ForEachDirection([&](auto d) {
            const Bits steppers = (IsForward(red_, d) ? men : 0) | (Flying() ? 0 : ownKings_);
            count += static_cast<std::uint64_t>(std::popcount(G::Shift(steppers, d) & free_));
            if (Flying()) {
                // Rays of kings in one direction never overlap: each stops at the next piece.
                Bits reach = 0;
                for (Bits open = G::Shift(ownKings_, d) & free_; open != 0;
                     open = G::Shift(open, d) & free_) {
                    reach |= open;
                }
                count += static_cast<std::uint64_t>(std::popcount(reach));
            }
        });
        return count;
    }

    const RuleSet rules_;
    MoveStack& stack_;
    const bool red_;
    const Bits own_;
    const Bits opp_;
    const Bits ownKings_;
    const Bits free_;
    // The sequence being expanded.
    std::uint8_t origin_ = 0;
    bool moverKing_ = false;
    // A sequence takes at most one piece per square.
    // Written before read; room for a sequence that takes a piece from every square, and for the
    // last block of Emit's copy.
    std::array<Step, 64 + 4> path_;
    Tally tally_;
};

}  // namespace

template <int N>
std::size_t Generate(const Board& board, bool red, const RuleSet& rules, MoveStack& stack) {
    return static_cast<std::size_t>(Generator<N, true>(board, red, rules, stack).Run());
}

template <int N>
std::uint64_t CountMoves(const Board& board, bool red, const RuleSet& rules, MoveStack& stack) {
    return Generator<N, false>(board, red, rules, stack).Run();
}

template <int N>
bool HasLegalMove(const Board& board, bool red, const RuleSet& rules) {
    // Without a free step every neighbour of a king is taken, so its captures, flying or not,
    // are those of the piece next to it.
    if (HasFreeStep<N>(board, red)) {
        return true;
    }
    using G = Geometry<N>;
    const Bits own = red ? board.red : board.black;
    const Bits opp = red ? board.black : board.red;
    const Bits free = G::kBoard & ~(board.red | board.black);
    const Bits kings = own & board.kings;
    bool capture = false;
    ForEachDirection([&](auto d) {
        const Bits capturers =
            (rules.captureBackward || IsForward(red, d)) ? own : kings;  // men, and kings always
        capture = capture || (G::Shift(G::Shift(capturers, d) & opp, d) & free) != 0;
    });
    return capture;
}

#define DRAUGHTS_BITBOARD_SIZE(N)                                                         \
    template std::size_t Generate<N>(const Board&, bool, const RuleSet&, MoveStack&);     \
    template std::uint64_t CountMoves<N>(const Board&, bool, const RuleSet&, MoveStack&); \
    template bool HasLegalMove<N>(const Board&, bool, const RuleSet&);
DRAUGHTS_BITBOARD_SIZE(6)
DRAUGHTS_BITBOARD_SIZE(8)
DRAUGHTS_BITBOARD_SIZE(10)
#undef DRAUGHTS_BITBOARD_SIZE

}  // namespace draughts::bitboard
