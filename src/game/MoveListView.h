#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "rules/CheckersLogic.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class ScreenRect;
}  // namespace engine

namespace draughts {

class GameManager;

// The list of the game's moves in standard notation on the game screen, numbered in pairs
// ("1. 11-15 23-19"), set in lines across its area with the newest line at the bottom. It follows
// the match's history every frame, so a move (as its piece lands), an Undo, a resumed game and a
// new board all show at once. When the lines outnumber the room, two arrows at the top right
// page a whole screen of lines to older and newer ones; a new move or an undo shows the newest
// again.
class MoveListView : public engine::Component {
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

    // Every line of the list, oldest first, and how many lines the view is scrolled back from
    // the newest.
    const std::vector<std::string>& AllLines() const { return allLines_; }
    std::size_t ScrollBack() const { return scrollBack_; }

    void ShowOlder();
    void ShowNewer();

protected:
    void onFrame() override;

private:
    // Whether the match's history is another than the one shown; takes the new one then.
    bool HistoryChanged();
    void Layout();

    const CheckersLogic* logic_ = nullptr;
    std::vector<HistoryMove> history_;
    bool moving_ = false;
    std::vector<std::string> pairs_;
    std::vector<std::string> allLines_;
    std::size_t visible_ = 0;
    std::size_t scrollBack_ = 0;
    engine::Vec2 areaSize_;
};

}  // namespace draughts
