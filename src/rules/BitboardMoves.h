#pragma once

// Move generation on the bit layout of Bitboard.h: exactly the sequences of
// CheckersLogic::GetLegalMoves, in exactly its order (duplicate capture routes included), as
// compact values in a reusable stack, with no allocation once the stack has grown.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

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

// A growable array of plain values that never shrinks its storage: once it has grown to what a
// search needs, pushing costs no allocation.
template <typename T>
class Buffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit Buffer(std::size_t capacity) { Grow(capacity); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data_.get(); }
    T* end() { return data_.get() + size_; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void push_back(const T& value) {
        if (size_ == capacity_) {
            Grow(2 * capacity_);
        }
        data_[size_++] = value;
    }
    // Room for `count` more values written through the pointer, then Resize.
    T* Room(std::size_t count) {
        if (size_ + count > capacity_) {
            Grow(std::max(2 * capacity_, size_ + count));
        }
        return data_.get() + size_;
    }
    // To a size within the storage.
    void Resize(std::size_t size) { size_ = size; }
    void Assign(const T* first, const T* last) {
        size_ = 0;
        const auto count = static_cast<std::size_t>(last - first);
        std::copy(first, last, Room(count));
        size_ = count;
    }

private:
    void Grow(std::size_t capacity) {
        auto grown = std::make_unique<T[]>(capacity);
        std::copy(data_.get(), data_.get() + size_, grown.get());
        data_ = std::move(grown);
        capacity_ = capacity;
    }

    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Move lists of nested positions, stacked: a generation appends the moves of one position at the
// top, and the caller cuts the stack back to its mark when done with them.
class MoveStack {
public:
    struct Mark {
        std::size_t moves;
        std::size_t steps;
    };

    Mark Top() const { return {moves.size(), steps.size()}; }
    void CutBack(const Mark& mark) {
        moves.Resize(mark.moves);
        steps.Resize(mark.steps);
    }

    const Step* StepsOf(const Move& move) const { return steps.begin() + move.path; }

    Buffer<Move> moves{1024};
    Buffer<Step> steps{4096};
    // Scratch of one generation: its first steps, and room for sorting its captures.
    Buffer<FirstStep> firstSteps{256};
    Buffer<Move> sorting{256};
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
    bool step = false;
    ForEachDirection(
        [&](auto d) { step = step || (G::Shift(IsForward(red, d) ? own : kings, d) & free) != 0; });
    return step;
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
