/*
 * Carries positions from the grid to the bit layout and moves back again. A position is read cell
 * by cell into a Board, or refused as a whole if a single cell does not fit. LegalMoves lets the
 * generator push compact moves on a per-thread stack, expands them into coordinates, and then cuts
 * the stack back to where it stood.
 */
#include "rules/BitboardLogic.h"

#include "rules/MoveGenerator.h"

namespace draughts::bitboard {
namespace {

template <int N>
std::optional<Board> Read(const movegen::BoardView& view) {
    using G = Geometry<N>;
    Board board;
    // Column by column, the order of the grid in memory.
    for (int x = 0; x < N; ++x) {
        for (int y = 0; y < N; ++y) {
            // Unsigned, so a negative cell value would turn into a huge one and fail the same role
            // > 4 test.
            const auto role = static_cast<std::uint32_t>(view.Get(x, y));
            if (role == 0) {
                continue;
            }
            if (role > 4 || (x + y) % 2 != 0) {
                return std::nullopt;  // an unknown value, or a piece on an unplayable cell
            }
            const Bits bit = Bit(G::Square(x, y));
            const bool red = role == static_cast<std::uint32_t>(Role::RED) ||
                             role == static_cast<std::uint32_t>(Role::KING_RED);
            (red ? board.red : board.black) |= bit;
            // Relies on both king roles being numbered from KING_BLACK up, above the men.
            board.kings |= role >= static_cast<std::uint32_t>(Role::KING_BLACK) ? bit : 0;
        }
    }
    return board;
}

template <int N>
MoveSequence Sequence(const MoveStack& stack, const Move& move) {
    using G = Geometry<N>;
    MoveSequence sequence;
    if (!move.IsCapture()) {
        sequence.emplace_back(G::X(move.from), G::Y(move.from), G::X(move.to), G::Y(move.to));
        return sequence;
    }
    sequence.reserve(move.length);
    // A step holds only the taken square and the landing, so each start is the previous landing.
    // On 8 x 8, from 0 with steps (5, 10) and (15, 20) gives (0,0) over (1,1) to (2,2), then over
    // (3,3) to (4,4).
    int from = move.from;
    const Step* steps = stack.StepsOf(move);
    for (int i = 0; i < move.length; ++i) {
        const Step& step = steps[i];
        sequence.emplace_back(G::X(from), G::Y(from), G::X(step.killed), G::Y(step.killed),
                              G::X(step.to), G::Y(step.to));
        from = step.to;
    }
    return sequence;
}

// A stack for the calls of one thread that do not keep their lists.
MoveStack& ThreadMoveStack() {
    thread_local MoveStack stack;
    return stack;
}

}  // namespace

std::optional<Board> BoardOf(const CheckersLogic& logic) {
    const int size = logic.boardSize;
    if (size != 6 && size != 8 && size != 10) {
        return std::nullopt;
    }
    const movegen::BoardView view = movegen::ReadView(logic);
    std::optional<Board> board;
    WithSize(size, [&](auto n) { board = Read<decltype(n)::value>(view); });
    return board;
}

MoveSequence SequenceOf(int size, const MoveStack& stack, const Move& move) {
    MoveSequence sequence;
    WithSize(size, [&](auto n) { sequence = Sequence<decltype(n)::value>(stack, move); });
    return sequence;
}

template <int N>
LegalMoveList LegalMoves(const Board& board, bool red, const RuleSet& rules) {
    MoveStack& stack = ThreadMoveStack();
    const MoveStack::Mark mark = stack.Top();
    const std::size_t count = Generate<N>(board, red, rules, stack);
    LegalMoveList result;
    // With no legal move the result stays disengaged rather than holding an empty list.
    if (count > 0) {
        result.emplace();
        result->reserve(count);
        for (std::size_t i = mark.moves; i < stack.moves.size(); ++i) {
            result->push_back(Sequence<N>(stack, stack.moves[i]));
        }
    }
    // Must follow the loop, because Sequence still reads the capture steps from the stack.
    stack.CutBack(mark);
    return result;
}

// The template body is visible only here, so each size callers use needs its instantiation.
template LegalMoveList LegalMoves<6>(const Board&, bool, const RuleSet&);
template LegalMoveList LegalMoves<8>(const Board&, bool, const RuleSet&);
template LegalMoveList LegalMoves<10>(const Board&, bool, const RuleSet&);

}  // namespace draughts::bitboard
