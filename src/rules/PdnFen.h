#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/CheckersLogic.h"
#include "rules/RuleSet.h"
#include "rules/SquareNumbering.h"

namespace draughts {

// Positions in the FEN form of PDN: "W:W31,32,K45:B1,2,3", the colour to move, then the squares
// of each colour in ascending order, kings marked K.
std::string FenOf(const CheckersLogic& board, Role toMove, const SquareNumbering& numbering);

struct FenPosition {
    CheckersLogic board;
    // RED or BLACK; the side of the opening colour when the FEN says "?".
    Role toMove;
    // False when the FEN says "?" for the colour to move.
    bool toMoveKnown = true;
};
struct FenRead {
    std::optional<FenPosition> position;
    std::string error;
};
// Reads a FEN onto an empty board of the numbering's size with `rules`. Also takes white space
// anywhere, a final '.', letters in either case, "?" for the colour to move, the colours in either
// order or left out (no pieces), ranges "1-12" and "K1-3", and algebraic squares ("Wa1,Kc3"). A
// square off the board, a square given twice or anything else is an error, quoting a short part.
FenRead ReadFen(std::string_view fen, const RuleSet& rules, const SquareNumbering& numbering);

// Whether a square of the FEN is one an 8x8 board does not have (above 32, past h8).
bool FenNeedsTenByTen(std::string_view fen);

}  // namespace draughts
