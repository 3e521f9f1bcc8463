#pragma once

// Between CheckersLogic and the bit layout: what the public operations hand to the fast
// generator and how its compact sequences become CheckersMove lists again.

#include <optional>

#include "rules/BitboardMoves.h"
#include "rules/CheckersLogic.h"

namespace draughts::bitboard {

// The pieces of `logic` when the bit layout holds them exactly: boardSize 6, 8 or 10 and every
// cell of the board empty or a man or king standing on a playable cell. Empty otherwise (other
// sizes, pieces on unplayable cells, unknown cell values), and those positions keep to the grid
// generator. Fails with std::out_of_range, as generation does, when boardSize exceeds the grid.
std::optional<Board> BoardOf(const CheckersLogic& logic);

// The steps of `move` on a board of `size`, as GetLegalMoves lists them.
MoveSequence SequenceOf(int size, const MoveStack& stack, const Move& move);

// GetLegalMoves for RED (`red`) or BLACK on a board of size N.
template <int N>
LegalMoveList LegalMoves(const Board& board, bool red, const RuleSet& rules);

}  // namespace draughts::bitboard
