#include "rules/MoveGenerator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace draughts::movegen {
namespace {

// The fixed order in which directions are tried.
constexpr std::int32_t kDx[4] = {+1, -1, +1, -1};
// Paired with kDx by index: (+1,+1), (-1,+1), (+1,-1), (-1,-1). The pairing fixes the order of
// generation and so the order of sequences of equal length.
constexpr std::int32_t kDy[4] = {+1, +1, -1, -1};

// What a captured piece leaves on the scratch board until its sequence ends: a cell that is
// occupied, so that no later step passes over it or lands on it, and that belongs to neither side,
// so that it is never taken again. Outside the enumeration, it never reaches a CheckersLogic.
constexpr Role kTakenPiece = static_cast<Role>(-1);

// Anything but RED gives KING_BLACK, so the public entry points that take a whole side test it
// with IsSide first.
constexpr Role KingOf(Role player) {
    return player == Role::RED ? Role::KING_RED : Role::KING_BLACK;
}

[[gnu::always_inline]] inline bool IsOccupied(const BoardView& board, std::int32_t x,
                                              std::int32_t y) {
    return board.Inside(x, y) && board.Get(x, y) != Role::NONE;
}

// Non-capturing step or slide test; does not look at the cells in between.
[[gnu::always_inline]] inline bool CanMove(const BoardView& board, Role player, std::int32_t fromX,
                                           std::int32_t fromY, std::int32_t toX, std::int32_t toY) {
    if (!board.Inside(toX, toY) || board.Get(toX, toY) != Role::NONE) {
        return false;
    }
    // Direction binds men only: a RED man may not lower y and a BLACK man may not raise it, while
    // a king's role differs from both and passes.
    const Role p = board.Get(fromX, fromY);
    if (player == Role::RED) {
        return p != Role::RED || toY >= fromY;
    }
    return p != Role::BLACK || toY <= fromY;
}

// Capture test over [midX, midY] onto [toX, toY]; the middle cell is inside whenever the
// landing cell is.
[[gnu::always_inline]] inline bool CanJump(const BoardView& board, const RuleSet& rules,
                                           Role player, std::int32_t fromX, std::int32_t fromY,
                                           std::int32_t midX, std::int32_t midY, std::int32_t toX,
                                           std::int32_t toY) {
    if (!board.Inside(toX, toY) || board.Get(toX, toY) != Role::NONE) {
        return false;
    }
    const Role p = board.Get(fromX, fromY);
    const Role m = board.Get(midX, midY);
    if (player == Role::RED) {
        if (!rules.captureBackward && toY < fromY && p == Role::RED) {
            return false;
        }
        return m == Role::BLACK || m == Role::KING_BLACK;
    }
    if (!rules.captureBackward && toY > fromY && p == Role::BLACK) {
        return false;
    }
    return m == Role::RED || m == Role::KING_RED;
}

void GetKingJumpsInDirection(const BoardView& board, const RuleSet& rules, Role player,
                             std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy,
                             std::vector<CheckersMove>& moves) {
    const Role king = KingOf(player);
    const std::int32_t size = board.Size();
    for (std::int32_t i = 1; i < size; ++i) {
        const std::int32_t cx = x + i * dx;
        const std::int32_t cy = y + i * dy;
        if (!board.Inside(cx, cy)) {
            return;  // every further cell of the diagonal is outside too
        }
        if (!IsOccupied(board, cx, cy)) {
            continue;
        }
        const Role c = board.Get(cx, cy);
        if (c == player || c == king) {
            return;
        }
        for (std::int32_t j = i + 1; j < size; ++j) {
            const std::int32_t lx = x + j * dx;
            const std::int32_t ly = y + j * dy;
            if (!CanJump(board, rules, player, x, y, cx, cy, lx, ly)) {
                return;
            }
            moves.emplace_back(x, y, cx, cy, lx, ly);
            if (rules.flyingKingStopAfterCapture) {
                return;
            }
        }
        return;
    }
}

std::int32_t Sign(std::int64_t value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

void GetKingJumps(const BoardView& board, const RuleSet& rules, Role player, std::int32_t x,
                  std::int32_t y, std::vector<CheckersMove>& moves, const CheckersMove* lastMove) {
    std::int32_t backX = 0;
    std::int32_t backY = 0;
    if (lastMove != nullptr) {
        backX = -Sign(std::int64_t{lastMove->to.x} - lastMove->from.x);
        backY = -Sign(std::int64_t{lastMove->to.y} - lastMove->from.y);
    }
    for (int d = 0; d < 4; ++d) {
        if (lastMove != nullptr && kDx[d] == backX && kDy[d] == backY) {
            continue;
        }
        GetKingJumpsInDirection(board, rules, player, x, y, kDx[d], kDy[d], moves);
    }
}

// What one step changed, so that it can be taken back exactly.
struct StepUndo {
    Role to;
    Role from;
    Role killed;
};

// One step on a scratch board (no counters): to <- from, from <- NONE, and the captured piece
// stays in place as kTakenPiece.
StepUndo Apply(BoardView& board, const CheckersMove& step) {
    if (!board.Inside(step.from.x, step.from.y) || !board.Inside(step.to.x, step.to.y) ||
        (step.IsJump() && !board.Inside(step.killedPieces.x, step.killedPieces.y))) {
        throw std::out_of_range("capture step outside the board");
    }
    StepUndo undo{board.Get(step.to.x, step.to.y), Role::NONE, Role::NONE};
    board.Put(step.to.x, step.to.y, board.Get(step.from.x, step.from.y));
    undo.from = board.Get(step.from.x, step.from.y);
    board.Put(step.from.x, step.from.y, Role::NONE);
    if (step.IsJump()) {
        undo.killed = board.Get(step.killedPieces.x, step.killedPieces.y);
        board.Put(step.killedPieces.x, step.killedPieces.y, kTakenPiece);
    }
    return undo;
}

// Writes the cells in the reverse order of Apply, so that when two of them coincide the oldest
// content is written last and stays.
void Revert(BoardView& board, const CheckersMove& step, const StepUndo& undo) {
    if (step.IsJump()) {
        board.Put(step.killedPieces.x, step.killedPieces.y, undo.killed);
    }
    board.Put(step.from.x, step.from.y, undo.from);
    board.Put(step.to.x, step.to.y, undo.to);
}

// The depth-first expansion. `stack` holds the further steps of every open level back to back.
class Expander {
public:
    Expander(BoardView board, const RuleSet& rules, std::vector<CheckersMove>& path,
             std::vector<CheckersMove>& stack, SequenceBuffer& out)
        : board_(board), rules_(rules), path_(path), stack_(stack), out_(out) {}

    // `lastJump` has been played on the board and is the last step of the path.
    void Continue(const CheckersMove& lastJump) {
        const Role p = board_.Get(lastJump.to.x, lastJump.to.y);
        const Role side = p == Role::KING_RED ? Role::RED : p == Role::KING_BLACK ? Role::BLACK : p;
        const std::size_t begin = stack_.size();
        GetJumps(board_, rules_, side, lastJump.to.x, lastJump.to.y, stack_, &lastJump);
        const std::size_t end = stack_.size();
        if (begin == end) {
            Emit();
            return;
        }
        for (std::size_t i = begin; i < end; ++i) {
            const CheckersMove further = stack_[i];
            const StepUndo undo = Apply(board_, further);
            path_.push_back(further);
            Continue(further);
            path_.pop_back();
            Revert(board_, further, undo);
        }
        stack_.resize(begin);
    }

    // Board and path are back as they were on return, so every first step is expanded from the
    // same position.
    void Start(const CheckersMove& first) {
        const StepUndo undo = Apply(board_, first);
        path_.push_back(first);
        Continue(first);
        path_.pop_back();
        Revert(board_, first, undo);
    }

private:
    void Emit() {
        // The offset has to be taken before the steps are appended, as it is the index of the
        // first of them.
        out_.spans.push_back({static_cast<std::uint32_t>(out_.steps.size()),
                              static_cast<std::uint32_t>(path_.size())});
        out_.steps.insert(out_.steps.end(), path_.begin(), path_.end());
    }

    BoardView board_;
    const RuleSet& rules_;
    std::vector<CheckersMove>& path_;
    std::vector<CheckersMove>& stack_;
    SequenceBuffer& out_;
};

// Buffers reused by the calls of one thread; nothing in them survives from one call to the next.
struct Scratch {
    std::vector<CheckersMove> working;
    std::vector<CheckersMove> path;
    std::vector<CheckersMove> stack;
    std::vector<CheckersMove> quiet;
    SequenceBuffer sequences;
    std::vector<std::uint32_t> order;
    CheckersLogic::RoleGrid grid;
};

// One set of buffers for each thread, so calls in different threads do not meet, and the capacity
// grown by one call serves the next.
Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// The first capturing steps of `player`, board scanned row by row from row 0, columns from 0.
void CollectFirstJumps(const BoardView& board, const RuleSet& rules, Role player,
                       std::vector<CheckersMove>& working) {
    const Role king = KingOf(player);
    const std::int32_t size = board.Size();
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            const Role p = board.Get(x, y);
            if (p == player || p == king) {  // GetJumps adds nothing for any other cell
                GetJumps(board, rules, player, x, y, working, nullptr);
            }
        }
    }
}

// King capture priority: the steps of `player`'s kings, last to first, when there is any.
void ApplyKingPriority(const BoardView& board, Role player, std::vector<CheckersMove>& working) {
    const Role king = KingOf(player);
    const auto byKing = [&board, king](const CheckersMove& step) {
        return board.Get(step.from.x, step.from.y) == king;
    };
    // Without a capture by a king the list stays as it is, men's captures included.
    if (std::none_of(working.begin(), working.end(), byKing)) {
        return;
    }
    // remove_if keeps the order of what stays.
    working.erase(std::remove_if(working.begin(), working.end(),
                                 [&byKing](const CheckersMove& step) { return !byKing(step); }),
                  working.end());
    // Steps in the order man A, king B, king C end up as C, B. The reversal carries over to
    // sequences of equal length, because the later sort keeps their order.
    std::reverse(working.begin(), working.end());
}

// Non-capturing moves in board order; `emit(from, to)` returns false to stop the scan early.
template <typename Emit>
bool ForEachQuietMove(const BoardView& board, const RuleSet& rules, Role player, Emit&& emit) {
    const Role king = KingOf(player);
    const std::int32_t size = board.Size();
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            const Role p = board.Get(x, y);
            if (p == king && rules.flyingKing) {
                bool blocked[4] = {false, false, false, false};
                for (std::int32_t k = 1; k < size; ++k) {
                    for (int d = 0; d < 4; ++d) {
                        if (blocked[d]) {
                            continue;
                        }
                        const std::int32_t tx = x + k * kDx[d];
                        const std::int32_t ty = y + k * kDy[d];
                        if (!CanMove(board, player, x, y, tx, ty)) {
                            blocked[d] = true;
                            continue;
                        }
                        if (!emit(x, y, tx, ty)) {
                            return false;
                        }
                    }
                    if (blocked[0] && blocked[1] && blocked[2] && blocked[3]) {
                        break;
                    }
                }
            } else if (p == player || p == king) {
                for (int d = 0; d < 4; ++d) {
                    const std::int32_t tx = x + kDx[d];
                    const std::int32_t ty = y + kDy[d];
                    if (CanMove(board, player, x, y, tx, ty) && !emit(x, y, tx, ty)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

// Up to this many sequences are sorted by insertion, more by std::stable_sort. Both are stable, so
// the limit affects speed and not the order.
constexpr std::size_t kInsertionSortLimit = 64;

bool IsSide(Role player) {
    return player == Role::RED || player == Role::BLACK;
}

}  // namespace

BoardView ReadView(const CheckersLogic& logic) {
    const auto& grid = logic.Board;
    // The view works on a raw pointer to the cells, so the size is checked here once, before any
    // loop runs up to boardSize.
    if (logic.boardSize > grid.Width() || logic.boardSize > grid.Height()) {
        throw std::out_of_range("boardSize " + std::to_string(logic.boardSize) +
                                " exceeds the grid");
    }
    // Read-only users take the view by const reference; the cells are never written through it.
    return BoardView(const_cast<Role*>(grid.Data()), logic.boardSize, grid.Height());
}

// The view refers to the grid's own cells, so the grid must outlive it and keep its storage, and
// what is written through the view changes the grid.
BoardView WriteView(CheckersLogic::RoleGrid& grid, std::int32_t boardSize) {
    if (boardSize > grid.Width() || boardSize > grid.Height()) {
        throw std::out_of_range("boardSize " + std::to_string(boardSize) + " exceeds the grid");
    }
    return BoardView(grid.Data(), boardSize, grid.Height());
}

void GetJumps(const BoardView& board, const RuleSet& rules, Role player, std::int32_t x,
              std::int32_t y, std::vector<CheckersMove>& moves, const CheckersMove* lastMove) {
    const Role king = KingOf(player);
    const Role p = board.Get(x, y);
    if (p == king && rules.flyingKing) {
        GetKingJumps(board, rules, player, x, y, moves, lastMove);
        return;
    }
    if (p != king && p != player) {
        return;
    }
    for (int d = 0; d < 4; ++d) {
        const std::int32_t mx = x + kDx[d];
        const std::int32_t my = y + kDy[d];
        const std::int32_t tx = x + 2 * kDx[d];
        const std::int32_t ty = y + 2 * kDy[d];
        if (CanJump(board, rules, player, x, y, mx, my, tx, ty)) {
            moves.emplace_back(x, y, mx, my, tx, ty);
        }
    }
}

void ExpandSequences(BoardView board, const RuleSet& rules, const CheckersMove* firstSteps,
                     std::size_t count, SequenceBuffer& out) {
    std::vector<CheckersMove> path;
    std::vector<CheckersMove> stack;
    Expander expander(board, rules, path, stack, out);
    for (std::size_t i = 0; i < count; ++i) {
        expander.Start(firstSteps[i]);
    }
}

void ExpandFrom(BoardView board, const RuleSet& rules, std::vector<CheckersMove>& path,
                const CheckersMove& lastJump, SequenceBuffer& out) {
    // The pieces `path` has taken stand on their cells again until the sequence ends.
    struct Lifted {
        Position cell;
        Role role;
    };
    std::vector<Lifted> lifted;
    for (const CheckersMove& step : path) {
        const Position cell = step.killedPieces;
        if (step.IsJump() && board.Inside(cell.x, cell.y)) {
            lifted.push_back({cell, board.Get(cell.x, cell.y)});
            board.Put(cell.x, cell.y, kTakenPiece);
        }
    }
    std::vector<CheckersMove> stack;
    Expander expander(board, rules, path, stack, out);
    expander.Continue(lastJump);
    for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) {
        board.Put(it->cell.x, it->cell.y, it->role);
    }
}

LegalMoveList GetLegalMoves(const CheckersLogic& logic, Role player) {
    if (!IsSide(player)) {
        return std::nullopt;
    }
    const BoardView board = ReadView(logic);
    const RuleSet rules = logic.rules;
    Scratch& scratch = ThreadScratch();
    scratch.working.clear();
    scratch.sequences.Clear();
    scratch.order.clear();

    CollectFirstJumps(board, rules, player, scratch.working);
    if (rules.kingCapturePriority && !rules.captureMandatory) {
        ApplyKingPriority(board, player, scratch.working);
    }

    std::size_t keep = 0;
    if (!scratch.working.empty()) {
        scratch.grid = logic.Board;
        scratch.path.clear();
        scratch.stack.clear();
        Expander expander(WriteView(scratch.grid, logic.boardSize), rules, scratch.path,
                          scratch.stack, scratch.sequences);
        for (const CheckersMove& first : scratch.working) {
            expander.Start(first);
        }

        // Longest first, equal lengths in generation order; then the maximal-capture filter.
        const auto& spans = scratch.sequences.spans;
        auto& order = scratch.order;
        order.resize(spans.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        const auto longer = [&spans](std::uint32_t a, std::uint32_t b) {
            return spans[a].length > spans[b].length;
        };
        if (order.size() <= kInsertionSortLimit) {
            // Stable, and without the temporary buffer of std::stable_sort.
            for (std::size_t i = 1; i < order.size(); ++i) {
                const std::uint32_t item = order[i];
                std::size_t j = i;
                for (; j > 0 && longer(item, order[j - 1]); --j) {
                    order[j] = order[j - 1];
                }
                order[j] = item;
            }
        } else {
            std::stable_sort(order.begin(), order.end(), longer);
        }
        keep = order.size();
        if (rules.captureMandatoryMaxMen) {
            const std::uint32_t longest = spans[order.front()].length;
            keep = 1;
            while (keep < order.size() && spans[order[keep]].length == longest) {
                ++keep;
            }
        }
    }

    auto& quiet = scratch.quiet;
    quiet.clear();
    if (keep == 0 || !rules.captureMandatory) {
        ForEachQuietMove(
            board, rules, player,
            [&quiet](std::int32_t fx, std::int32_t fy, std::int32_t tx, std::int32_t ty) {
                quiet.emplace_back(fx, fy, tx, ty);
                return true;
            });
    }
    if (keep == 0 && quiet.empty()) {
        return std::nullopt;
    }

    std::vector<MoveSequence> result;
    result.reserve(keep + quiet.size());
    const auto& steps = scratch.sequences.steps;
    for (std::size_t i = 0; i < keep; ++i) {
        const auto& span = scratch.sequences.spans[scratch.order[i]];
        result.emplace_back(steps.begin() + span.begin, steps.begin() + span.begin + span.length);
    }
    for (const CheckersMove& step : quiet) {
        result.emplace_back(1, step);
    }
    return result;
}

bool HasLegalMove(const CheckersLogic& logic, Role player) {
    if (!IsSide(player)) {
        return false;
    }
    const BoardView board = ReadView(logic);
    const RuleSet rules = logic.rules;
    // GetLegalMoves lists something exactly when a piece of `player` has a first capturing step
    // or a non-capturing move: every first step expands into at least one sequence, neither king
    // priority nor the maximal-capture filter empties a non-empty list, and the non-capturing
    // moves are listed whenever no capture is. So the first piece with either answers, and the
    // cheap step test goes first. A flying king's slides begin with the step to a neighbour, so
    // the four neighbours decide for every piece.
    const Role king = KingOf(player);
    std::vector<CheckersMove>& jumps = ThreadScratch().working;
    const std::int32_t size = board.Size();
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            const Role p = board.Get(x, y);
            if (p != player && p != king) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                if (CanMove(board, player, x, y, x + kDx[d], y + kDy[d])) {
                    return true;
                }
            }
            jumps.clear();
            GetJumps(board, rules, player, x, y, jumps, nullptr);
            if (!jumps.empty()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace draughts::movegen
