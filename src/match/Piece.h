#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rules/Position.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace draughts {

class CheckerBoard;

// One piece object of a board. The object carries the sprite that draws the piece and a child
// object that draws the crown. Pieces are made once per board and follow the rules engine's
// position: they stand on a cell, move, shrink away when captured, or wait parked off the board.
class Piece : public engine::Component {
public:
    // The board that made the piece.
    engine::Handle<CheckerBoard> Board;
    // The crown, shown exactly while the piece is a king.
    engine::Handle<engine::SceneObject> kingIcon;
    // The cell the piece stands on, or (99, 99) when parked.
    Position currentPosOnBoard;

    // Shows the crown unless it is shown already; with `playSound`, the king effect sounds first.
    void CrownKing(bool playSound);
    void UncrownKing();
    bool IsCrowned() const;
    // Shifts the piece by x and y units along its own axes.
    void Move(int x, int y);

    // The sprite of the piece, or nullptr.
    engine::Sprite* Picture() const;
    // Drawing order of the piece, its crown just above it.
    void SetDrawingOrder(int order);
};

}  // namespace draughts
