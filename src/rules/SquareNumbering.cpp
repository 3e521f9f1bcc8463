/*
 * Converts between board cells and record square numbers by row arithmetic, and between sides and
 * record colours. The results depend on the board size and the turned flag, which ForGame works
 * out from the opener. Both directions apply the same half turn, so on an even-sized board
 * NumberOf and CellOf undo each other.
 */
#include "rules/SquareNumbering.h"

namespace draughts {

SquareNumbering::SquareNumbering(std::int32_t boardSize, bool turned)
    : boardSize_(boardSize), turned_(turned) {}

SquareNumbering SquareNumbering::ForGame(std::int32_t boardSize, Role opener) {
    // Unturned, RED is White: turn the board when that would give the opener the wrong colour.
    const PdnColour openerColour =
        draughts::SideOf(opener) == Role::RED ? PdnColour::White : PdnColour::Black;
    return SquareNumbering(boardSize, openerColour != OpeningColour(NotationStyleFor(boardSize)));
}

std::optional<std::int32_t> SquareNumbering::NumberOf(Position cell) const {
    const std::int32_t n = boardSize_;
    if (n <= 0 || cell.x < 0 || cell.y < 0 || cell.x >= n || cell.y >= n ||
        (cell.x + cell.y) % 2 != 0) {
        return std::nullopt;
    }
    if (turned_) {
        cell = Position(n - 1 - cell.x, n - 1 - cell.y);
    }
    // On 8x8 unturned, cell (0, 0) gives 7 * 4 + 0 + 1 = 29.
    return (n - 1 - cell.y) * (n / 2) + cell.x / 2 + 1;
}

std::optional<Position> SquareNumbering::CellOf(std::int32_t number) const {
    const std::int32_t n = boardSize_;
    // The size is tested by itself because a negative one can still have a positive SquareCount;
    // past here n / 2 is at least 1, so it can divide.
    if (n < 2 || number < 1 || number > SquareCount()) {
        return std::nullopt;
    }
    const std::int32_t index = number - 1;
    const std::int32_t y = n - 1 - index / (n / 2);
    // Odd rows have their playable cells on odd columns, hence y % 2: on 8x8, number 1 gives y = 7
    // and x = 0 + 1.
    const std::int32_t x = 2 * (index % (n / 2)) + y % 2;
    if (turned_) {
        return Position(n - 1 - x, n - 1 - y);
    }
    return Position(x, y);
}

Role SquareNumbering::SideOf(PdnColour colour) const {
    const bool redIsWhite = !turned_;
    return (colour == PdnColour::White) == redIsWhite ? Role::RED : Role::BLACK;
}

PdnColour SquareNumbering::ColourOf(Role side) const {
    return SideOf(PdnColour::White) == draughts::SideOf(side) ? PdnColour::White : PdnColour::Black;
}

}  // namespace draughts
