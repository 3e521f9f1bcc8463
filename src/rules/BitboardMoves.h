#pragma once

// Move generation on the bit layout of Bitboard.h: exactly the sequences of
// CheckersLogic::GetLegalMoves, in exactly its order (duplicate capture routes included), as
// compact values in a reusable stack, with no allocation once the stack has grown.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "rules/Bitboard.h"
#include "rules/RuleSet.h"

namespace draughts::bitboard {

// One capturing step of a sequence: the square of the piece taken and the landing square.
struct Step {
    std::uint8_t killed;
    std::uint8_t to;
};

// One legal sequence. A non-capturing move has length 1 and no captures; a capture sequence has
// `length` steps, stored from MoveStack::steps[path] on, and `captured` holds their pieces.
struct Move {
    Bits captured = 0;
    std::uint32_t path = 0;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t length = 0;

    bool IsCapture() const { return captured != 0; }
};

// The first capturing step of a piece, before the sequence is expanded.
struct FirstStep {
    std::uint8_t from;
    std::uint8_t killed;
    std::uint8_t to;
    std::uint8_t direction;
};

// Move lists of nested positions, stacked: a generation appends the moves of one position at the
// top, and the caller cuts the stack back to its mark when done with them.
class MoveStack {
public:
    struct Mark {
        std::size_t moves;
        std::size_t steps;
    };

    MoveStack() {
        moves.reserve(1024);
        steps.reserve(4096);
    }

    Mark Top() const { return {moves.size(), steps.size()}; }
    void CutBack(const Mark& mark) {
        moves.resize(mark.moves);
        steps.resize(mark.steps);
    }

    const Step* StepsOf(const Move& move) const { return steps.data() + move.path; }

    std::vector<Move> moves;
    std::vector<Step> steps;
    // Scratch of one generation: its first steps, and room for sorting its captures.
    std::vector<FirstStep> firstSteps;
    std::vector<Move> sorting;
};

// Appends the legal sequences of RED (`red`) or BLACK on `board` under `rules` to `stack`, in the
// order of GetLegalMoves, and returns how many there are (0 where GetLegalMoves gives none).
template <int N>
std::size_t Generate(const Board& board, bool red, const RuleSet& rules, MoveStack& stack);

// How many sequences Generate would append, counted without listing them. `stack` lends its
// scratch and is left as it was.
template <int N>
std::uint64_t CountMoves(const Board& board, bool red, const RuleSet& rules, MoveStack& stack);

// Whether Generate would list anything.
template <int N>
bool HasLegalMove(const Board& board, bool red, const RuleSet& rules);

// Whether some piece can step to an empty neighbouring cell: a man forward, a king in any
// direction. Such a side always has a legal move.
template <int N>
bool HasFreeStep(const Board& board, bool red) {
    using G = Geometry<N>;
    const Bits own = red ? board.red : board.black;
    const Bits free = G::kBoard & ~(board.red | board.black);
    const Bits kings = own & board.kings;
    for (int d = 0; d < kDirectionCount; ++d) {
        if (G::Shift(IsForward(red, d) ? own : kings, d) & free) {
            return true;
        }
    }
    return false;
}

// The position after `move` of RED (`red`) or BLACK, as MakeMoveSeq leaves it: the piece moved,
// the captured pieces gone, and a man that ends on its crowning row crowned.
template <int N>
Board Play(const Board& board, bool red, const Move& move) {
    const Bits from = Bit(move.from);
    const Bits to = Bit(move.to);
    Bits own = red ? board.red : board.black;
    Bits opp = red ? board.black : board.red;
    own = (own & ~from) | to;
    opp &= ~move.captured;
    Bits kings = board.kings & ~move.captured;
    if (kings & from) {
        kings = (kings & ~from) | to;
    } else if (to & Geometry<N>::CrownRow(red)) {
        kings |= to;
    }
    return red ? Board{own, opp, kings} : Board{opp, own, kings};
}

// Calls f with std::integral_constant<int, N> for a board size of 6, 8 or 10 and returns true;
// returns false without calling it for any other size.
template <typename F>
bool WithSize(int size, F&& f) {
    switch (size) {
        case 6:
            f(std::integral_constant<int, 6>{});
            return true;
        case 8:
            f(std::integral_constant<int, 8>{});
            return true;
        case 10:
            f(std::integral_constant<int, 10>{});
            return true;
        default:
            return false;
    }
}

}  // namespace draughts::bitboard
