#pragma once

// The grid generator: it works on the cells of a CheckersLogic and serves every position, behind
// CheckersLogic::GetLegalMoves for those the bit layout does not hold (Generators.h), and behind
// GetJumps, GetJumpsSequenceAgent and the end-of-game test. Internal to the rules library: the
// observable results and their order are those of the public operations; how the work is done
// here (one scratch grid with make and unmake instead of a fresh copy per trial step, flat
// buffers reused between calls) is free to change.

#include <cstdint>
#include <vector>

#include "rules/CheckersLogic.h"
#include "rules/CheckersMove.h"

namespace draughts::movegen {

// The cells [0, size) x [0, size) of a grid whose dimensions are at least size. Reads and writes
// are unchecked: every caller tests Inside() first or uses cells it has already tested.
class BoardView {
public:
    BoardView(Role* cells, std::int32_t size, std::int32_t stride)
        : cells_(cells), size_(size), stride_(stride) {}

    std::int32_t Size() const { return size_; }
    bool Inside(std::int32_t x, std::int32_t y) const {
        return static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(size_) &&
               static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(size_);
    }
    Role Get(std::int32_t x, std::int32_t y) const { return cells_[Offset(x, y)]; }
    void Put(std::int32_t x, std::int32_t y, Role role) { cells_[Offset(x, y)] = role; }

private:
    std::size_t Offset(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(stride_) +
               static_cast<std::size_t>(y);
    }

    Role* cells_;
    std::int32_t size_;
    std::int32_t stride_;
};

// Complete capture sequences stored back to back.
struct SequenceBuffer {
    struct Span {
        std::uint32_t begin;
        std::uint32_t length;
    };
    std::vector<CheckersMove> steps;
    std::vector<Span> spans;

    void Clear() {
        steps.clear();
        spans.clear();
    }
};

// A view of the cells of `logic` that generation may read: fails with std::out_of_range when
// boardSize exceeds the grid (a caller changed one without the other), so that generation never
// reads outside it.
BoardView ReadView(const CheckersLogic& logic);
BoardView WriteView(CheckersLogic::RoleGrid& grid, std::int32_t boardSize);

// Appends every capturing step of the piece on [x, y] (which must be inside) if it belongs to
// `player`. `lastMove` may be null.
void GetJumps(const BoardView& board, const RuleSet& rules, Role player, std::int32_t x,
              std::int32_t y, std::vector<CheckersMove>& moves, const CheckersMove* lastMove);

// Expands `firstSteps` on `board` (restored on return) into complete sequences appended to
// `out`, depth-first. A captured piece stays on its cell until its sequence ends: no later step
// passes over it, lands on it or takes it again. Fails with std::out_of_range for a first step
// whose cells are outside.
void ExpandSequences(BoardView board, const RuleSet& rules, const CheckersMove* firstSteps,
                     std::size_t count, SequenceBuffer& out);

// The continuations of `path`, whose last step `lastJump` has already been played on `board`.
// The pieces `path` has taken count as still standing, taken, whether or not `board` holds them:
// no continuation passes over their cells, lands on them or takes them again. `board` is as it was
// on return.
void ExpandFrom(BoardView board, const RuleSet& rules, std::vector<CheckersMove>& path,
                const CheckersMove& lastJump, SequenceBuffer& out);

LegalMoveList GetLegalMoves(const CheckersLogic& logic, Role player);

// Whether GetLegalMoves(player) has at least one sequence, without building it.
bool HasLegalMove(const CheckersLogic& logic, Role player);

}  // namespace draughts::movegen
