#pragma once

#include <string>

#include "rules/CheckersLogic.h"

namespace draughts::cli {

// A text picture of the board, row boardSize - 1 at the top and RED's home row at the bottom,
// columns and rows numbered as the coordinates are: 'r' and 'b' are men, 'R' and 'B' kings,
// '.' an empty dark cell. When `lastMove` is not empty its cells are marked: "[R]" the piece
// that moved, "[ ]" where it started, " x " the pieces it took and " * " where it landed on the
// way. `color` adds terminal colours.
std::string DrawBoard(const CheckersLogic& logic, const MoveSequence& lastMove, bool color);

// "(2,2)-(3,3)" for a step, "(2,2)x(4,4)x(6,6)" for captures.
std::string DescribeSequence(const MoveSequence& sequence);

}  // namespace draughts::cli
