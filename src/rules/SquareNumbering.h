#pragma once

#include <cstdint>
#include <optional>

#include "rules/CheckersLogic.h"
#include "rules/Position.h"

namespace draughts {

// The two colours of a game record. White sits at the bottom of the standard diagram.
enum class PdnColour : std::int32_t { White, Black };

// Who opens a standard game and is called what. English checkers (our 6x6 and 8x8 boards): Black
// opens from squares 1-12 (1-6 on 6x6). International draughts (10x10): White opens from squares
// 31-50, Black holds 1-20.
enum class NotationStyle : std::int32_t { English, International };

constexpr NotationStyle NotationStyleFor(std::int32_t boardSize) {
    return boardSize == 10 ? NotationStyle::International : NotationStyle::English;
}

constexpr PdnColour OpeningColour(NotationStyle style) {
    return style == NotationStyle::English ? PdnColour::Black : PdnColour::White;
}

constexpr PdnColour OtherColour(PdnColour colour) {
    return colour == PdnColour::White ? PdnColour::Black : PdnColour::White;
}

// The standard numbering of the playable squares: 1 to boardSize * boardSize / 2, row by row from
// the top of the diagram (Black's side), each row from left to right, White at the bottom with a
// playable corner on its left (square 29 on 8x8, 46 on 10x10, 16 on 6x6).
//
// Our board has RED at the bottom, so unturned our RED plays White: cell [x, y] is square
// (size - 1 - y) * size / 2 + x / 2 + 1. Turned, the board is read half a turn round, cell [x, y]
// being the square of [size - 1 - x, size - 1 - y], and our BLACK plays White. A game is numbered
// so that the side that made its first move has the style's opening colour: a game from the
// opening then reads as a standard game whoever the settings let open.
class SquareNumbering {
public:
    SquareNumbering(std::int32_t boardSize, bool turned);
    // The numbering of a game on `boardSize` whose first move is made by `opener` (RED or BLACK).
    static SquareNumbering ForGame(std::int32_t boardSize, Role opener);

    std::int32_t BoardSize() const { return boardSize_; }
    bool Turned() const { return turned_; }
    NotationStyle Style() const { return NotationStyleFor(boardSize_); }
    std::int32_t SquareCount() const { return boardSize_ * boardSize_ / 2; }

    // The square of a playable cell; nothing for a cell off the board or not playable.
    std::optional<std::int32_t> NumberOf(Position cell) const;
    // The cell of square `number`; nothing outside 1 to SquareCount().
    std::optional<Position> CellOf(std::int32_t number) const;

    // Our side (RED or BLACK) that plays `colour`, and the colour of our side.
    Role SideOf(PdnColour colour) const;
    PdnColour ColourOf(Role side) const;

private:
    std::int32_t boardSize_;
    bool turned_;
};

}  // namespace draughts
