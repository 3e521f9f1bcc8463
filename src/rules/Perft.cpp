/*
 * Counts move paths by depth-first recursion, on the bit boards where the position fits them and
 * otherwise through the logic's own operations. The bit version passes each new board down by
 * value and shares one move stack; the other plays and undoes moves on the caller's logic.
 */
#include "rules/Perft.h"

#include "rules/Generators.h"

namespace draughts {
namespace {

template <int N>
std::uint64_t PerftOn(const bitboard::Board& board, bool red, const RuleSet& rules, int depth,
                      PerftCounting counting, bitboard::MoveStack& stack) {
    if (depth == 1 && counting == PerftCounting::Bulk) {
        return bitboard::CountMoves<N>(board, red, rules, stack);
    }
    const bitboard::MoveStack::Mark mark = stack.Top();
    const std::size_t count = bitboard::Generate<N>(board, red, rules, stack);
    std::uint64_t leaves = 0;
    if (depth == 1) {
        leaves = count;
    } else {
        // Deeper calls push above this ply's moves and cut back to their own mark, so these
        // indices stay valid throughout the loop.
        for (std::size_t i = mark.moves; i < mark.moves + count; ++i) {
            const bitboard::Move move = stack.moves[i];
            leaves += PerftOn<N>(bitboard::Play<N>(board, red, move), !red, rules, depth - 1,
                                 counting, stack);
        }
    }
    stack.CutBack(mark);
    return leaves;
}

// For the positions the bit layout does not hold: through the public operations.
std::uint64_t PerftOnGrid(CheckersLogic& logic, Role player, int depth) {
    const auto moves = logic.GetLegalMoves(player);
    // A side with no moves before the last ply adds no path.
    if (!moves) {
        return 0;
    }
    if (depth == 1) {
        return moves->size();
    }
    std::uint64_t leaves = 0;
    for (const MoveSequence& sequence : *moves) {
        logic.MakeMoveSeq(sequence);
        leaves += PerftOnGrid(logic, Opponent(player), depth - 1);
        // Restores the position before the next sequence, which was listed for it.
        logic.Undo(1);
    }
    return leaves;
}

}  // namespace

std::uint64_t Perft(CheckersLogic& logic, Role player, int depth, PerftCounting counting) {
    // Keeps both recursions from starting below depth 1, where they stop.
    if (depth <= 0) {
        return 1;
    }
    if (player != Role::RED && player != Role::BLACK) {
        return 0;
    }
    return WithGenerator(
        logic,
        [&](const bitboard::Board& board, auto size) {
            bitboard::MoveStack stack;
            return PerftOn<decltype(size)::value>(board, player == Role::RED, logic.rules, depth,
                                                  counting, stack);
        },
        [&] { return PerftOnGrid(logic, player, depth); });
}

}  // namespace draughts
