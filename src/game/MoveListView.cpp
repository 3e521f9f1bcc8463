#include "game/MoveListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "game/GameManager.h"
#include "game/MoveListText.h"
#include "match/CheckerBoard.h"
#include "rules/GameNotation.h"

namespace draughts {

namespace {

constexpr engine::Vec2 kTopLeft{0.0F, 1.0F};
// Room between the lines and the arrows.
constexpr float kArrowGap = 16.0F;

}  // namespace

void MoveListView::ShowOlder() {
    if (allLines_.size() > visible_ && scrollBack_ < allLines_.size() - visible_) {
        // A whole screen of lines, as far as the first.
        scrollBack_ =
            std::min(scrollBack_ + std::max<std::size_t>(visible_, 1), allLines_.size() - visible_);
        Layout();
    }
}

void MoveListView::ShowNewer() {
    if (scrollBack_ > 0) {
        scrollBack_ -= std::min(scrollBack_, std::max<std::size_t>(visible_, 1));
        Layout();
    }
}

bool MoveListView::HistoryChanged() {
    const GameManager* owner = manager.Get();
    const CheckerBoard* board = owner != nullptr ? owner->boardgame.Get() : nullptr;
    const CheckersLogic* logic = board != nullptr ? board->logic.get() : nullptr;
    static const std::vector<HistoryMove> kNone;
    const std::vector<HistoryMove>& history =
        logic != nullptr && logic->histories ? *logic->histories : kNone;
    // A sequence is listed as its piece lands, not as it is committed.
    const bool moving = board != nullptr && board->IsMoving();
    if (logic == logic_ && history == history_ && moving == moving_) {
        return false;
    }
    logic_ = logic;
    history_ = history;
    moving_ = moving;
    pairs_.clear();
    if (logic != nullptr) {
        // While a piece moves the turn has not passed yet, but the logic's side to move has.
        NotatedGame game =
            NotateGame(*logic, moving ? Opponent(board->CurrentTurn) : board->CurrentTurn);
        if (moving && !game.moves.empty()) {
            game.moves.pop_back();
        }
        pairs_ = MovePairs(game);
    }
    return true;
}

void MoveListView::onFrame() {
    if (engine::CanvasGroup* own = group.Get()) {
        const engine::CanvasGroup* over = cover.Get();
        const bool covered = over != nullptr && over->Object().ActiveInHierarchy();
        own->SetOpacity(covered ? 1.0F - std::clamp(over->Opacity(), 0.0F, 1.0F) : 1.0F);
    }
    const engine::ScreenRect* rect = area.Get();
    const engine::Vec2 size = rect != nullptr ? rect->Size() : engine::Vec2{};
    const bool changed = HistoryChanged();
    if (changed) {
        scrollBack_ = 0;
    }
    if (changed || size != areaSize_) {
        areaSize_ = size;
        Layout();
    }
}

void MoveListView::Layout() {
    const float height = std::max(0.0F, areaSize_.y);
    const auto fit = static_cast<std::size_t>(std::floor(height / lineHeight));
    visible_ = std::min(fit, std::min(kMaxLines, lines.size()));
    allLines_ = WrapPairs(pairs_, areaSize_.x, fontSize);
    const bool paged = allLines_.size() > visible_ && visible_ > 0;
    const float textWidth =
        std::max(0.0F, paged ? areaSize_.x - 2.0F * std::min(arrowSize, height) - 2.0F * kArrowGap
                             : areaSize_.x);
    if (paged) {
        allLines_ = WrapPairs(pairs_, textWidth, fontSize);
    }
    scrollBack_ = std::min(scrollBack_, allLines_.size() - std::min(allLines_.size(), visible_));
    const std::size_t shown = std::min(visible_, allLines_.size());
    const std::size_t first = allLines_.size() - scrollBack_ - shown;
    // Lines from the top, spread over the whole height when the room is a little taller.
    const float top =
        visible_ > 0 ? (height - static_cast<float>(visible_) * lineHeight) * 0.5F : 0.0F;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::Label* label = lines[i].Get();
        if (label == nullptr) {
            continue;
        }
        const bool used = i < shown;
        label->Object().SetActive(used);
        if (!used) {
            continue;
        }
        label->SetText(allLines_[first + i]);
        if (auto* place = label->Object().GetComponent<engine::ScreenRect>()) {
            place->Place(kTopLeft, kTopLeft, kTopLeft,
                         {0.0F, -(top + static_cast<float>(i) * lineHeight)},
                         {textWidth, lineHeight});
        }
    }
    // The two arrows side by side in the top right corner, older first.
    const float side = std::min(arrowSize, height);
    const auto placeArrow = [&](engine::Button* arrow, float fromRight, bool usable) {
        if (arrow == nullptr) {
            return;
        }
        arrow->Object().SetActive(paged);
        arrow->SetInteractable(usable);
        if (auto* place = arrow->Object().GetComponent<engine::ScreenRect>()) {
            const engine::Vec2 corner{1.0F, 1.0F};
            place->Place(corner, corner, corner, {-fromRight, 0.0F}, {side, side});
        }
    };
    placeArrow(older.Get(), side + kArrowGap, paged && first > 0);
    placeArrow(newer.Get(), 0.0F, paged && scrollBack_ > 0);
}

}  // namespace draughts
