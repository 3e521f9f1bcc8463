/*
 * Builds the menu's Games page: a panel that holds a list of finished games and, in the same
 * place, a replay of one of them. The builders create the widgets and store handles to them in
 * GamesPage, which fills them and answers the buttons. Callbacks hold a handle to the page and
 * look it up when they run, so they do nothing once it is gone. ReplayArrangement then checks the
 * canvas size on its frames and moves the replay's parts between an upright and a wide
 * arrangement.
 */
#include "scenes/GamesPageLayout.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/PictureStore.h"
#include "game/GamesPage.h"
#include "scenes/BoardTemplate.h"
#include "scenes/SceneWidgets.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

using engine::Vec2;
namespace w = widgets;

constexpr Vec2 kPanelSize{1060.0F, 1740.0F};
constexpr std::size_t kRows = 8;
// Rows run downwards from here: the eighth is centred at 420 - 7 * 136 = -532 and ends at -595,
// which leaves 40 units above the paging buttons, whose top edge is at -635. Rows are 126 high, so
// 10 units separate them.
constexpr float kFirstRowY = 420.0F;
constexpr float kRowSpacing = 136.0F;
constexpr Vec2 kRowSize{960.0F, 126.0F};
constexpr float kBoardSide = 780.0F;
// The upright replay is stacked tightly, so a change to one of these places affects its
// neighbours. The board covers y from 560 to -220, the step note -235 to -289, three lines of
// moves -293 to -425, the result -435 to -489 and the shared note -492 to -552. The step buttons
// begin at -570.
constexpr float kBoardY = 170.0F;
constexpr std::size_t kMoveLines = 3;
constexpr float kMovesFont = 32.0F;
constexpr float kMovesWidth = 940.0F;
constexpr float kMovesY = -315.0F;
constexpr float kMovesStep = 44.0F;
constexpr Vec2 kStepPlace{0.0F, -262.0F};
constexpr Vec2 kResultPlace{0.0F, -462.0F};
constexpr Vec2 kSharedPlace{0.0F, -522.0F};
// A landscape window: the board stands beside the panel, as tall as the window allows, and the
// panel's room under the title holds more lines of moves in larger type.
constexpr float kWideMargin = 60.0F;
constexpr float kWideGap = 80.0F;
constexpr float kWideBoardMost = 1640.0F;
constexpr std::size_t kWideMoveLines = 8;
constexpr float kWideMovesFont = 46.0F;
// With the board out of the panel, eight lines of 62 fill y from 431 down to -65, between the step
// note, which ends at 463, and the result, which starts at -93.
constexpr float kWideMovesY = 400.0F;
constexpr float kWideMovesStep = 62.0F;
constexpr Vec2 kWideStepPlace{0.0F, 490.0F};
constexpr Vec2 kWideResultPlace{0.0F, -120.0F};
constexpr Vec2 kWideSharedPlace{0.0F, -200.0F};
constexpr float kWideFont = 44.0F;
constexpr float kFont = 36.0F;

// Runs `action` on the page while it is alive, after the click sound.
std::function<void()> On(const engine::Handle<GamesPage>& page, void (GamesPage::*action)()) {
    // The handle is copied into the callback and resolved at each click, so a button may outlive
    // the page. In that case even the sound is left out.
    return [page, action] {
        if (GamesPage* live = page.Get()) {
            SoundController::ClickPlaySound();
            (live->*action)();
        }
    };
}

// Hands the drags of the rows to the page, so that a finger scrolls the list.
class ListDrag : public engine::Component, public engine::PointerHandler {
public:
    explicit ListDrag(engine::Handle<GamesPage> page) : page_(std::move(page)) {}
    void OnPointerDown(const engine::PointerData& data) override {
        // Each drag is measured from the previous event, so the starting point has to be set here.
        // Otherwise the first movement would be counted from wherever the last drag ended.
        last_ = data.position.y;
        if (GamesPage* page = page_.Get()) {
            page->BeginDrag();
        }
    }
    void OnPointerDrag(const engine::PointerData& data) override {
        if (GamesPage* page = page_.Get()) {
            // The page receives steps, not the total distance: positions 500, 530 and 520 give
            // DragBy(30) and then DragBy(-10).
            page->DragBy(data.position.y - last_);
        }
        last_ = data.position.y;
    }

private:
    engine::Handle<GamesPage> page_;
    float last_ = 0.0F;
};

void MoveTo(engine::SceneObject* object, Vec2 at) {
    // A null object, or one without a screen rectangle, is passed over, so callers can hand in the
    // result of a handle's Get() unchecked.
    if (auto* rect = object != nullptr ? object->GetComponent<engine::ScreenRect>() : nullptr) {
        rect->SetAnchoredPosition(at);
    }
}

void MoveLabel(engine::Label* label, Vec2 at, float fontSize) {
    if (label != nullptr) {
        label->SetFontSize(fontSize);
        MoveTo(&label->Object(), at);
    }
}

// Sets the replay for the window's shape: upright, its board in the panel; in a landscape window
// with room for a larger board, the board beside the panel, the panel to its right.
class ReplayArrangement : public engine::Component {
public:
    // BuildGamesPage fills these handles once both halves of the page exist. Apart from the page
    // itself, a widget that has gone is skipped and the others are still arranged.
    engine::Handle<GamesPage> page;
    engine::Handle<engine::SceneObject> panel;
    engine::Handle<engine::SceneObject> board;
    engine::Handle<engine::Label> step;
    engine::Handle<engine::Label> result;
    engine::Handle<engine::Label> shared;

protected:
    void onFrame() override {
        const engine::Canvas* canvas = engine::CanvasOf(Object());
        GamesPage* live = page.Get();
        if (canvas == nullptr || live == nullptr) {
            return;
        }
        // The width left for the board is the canvas width less 2 * 60 for margins, 80 for the gap
        // and 1060 for the panel. A canvas of 2400 x 1920 gives min(1640, 1800, 1140) = 1140,
        // while one of 1080 x 1920 gives -180, which rules the wide form out.
        const Vec2 room = canvas->Size();
        // The largest board beside the panel, within the window's height and width.
        const float side = std::min({kWideBoardMost, room.y - 2.0F * kWideMargin,
                                     room.x - 2.0F * kWideMargin - kWideGap - kPanelSize.x});
        // The wide form needs an open replay, so the list stays centred even in a landscape
        // window, and a board larger than the 780 it has inside the panel.
        const bool wide = live->ReplayedGame().has_value() && side > kBoardSide;
        // Skips the work when nothing has changed. The size of the board matters only in the wide
        // form, since upright it is fixed, and `arranged_` forces the first pass through.
        if (arranged_ && wide == wide_ && (!wide || side == side_)) {
            return;
        }
        arranged_ = true;
        wide_ = wide;
        side_ = side;
        // Board, gap and panel are centred as one group. For a side of 1140 the group is 2280
        // across and the panel's centre moves to x = 610, so the panel covers 80 to 1140 and the
        // board -1140 to 0.
        const float across = side + kWideGap + kPanelSize.x;
        const float panelX = wide ? (across - kPanelSize.x) * 0.5F : 0.0F;
        MoveTo(panel.Get(), {panelX, 0.0F});
        // The board is a descendant of the panel and moves along with it, so the panel's shift is
        // taken off again. In the example above its place is -1140 + 570 - 610 = -1180 from the
        // panel, which is -570 on the canvas.
        if (engine::SceneObject* square = board.Get()) {
            const Vec2 at =
                wide ? Vec2{-across * 0.5F + side * 0.5F - panelX, 0.0F} : Vec2{0.0F, kBoardY};
            const float extent = wide ? side : kBoardSide;
            w::Place(*square, at, {extent, extent});
        }
        MoveLabel(step.Get(), wide ? kWideStepPlace : kStepPlace, wide ? kWideFont : kFont);
        MoveLabel(result.Get(), wide ? kWideResultPlace : kResultPlace, wide ? kWideFont : kFont);
        if (engine::Label* note = shared.Get()) {
            MoveTo(&note->Object(), wide ? kWideSharedPlace : kSharedPlace);
        }
        const float firstY = wide ? kWideMovesY : kMovesY;
        const float lineStep = wide ? kWideMovesStep : kMovesStep;
        // Every label is placed, including those beyond the three lines used upright, so that all
        // are in position when the wide form needs them.
        for (std::size_t i = 0; i < live->replayMoves.size(); ++i) {
            if (engine::Label* line = live->replayMoves[i].Get()) {
                w::Place(line->Object(), {0.0F, firstY - lineStep * static_cast<float>(i)},
                         {kMovesWidth, lineStep});
            }
        }
        // The page must learn the number of lines, their width and the type size together with the
        // new places, because its text has to fit the labels as they are now.
        live->SetMoveLines(wide ? kWideMoveLines : kMoveLines, kMovesWidth,
                           wide ? kWideMovesFont : kMovesFont);
    }

private:
    // The arrangement applied last. `side_` is also stored when upright, where it is not compared.
    bool arranged_ = false;
    bool wide_ = false;
    float side_ = 0.0F;
};

// Creates the list half with blank texts and stores a handle to each widget the page has to fill.
// The rows are a fixed set of eight slots that the page reuses for whichever games are in view, so
// no widgets are made per game.
void BuildList(engine::SceneObject& panel, GamesPage& page) {
    const engine::Handle<GamesPage> handle = engine::HandleTo(page);
    engine::SceneObject& list = w::AddChild(panel, "List", {0.0F, 0.0F}, kPanelSize);
    page.listPanel = list.GetHandle();
    engine::Label& record =
        w::AddLabel(list, "Record", "", {0.0F, 600.0F}, {960.0F, 110.0F}, 32.0F, false, w::kInk);
    record.SetWrap(true);
    page.record = engine::HandleTo(record);
    page.pageNote = engine::HandleTo(
        w::AddLabel(list, "Page", "", {0.0F, 515.0F}, {960.0F, 60.0F}, 32.0F, true, w::kSoftInk));
    engine::Label& empty = w::AddLabel(list, "Empty", "No finished games yet", {0.0F, 200.0F},
                                       {900.0F, 100.0F}, 44.0F, false, w::kSoftInk);
    page.emptyNote = engine::HandleTo(empty);
    for (std::size_t i = 0; i < kRows; ++i) {
        const float y = kFirstRowY - kRowSpacing * static_cast<float>(i);
        // The click reports the slot's index, not a game, which leaves it to the page to know what
        // the slot shows at that moment. The index is captured by value because the loop moves on.
        engine::Button& row = w::AddTextButton(list, "Row" + std::to_string(i + 1), "", {0.0F, y},
                                               kRowSize, 30.0F, w::kCream, [handle, i] {
                                                   if (GamesPage* live = handle.Get()) {
                                                       SoundController::ClickPlaySound();
                                                       live->OpenRow(i);
                                                   }
                                               });
        // Sits on the same object as the button, so a drag that begins on a row reaches the page
        // as well.
        row.Object().AddComponent<ListDrag>(handle);
        GamesPage::Row widgets;
        widgets.button = engine::HandleTo(row);
        widgets.top =
            engine::HandleTo(w::AddLabel(row.Object(), "Top", "", {0.0F, 24.0F}, {860.0F, 56.0F},
                                         36.0F, true, w::kInk, engine::HorizontalAlignment::Left));
        widgets.bottom = engine::HandleTo(w::AddLabel(row.Object(), "Bottom", "", {0.0F, -28.0F},
                                                      {860.0F, 50.0F}, 30.0F, false, w::kSoftInk,
                                                      engine::HorizontalAlignment::Left));
        // A slot starts hidden because it has no game yet. Slots are appended in the order of
        // their indexes, so `rows[i]` is the one whose button calls OpenRow(i), and this order
        // must be kept.
        row.Object().SetActive(false);
        page.rows.push_back(widgets);
    }
    page.newer = engine::HandleTo(w::AddRoundButton(list, "Newer", "ui/turn_arrow_up", "",
                                                    {-160.0F, -700.0F}, 130.0F, w::kSlate,
                                                    On(handle, &GamesPage::ShowNewer)));
    page.older = engine::HandleTo(w::AddRoundButton(list, "Older", "ui/turn_arrow_down", "",
                                                    {160.0F, -700.0F}, 130.0F, w::kSlate,
                                                    On(handle, &GamesPage::ShowOlder)));
}

// Creates the replay half in its upright form, in the same space as the list. ReplayArrangement
// later moves the same widgets for a wide window, so their names and handles stay the same in both
// forms.
void BuildReplay(engine::SceneObject& panel, GamesPage& page) {
    const engine::Handle<GamesPage> handle = engine::HandleTo(page);
    engine::SceneObject& replay = w::AddChild(panel, "Replay", {0.0F, 0.0F}, kPanelSize);
    // The list is what the page opens with, so the replay starts inactive.
    replay.SetActive(false);
    page.replayPanel = replay.GetHandle();
    engine::Label& title = w::AddLabel(replay, "GameTitle", "", {0.0F, 625.0F}, {960.0F, 100.0F},
                                       34.0F, true, w::kInk);
    title.SetWrap(true);
    page.replayTitle = engine::HandleTo(title);
    engine::SceneObject& board =
        w::AddChild(replay, "Board", {0.0F, kBoardY}, {kBoardSide, kBoardSide});
    page.boardArea = engine::HandleTo(*board.GetComponent<engine::ScreenRect>());
    page.crownPicture = std::string(BoardTemplate::kCrownPicture);
    page.borderPicture = std::string(BoardTemplate::kBorderPicture);
    page.replayStep = engine::HandleTo(
        w::AddLabel(replay, "Step", "", kStepPlace, {960.0F, 54.0F}, kFont, true, w::kInk));
    // Makes as many labels as the wide form needs, eight, although the upright form shows three.
    // Changing the window's shape then only moves labels and never creates them.
    for (std::size_t i = 0; i < kWideMoveLines; ++i) {
        page.replayMoves.push_back(engine::HandleTo(w::AddLabel(
            replay, "Moves" + std::to_string(i + 1), "",
            {0.0F, kMovesY - kMovesStep * static_cast<float>(i)}, {kMovesWidth, kMovesStep},
            kMovesFont, false, w::kInk, engine::HorizontalAlignment::Left)));
    }
    // Matches the upright places given above, and the values ReplayArrangement passes when it
    // returns to that form.
    page.SetMoveLines(kMoveLines, kMovesWidth, kMovesFont);
    page.resultNote = engine::HandleTo(
        w::AddLabel(replay, "Result", "", kResultPlace, {960.0F, 54.0F}, kFont, true, w::kInk));
    engine::Label& shared =
        w::AddLabel(replay, "Shared", "", kSharedPlace, {960.0F, 60.0F}, 26.0F, false, w::kSoftInk);
    shared.SetWrap(true);
    page.shareNote = engine::HandleTo(shared);
    // The four step buttons differ only in name, text, page method and x. Centres 240 apart with a
    // width of 225 leave 15 units between neighbours.
    const struct {
        const char* name;
        const char* text;
        void (GamesPage::*action)();
        float x;
    } steps[] = {{"First", "First", &GamesPage::First, -360.0F},
                 {"Back", "Back", &GamesPage::Back, -120.0F},
                 {"Forward", "Forward", &GamesPage::Forward, 120.0F},
                 {"Last", "Last", &GamesPage::Last, 360.0F}};
    for (const auto& step : steps) {
        w::AddTextButton(replay, step.name, step.text, {step.x, -625.0F}, {225.0F, 110.0F}, 36.0F,
                         w::kBlue, On(handle, step.action));
    }
    // The three buttons of the bottom row span x from -475 to -185, -155 to 155 and 185 to 475, so
    // 30 units separate them. A longer text has to fit its own width.
    w::AddTextButton(replay, "Share", "Share", {-330.0F, -760.0F}, {290.0F, 110.0F}, 38.0F,
                     w::kGreen, On(handle, &GamesPage::Share));
    w::AddTextButton(replay, "PlayFromHere", "Play from here", {0.0F, -760.0F}, {310.0F, 110.0F},
                     32.0F, w::kOrange, On(handle, &GamesPage::PlayFromHere));
    w::AddTextButton(replay, "ToList", "All games", {330.0F, -760.0F}, {290.0F, 110.0F}, 38.0F,
                     w::kSlate, On(handle, &GamesPage::CloseReplay));
}

}  // namespace

// Returns the page's canvas group inactive and fully transparent, so the caller has to make it
// visible. The caller also finds GamesPage on the same object and sets its callbacks there.
engine::CanvasGroup& BuildGamesPage(engine::SceneObject& parent) {
    engine::SceneObject& root = w::AddFullScreen(parent, "GamesPage");
    root.SetActive(false);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.SetOpacity(0.0F);
    auto& page = root.AddComponent<GamesPage>();
    engine::SceneObject& shade = w::AddFullScreen(root, "Shade");
    shade.AddComponent<engine::Image>().SetColour(w::kShade);
    engine::SceneObject& panel = w::AddChild(root, "Panel", {0.0F, 0.0F}, kPanelSize);
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.SetPicture(engine::PictureStore::Load("ui/panel_settings"));
    // Without the panel picture a plain cream rectangle keeps the texts readable.
    if (!panelImage.Picture()) {
        panelImage.SetColour(w::kCream);
    }
    w::AddLabel(panel, "Title", "Games", {0.0F, 752.0F}, {700.0F, 130.0F}, 76.0F, true, w::kWhite);
    const engine::Handle<GamesPage> handle = engine::HandleTo(page);
    w::AddRoundButton(panel, "Close", "ui/icon_close", "", {425.0F, 752.0F}, 130.0F, w::kRed,
                      [handle] {
                          if (GamesPage* live = handle.Get()) {
                              SoundController::ClickPlaySound();
                              // `onClose` is tested at the click, not here, because the caller can
                              // set it only after this function has returned. Until then the
                              // button just makes its sound.
                              if (live->onClose) {
                                  live->onClose();
                              }
                          }
                      });
    BuildList(panel, page);
    BuildReplay(panel, page);
    // Has to come after BuildReplay, which sets the page handles copied below. Taken earlier they
    // would be empty, and the arrangement would skip those widgets.
    auto& arrangement = root.AddComponent<ReplayArrangement>();
    arrangement.page = handle;
    arrangement.panel = panel.GetHandle();
    // Dereferenced without a check because BuildReplay has just set `boardArea` from a live
    // object.
    arrangement.board = page.boardArea.Get()->Object().GetHandle();
    arrangement.step = page.replayStep;
    arrangement.result = page.resultNote;
    arrangement.shared = page.shareNote;
    return group;
}

}  // namespace draughts
