/*
 * Each frame compares whether numbers should show, the board's size and the numbering's direction
 * with what was last built, and changes nothing when they agree. A difference clears the old
 * labels and, if numbers should show, builds one child object per numbered cell, with a plate
 * sprite and its text. The private fields describe the labels now standing, so Clear and Rebuild
 * must keep them in step.
 */
#include "match/SquareNumbers.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/world/Sprite.h"
#include "engine/world/WorldText.h"
#include "match/CheckerBoard.h"
#include "rules/SquareNumbering.h"
#include "settings/BoardCoordinates.h"

namespace draughts {

namespace {

// Clear finds the labels by this name, which leaves the object's other children alone.
constexpr const char* kChildName = "SquareNumber";
// Room between the plate and the cell's edges, and around the figures.
constexpr float kInset = 0.03F;
constexpr float kPlateHeight = 0.25F;
constexpr float kFigureWidth = 0.125F;
constexpr float kPlatePadding = 0.07F;

}  // namespace

CheckersLogic::Role SquareNumbers::Opener(const CheckersLogic& logic,
                                          CheckersLogic::Role sideToMove) {
    // Before the first move the side to move counts as the opener; once it has moved, the front
    // entry names that same side, so the numbers do not turn.
    if (logic.histories && !logic.histories->empty()) {
        const CheckersLogic::Role first = logic.histories->front().Side;
        if (first == CheckersLogic::Role::RED || first == CheckersLogic::Role::BLACK) {
            return first;
        }
    }
    return sideToMove;
}

void SquareNumbers::onFrame() {
    const CheckerBoard* board = GetComponent<CheckerBoard>();
    const bool shown = BoardCoordinates::Shown() && board != nullptr && board->logic;
    if (!shown) {
        if (shown_) {
            Clear();
        }
        return;
    }
    const std::int32_t size = board->boardSize;
    const bool turned =
        SquareNumbering::ForGame(size, Opener(*board->logic, board->CurrentTurn)).Turned();
    if (!shown_ || size != boardSize_ || turned != turned_) {
        Rebuild(size, turned);
    }
}

void SquareNumbers::Clear() {
    // Counting down keeps the indices still to visit valid even if Destroy removes the child at
    // once, and testing before the decrement stops at zero without wrapping.
    for (std::size_t i = Object().ChildCount(); i-- > 0;) {
        engine::SceneObject& child = Object().Child(i);
        if (child.Name() == kChildName) {
            child.Destroy();
        }
    }
    shown_ = false;
}

void SquareNumbers::Rebuild(std::int32_t boardSize, bool turned) {
    Clear();
    // Set after Clear, which lowers it.
    shown_ = true;
    boardSize_ = boardSize;
    turned_ = turned;
    const SquareNumbering numbering(boardSize, turned);
    const float half = 0.5F * static_cast<float>(boardSize);
    for (std::int32_t y = 0; y < boardSize; ++y) {
        for (std::int32_t x = 0; x < boardSize; ++x) {
            const auto number = numbering.NumberOf(Position(x, y));
            if (!number) {
                continue;
            }
            const std::string text = std::to_string(*number);
            // One figure gives 0.265, two give 0.39.
            const float width =
                kFigureWidth * static_cast<float>(text.size()) + 2.0F * kPlatePadding;
            // The cell's top-left corner, in the board object's frame.
            const float left = static_cast<float>(x) - half;
            // The board's centre is the origin and y grows upward: on a board of 8, cell (0, 0)
            // has left -4 and top -3, and a one-figure label centres at (-3.8375, -3.155).
            const float top = static_cast<float>(y + 1) - half;
            engine::SceneObject& label = Object().CreateChild(kChildName);
            label.SetLocalPosition(
                {left + kInset + width * 0.5F, top - kInset - kPlateHeight * 0.5F, 0.0F});
            auto& plate = label.AddComponent<engine::Sprite>();
            plate.SetSize({width, kPlateHeight});
            plate.SetColour(kPlateColour);
            plate.SetOrder(kOrder);
            auto& figures = label.AddComponent<engine::WorldText>();
            figures.SetText(text);
            figures.SetSize({width, kPlateHeight});
            figures.SetHeight(kTextHeight);
            figures.SetBold(true);
            figures.SetColour(kTextColour);
            figures.SetOrder(kOrder);
        }
    }
}

}  // namespace draughts
