#pragma once

#include <string>
#include <vector>

#include "rules/CheckersLogic.h"
#include "rules/SquareNumbering.h"

namespace draughts {

// A game's history in notation: the position before its first recorded move, and the text of
// every recorded move, each the text of the listed sequence that the record took (MoveText).
struct NotatedGame {
    SquareNumbering numbering;
    CheckersLogic start;
    // The side that moved first (the side to move when nothing has been played).
    Role firstToMove;
    std::vector<std::string> moves;
    // Empty when every record is a listed sequence of its position, the sides taking turns;
    // otherwise what the first record that is not says. Such records are written from the record
    // alone (first and last square), and a replay stops there.
    std::string problem;
};

// `logic` with its history taken back to the first record, and each record in notation. The
// numbering gives the side that moved first the opening colour of the board's style.
// `sideToMove` is the side to move now, RED or BLACK. Leaves `logic` as it is.
NotatedGame NotateGame(const CheckersLogic& logic, Role sideToMove);

}  // namespace draughts
