#include "rules/Perft.h"

namespace draughts {

std::uint64_t Perft(CheckersLogic& logic, Role player, int depth) {
    if (depth <= 0) {
        return 1;
    }
    const auto moves = logic.GetLegalMoves(player);
    if (!moves) {
        return 0;
    }
    if (depth == 1) {
        return moves->size();
    }
    std::uint64_t leaves = 0;
    const Role next = Opponent(player);
    for (const MoveSequence& sequence : *moves) {
        logic.MakeMoveSeq(sequence);
        leaves += Perft(logic, next, depth - 1);
        logic.Undo(1);
    }
    return leaves;
}

}  // namespace draughts
