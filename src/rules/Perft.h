#pragma once

#include <cstdint>

#include "rules/CheckersLogic.h"

namespace draughts {

// How the last ply of a perft is counted.
enum class PerftCounting {
    // Every sequence of the last ply is listed, as GetLegalMoves lists it, and the list counted.
    Listing,
    // The sequences of the last ply are counted without being listed ("bulk" counting).
    Bulk,
};

// The number of move paths of `depth` plies from the position of `logic` with `player` to move,
// each ply one whole sequence of GetLegalMoves (so two routes of one capture are two paths), each
// sequence played as MakeMoveSeq plays it. Both countings give the same number. `logic` is as it
// was on return. Depth 0 counts the position itself.
std::uint64_t Perft(CheckersLogic& logic, Role player, int depth,
                    PerftCounting counting = PerftCounting::Listing);

}  // namespace draughts
