/*
 * Turns the match's history into wrapped lines of move text, shows a window of them in a fixed set
 * of labels, and maps touches back to moves. onFrame drives it: a changed history or area size
 * leads to Layout, which wraps the text, places labels and arrows, and ends in ShowView for the
 * banner and the mark. Layout also sets the line, scroll and offset state that MoveAt, FindMove
 * and ShowView read, so whatever changes scrollBack_ must run Layout afterwards.
 */
#include "game/MoveListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "game/GameManager.h"
#include "match/CheckerBoard.h"
#include "rules/GameNotation.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

constexpr engine::Vec2 kTopLeft{0.0F, 1.0F};
// Room between the lines and the arrows.
constexpr float kArrowGap = 16.0F;
// A drag of this share of a line is a drag, not a tap.
constexpr float kDragShare = 0.25F;
// The mark of the move viewed reaches this far (in ems) beyond its text on either side, and a tap
// this far past a line's last move still takes that move.
constexpr float kMarkPadding = 0.2F;
constexpr float kTapReach = 0.5F;

}  // namespace

void MoveListView::ShowOlder() {
    // The count is compared first because the subtraction is unsigned and would wrap with fewer
    // lines than room. With 30 lines, 4 visible and 24 back, a page stops at 26, not 28.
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

void MoveListView::DragBy(float pixels) {
    const float step = lineHeight * PixelsPerUnit();
    // A zero step would keep the loops below from ending; the negated test also stops NaN.
    if (!(step > 0.0F)) {
        return;
    }
    drag_ += pixels;
    // dragged_ stays set until the next press, so a finger that returns to its start is still no
    // tap.
    if (std::fabs(drag_) > step * kDragShare) {
        dragged_ = true;
    }
    const std::size_t farthest = allLines_.size() - std::min(allLines_.size(), visible_);
    bool moved = false;
    // Whole lines are taken off and the rest is kept: 120 pixels at a step of 50 scroll two lines
    // and leave 20. This goes on at the end of the list too, so a finger that turns back has no
    // excess to undo.
    while (drag_ >= step) {
        drag_ -= step;
        if (scrollBack_ < farthest) {
            ++scrollBack_;
            moved = true;
        }
    }
    while (drag_ <= -step) {
        drag_ += step;
        if (scrollBack_ > 0) {
            --scrollBack_;
            moved = true;
        }
    }
    if (moved) {
        Layout();
    }
}

void MoveListView::OnPointerDown(const engine::PointerData& data) {
    // The move under the finger on the lines as they were seen.
    pressedMove_ = MoveAt(data.position);
    lastY_ = data.position.y;
    drag_ = 0.0F;
    dragged_ = false;
}

void MoveListView::OnPointerDrag(const engine::PointerData& data) {
    DragBy(data.position.y - lastY_);
    lastY_ = data.position.y;
}

void MoveListView::OnPointerClick(const engine::PointerData& /*data*/) {
    // The move found at the press is used, even if the lines have changed since; the sound plays
    // only when the view was accepted.
    if (!dragged_ && pressedMove_ && ViewMove(*pressedMove_)) {
        SoundController::ClickPlaySound();
    }
}

// Compares the area's width in the window with its laid-out width: 1080 pixels over 720 units give
// 1.5. Zero means no area or no size yet, and callers must test for it before dividing.
float MoveListView::PixelsPerUnit() const {
    const engine::ScreenRect* rect = area.Get();
    if (rect == nullptr || !(areaSize_.x > 0.0F)) {
        return 0.0F;
    }
    return engine::ScreenAreaOf(rect->Object()).w / areaSize_.x;
}

std::optional<std::size_t> MoveListView::MoveAt(engine::Vec2 window) const {
    const engine::ScreenRect* rect = area.Get();
    const float scale = PixelsPerUnit();
    if (rect == nullptr || !(scale > 0.0F) || !(lineHeight > 0.0F)) {
        return std::nullopt;
    }
    const engine::PixelRect box = engine::ScreenAreaOf(rect->Object());
    const float x = (window.x - box.x) / scale;
    const float y = (window.y - box.y) / scale - top_;
    const std::size_t shown = std::min(visible_, allLines_.size());
    // This also guards the index below: a negative y must not be cast to unsigned, and a row past
    // those shown could run off allLines_. With nothing shown, no y passes.
    if (x < 0.0F || y < 0.0F || x > textWidth_ || y >= static_cast<float>(shown) * lineHeight) {
        return std::nullopt;
    }
    const std::size_t line =
        allLines_.size() - scrollBack_ - shown + static_cast<std::size_t>(y / lineHeight);
    const std::vector<MoveSpan> spans = MoveSpans(allLines_[line], firstMoves_[line], fontSize);
    if (spans.empty() || x > spans.back().right + kTapReach * fontSize) {
        return std::nullopt;
    }
    // The move nearest along the line: a tap on a pair's number takes its first move.
    const auto distance = [x](const MoveSpan& span) {
        return x < span.left ? span.left - x : std::max(0.0F, x - span.right);
    };
    return std::min_element(
               spans.begin(), spans.end(),
               [&](const MoveSpan& a, const MoveSpan& b) { return distance(a) < distance(b); })
        ->move;
}

bool MoveListView::ViewMove(std::size_t move) {
    CheckerBoard* board = Board();
    // Moves count from 0 but the board counts plies played, so move 0 asks for the position after
    // 1.
    if (board == nullptr || move >= moveCount_ || !board->ShowPositionAfter(move + 1)) {
        return false;
    }
    ShowView();
    return true;
}

void MoveListView::ReturnToGame() {
    if (CheckerBoard* board = Board()) {
        board->ReturnToGame();
    }
    ShowView();
}

CheckerBoard* MoveListView::Board() const {
    GameManager* owner = manager.Get();
    return owner != nullptr ? owner->boardgame.Get() : nullptr;
}

std::optional<std::pair<std::size_t, MoveSpan>> MoveListView::FindMove(std::size_t move) const {
    if (firstMoves_.empty() || move < firstMoves_.front()) {
        return std::nullopt;
    }
    // The last line whose first move is not after it.
    const auto after = std::upper_bound(firstMoves_.begin(), firstMoves_.end(), move);
    // With first moves 0, 6 and 12, move 7 stops at 12, so its line is 1. The check against the
    // front keeps this from going below zero.
    const auto line = static_cast<std::size_t>(after - firstMoves_.begin() - 1);
    for (const MoveSpan& span : MoveSpans(allLines_[line], firstMoves_[line], fontSize)) {
        if (span.move == move) {
            return std::make_pair(line, span);
        }
    }
    return std::nullopt;
}

void MoveListView::ShowView() {
    const CheckerBoard* board = Board();
    shownView_ = board != nullptr ? board->ViewedPlies() : std::nullopt;
    // Zero plies is the starting position, which has no move to mark; otherwise the last of n
    // plies is the move of index n - 1.
    const std::optional<std::pair<std::size_t, MoveSpan>> found =
        shownView_ && *shownView_ > 0 ? FindMove(*shownView_ - 1) : std::nullopt;
    if (engine::SceneObject* shown = banner.Get()) {
        shown->SetActive(shownView_.has_value());
    }
    if (engine::Label* text = bannerText.Get(); text != nullptr && found) {
        text->SetText(ViewingBanner(found->second.number));
    }
    engine::Image* mark = viewedMark.Get();
    if (mark == nullptr) {
        return;
    }
    // Hidden first, so every early return below leaves no mark behind, as when the viewed line is
    // scrolled out of sight.
    mark->Object().SetActive(false);
    if (!found) {
        return;
    }
    const auto& [line, span] = *found;
    const std::size_t shown = std::min(visible_, allLines_.size());
    const std::size_t first = allLines_.size() - scrollBack_ - shown;
    if (line < first || line >= first + shown) {
        return;
    }
    const float pad = kMarkPadding * fontSize;
    const float row = static_cast<float>(line - first);
    if (auto* place = mark->Object().GetComponent<engine::ScreenRect>()) {
        place->Place(kTopLeft, kTopLeft, kTopLeft, {span.left - pad, -(top_ + row * lineHeight)},
                     {span.right - span.left + 2.0F * pad, lineHeight});
    }
    mark->Object().SetActive(true);
}

bool MoveListView::HistoryChanged() {
    const CheckerBoard* board = Board();
    const CheckersLogic* logic = board != nullptr ? board->logic.get() : nullptr;
    static const std::vector<HistoryMove> kNone;
    const std::vector<HistoryMove>& history =
        logic != nullptr && logic->histories ? *logic->histories : kNone;
    // A sequence is listed as its piece lands, not as it is committed.
    const bool moving = board != nullptr && board->IsMoving();
    // Comparing the moves themselves, not their count, catches an undo followed by a different
    // move. The moving flag makes the list rebuild once more when the piece lands.
    if (logic == logic_ && history == history_ && moving == moving_) {
        return false;
    }
    logic_ = logic;
    history_ = history;
    moving_ = moving;
    pairs_.clear();
    moveCount_ = 0;
    if (logic != nullptr) {
        // While a piece moves the turn has not passed yet, but the logic's side to move has.
        NotatedGame game =
            NotateGame(*logic, moving ? Opponent(board->CurrentTurn) : board->CurrentTurn);
        // The last move is the one still under way; leaving it out of moveCount_ as well makes
        // ViewMove refuse it.
        if (moving && !game.moves.empty()) {
            game.moves.pop_back();
        }
        moveCount_ = game.moves.size();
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
    // Layout ends in ShowView, so the board's view needs its own check only when nothing else
    // changed.
    if (changed || size != areaSize_) {
        areaSize_ = size;
        Layout();
    } else if (const CheckerBoard* board = Board();
               (board != nullptr ? board->ViewedPlies() : std::nullopt) != shownView_) {
        ShowView();
    }
}

// Wraps once at full width to learn whether paging is needed, and again at the narrower width if
// so, since the arrows take room from the text.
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
    textWidth_ = textWidth;
    firstMoves_.clear();
    std::size_t moves = 0;
    for (const std::string& line : allLines_) {
        // Kept in step with allLines_: lines of 6, 6 and 3 moves start at 0, 6 and 12.
        firstMoves_.push_back(moves);
        moves += MoveSpans(line, moves, fontSize).size();
    }
    // A new wrap can leave fewer lines, so the scroll is clamped before the unsigned subtraction
    // for first: 10 lines with 4 visible allow at most 6.
    scrollBack_ = std::min(scrollBack_, allLines_.size() - std::min(allLines_.size(), visible_));
    const std::size_t shown = std::min(visible_, allLines_.size());
    const std::size_t first = allLines_.size() - scrollBack_ - shown;
    // Lines from the top, spread over the whole height when the room is a little taller.
    const float top =
        visible_ > 0 ? (height - static_cast<float>(visible_) * lineHeight) * 0.5F : 0.0F;
    top_ = top;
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
    // Last, because the mark is placed from the scroll, top_ and firstMoves_ set above.
    ShowView();
}

}  // namespace draughts
