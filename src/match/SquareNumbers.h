#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// The number of each playable square in its top-left corner, on the board object next to its
// CheckerBoard, while the "Coordinates" switch is on. The numbers are the ones the move list
// writes: the standard numbering of the game, read from the side that made its first move, so a
// game the computer opens is numbered from the other end. A small dark plate under each number
// keeps it legible on every board skin and over the pieces.
class SquareNumbers : public engine::Component {
public:
    // Over the pieces and every mark, moving pieces included.
    static constexpr int kOrder = 3;
    static constexpr float kTextHeight = 0.2F;
    static constexpr engine::Color kTextColour = engine::Color::FromBytes(250, 238, 212);
    static constexpr engine::Color kPlateColour = engine::Color::FromBytes(16, 10, 6, 140);

    // The side that opened the game of `logic` (`sideToMove` when nothing has been played).
    static CheckersLogic::Role Opener(const CheckersLogic& logic, CheckersLogic::Role sideToMove);

protected:
    void onFrame() override;

private:
    void Rebuild(std::int32_t boardSize, bool turned);
    void Clear();

    bool shown_ = false;
    std::int32_t boardSize_ = 0;
    bool turned_ = false;
};

}  // namespace draughts
