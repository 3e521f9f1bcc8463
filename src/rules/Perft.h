#pragma once

#include <cstdint>

#include "rules/CheckersLogic.h"

namespace draughts {

// The number of move paths of `depth` plies from the position of `logic` with `player` to move,
// each ply one whole sequence of GetLegalMoves, played with MakeMoveSeq and taken back with
// Undo(1). `logic` is as it was on return. Depth 0 counts the position itself.
std::uint64_t Perft(CheckersLogic& logic, Role player, int depth);

}  // namespace draughts
