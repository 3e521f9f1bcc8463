#include "scenes/GamesPageLayout.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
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
constexpr float kFirstRowY = 420.0F;
constexpr float kRowSpacing = 136.0F;
constexpr Vec2 kRowSize{960.0F, 126.0F};
constexpr float kBoardSide = 780.0F;
constexpr float kBoardY = 170.0F;
constexpr std::size_t kMoveLines = 3;
constexpr float kMovesFont = 32.0F;
constexpr float kMovesWidth = 940.0F;

// Runs `action` on the page while it is alive, after the click sound.
std::function<void()> On(const engine::Handle<GamesPage>& page, void (GamesPage::*action)()) {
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
        last_ = data.position.y;
        if (GamesPage* page = page_.Get()) {
            page->BeginDrag();
        }
    }
    void OnPointerDrag(const engine::PointerData& data) override {
        if (GamesPage* page = page_.Get()) {
            page->DragBy(data.position.y - last_);
        }
        last_ = data.position.y;
    }

private:
    engine::Handle<GamesPage> page_;
    float last_ = 0.0F;
};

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
        engine::Button& row = w::AddTextButton(list, "Row" + std::to_string(i + 1), "", {0.0F, y},
                                               kRowSize, 30.0F, w::kCream, [handle, i] {
                                                   if (GamesPage* live = handle.Get()) {
                                                       SoundController::ClickPlaySound();
                                                       live->OpenRow(i);
                                                   }
                                               });
        row.Object().AddComponent<ListDrag>(handle);
        GamesPage::Row widgets;
        widgets.button = engine::HandleTo(row);
        widgets.top =
            engine::HandleTo(w::AddLabel(row.Object(), "Top", "", {0.0F, 24.0F}, {860.0F, 56.0F},
                                         36.0F, true, w::kInk, engine::HorizontalAlignment::Left));
        widgets.bottom = engine::HandleTo(w::AddLabel(row.Object(), "Bottom", "", {0.0F, -28.0F},
                                                      {860.0F, 50.0F}, 30.0F, false, w::kSoftInk,
                                                      engine::HorizontalAlignment::Left));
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

void BuildReplay(engine::SceneObject& panel, GamesPage& page) {
    const engine::Handle<GamesPage> handle = engine::HandleTo(page);
    engine::SceneObject& replay = w::AddChild(panel, "Replay", {0.0F, 0.0F}, kPanelSize);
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
    page.replayStep = engine::HandleTo(
        w::AddLabel(replay, "Step", "", {0.0F, -262.0F}, {960.0F, 54.0F}, 36.0F, true, w::kInk));
    for (std::size_t i = 0; i < kMoveLines; ++i) {
        page.replayMoves.push_back(engine::HandleTo(
            w::AddLabel(replay, "Moves" + std::to_string(i + 1), "",
                        {0.0F, -315.0F - 44.0F * static_cast<float>(i)}, {kMovesWidth, 44.0F},
                        kMovesFont, false, w::kInk, engine::HorizontalAlignment::Left)));
    }
    page.movesWidth = kMovesWidth;
    page.movesFontSize = kMovesFont;
    page.resultNote = engine::HandleTo(
        w::AddLabel(replay, "Result", "", {0.0F, -462.0F}, {960.0F, 54.0F}, 36.0F, true, w::kInk));
    engine::Label& shared = w::AddLabel(replay, "Shared", "", {0.0F, -522.0F}, {960.0F, 60.0F},
                                        26.0F, false, w::kSoftInk);
    shared.SetWrap(true);
    page.shareNote = engine::HandleTo(shared);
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
    w::AddTextButton(replay, "Share", "Share", {-330.0F, -760.0F}, {290.0F, 110.0F}, 38.0F,
                     w::kGreen, On(handle, &GamesPage::Share));
    w::AddTextButton(replay, "PlayFromHere", "Play from here", {0.0F, -760.0F}, {310.0F, 110.0F},
                     32.0F, w::kOrange, On(handle, &GamesPage::PlayFromHere));
    w::AddTextButton(replay, "ToList", "All games", {330.0F, -760.0F}, {290.0F, 110.0F}, 38.0F,
                     w::kSlate, On(handle, &GamesPage::CloseReplay));
}

}  // namespace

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
    if (!panelImage.Picture()) {
        panelImage.SetColour(w::kCream);
    }
    w::AddLabel(panel, "Title", "Games", {0.0F, 752.0F}, {700.0F, 130.0F}, 76.0F, true, w::kWhite);
    const engine::Handle<GamesPage> handle = engine::HandleTo(page);
    w::AddRoundButton(panel, "Close", "ui/icon_close", "", {425.0F, 752.0F}, 130.0F, w::kRed,
                      [handle] {
                          if (GamesPage* live = handle.Get()) {
                              SoundController::ClickPlaySound();
                              if (live->onClose) {
                                  live->onClose();
                              }
                          }
                      });
    BuildList(panel, page);
    BuildReplay(panel, page);
    return group;
}

}  // namespace draughts
