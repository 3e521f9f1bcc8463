#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "game/MoveListText.h"
#include "rules/CheckersLogic.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class SceneObject;
class ScreenRect;
}  // namespace engine

namespace draughts {

class CheckerBoard;
class GameManager;

// The list of the game's moves in standard notation on the game screen, numbered in pairs
// ("1. 11-15 23-19"), set in lines across its area with the newest line at the bottom. It follows
// the match's history every frame, so a move (as its piece lands), an Undo, a resumed game and a
// new board all show at once. When the lines outnumber the room, two arrows at the top right
// page a whole screen of lines to older and newer ones, and a drag moves them line by line; a new
// move or an undo shows the newest again.
//
// A tap on a move shows the position after it on the board, as a view only (see
// CheckerBoard::ShowPositionAfter): the move is marked in the list and a banner ("Viewing move
// 12 - tap to return") covers the game's controls, so that nothing is played, undone, resigned or
// offered while it shows. A tap on another move shows that one; a tap on the banner or the board,
// or the back key, returns to the game.
class MoveListView : public engine::Component, public engine::PointerHandler {
public:
    // Lines at most, whatever the room.
    static constexpr std::size_t kMaxLines = 12;

    // ---- set by the scene ----
    engine::Handle<GameManager> manager;
    // The area the list fills (design units; its size is read every frame).
    engine::Handle<engine::ScreenRect> area;
    // kMaxLines labels under the area, which the view places, fills and shows as needed.
    std::vector<engine::Handle<engine::Label>> lines;
    engine::Handle<engine::Button> older;
    engine::Handle<engine::Button> newer;
    // The list's own opacity, and what may cover it for a moment (the screen's short messages
    // over the same strip): the list fades out as far as that fades in.
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::CanvasGroup> cover;
    float fontSize = 40.0F;
    float lineHeight = 52.0F;
    // The side of each square arrow button, side by side at the top right of the area (less
    // when the area is lower).
    float arrowSize = 112.0F;
    // The view of a move: the banner over the game's controls with its text, and the mark behind
    // the move viewed (under the lines).
    engine::Handle<engine::SceneObject> banner;
    engine::Handle<engine::Label> bannerText;
    engine::Handle<engine::Image> viewedMark;

    // Every line of the list, oldest first, and how many lines the view is scrolled back from
    // the newest.
    const std::vector<std::string>& AllLines() const { return allLines_; }
    std::size_t ScrollBack() const { return scrollBack_; }

    void ShowOlder();
    void ShowNewer();
    // Lines moved by a drag of `pixels` (window pixels, down positive) since the last call: a
    // finger moving down brings older lines down into view.
    void DragBy(float pixels);

    // The move (its index, 0 the first) whose text is at a window point of the list, if any.
    std::optional<std::size_t> MoveAt(engine::Vec2 window) const;
    // Shows the position after that move on the board; false when the board refuses (a piece on
    // its way) or there is no such move.
    bool ViewMove(std::size_t move);
    void ReturnToGame();

    // A press on the list begins a drag or a tap; a tap that did not drag views the move under it.
    void OnPointerDown(const engine::PointerData& data) override;
    void OnPointerDrag(const engine::PointerData& data) override;
    void OnPointerClick(const engine::PointerData& data) override;

protected:
    void onFrame() override;

private:
    // Whether the match's history is another than the one shown; takes the new one then.
    bool HistoryChanged();
    void Layout();
    CheckerBoard* Board() const;
    // The banner and the mark of the move viewed, as the board's view has it.
    void ShowView();
    // The move of that index with the index of its line among all the lines.
    std::optional<std::pair<std::size_t, MoveSpan>> FindMove(std::size_t move) const;
    // Window pixels per design unit of the area.
    float PixelsPerUnit() const;

    const CheckersLogic* logic_ = nullptr;
    std::vector<HistoryMove> history_;
    bool moving_ = false;
    std::vector<std::string> pairs_;
    std::size_t moveCount_ = 0;
    std::vector<std::string> allLines_;
    std::size_t visible_ = 0;
    std::size_t scrollBack_ = 0;
    engine::Vec2 areaSize_;
    // The lines' text width and top (design units), and the index of each line's first move.
    float textWidth_ = 0.0F;
    float top_ = 0.0F;
    std::vector<std::size_t> firstMoves_;
    // The press under way: the move under it as it went down, how far it has dragged, whether
    // that was a drag.
    std::optional<std::size_t> pressedMove_;
    float lastY_ = 0.0F;
    float drag_ = 0.0F;
    bool dragged_ = false;
    std::optional<std::size_t> shownView_;
};

}  // namespace draughts
