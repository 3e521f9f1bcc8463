/*
 * Builds the move list and the banner shown over the controls while an earlier move is viewed, and
 * wires both into one MoveListView. BuildMoveList has to run first on an area, because
 * BuildMoveViewBanner looks the view up there and does nothing when it finds none. Both hand the
 * view handles to the widgets they make, and the lines, the mark, the arrows and the banner start
 * inactive. Presses go the other way: each button holds a handle to the view and calls it while it
 * is still alive.
 */
#include "scenes/MoveListLayout.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/PictureStore.h"
#include "game/GameManager.h"
#include "game/MoveListView.h"
#include "scenes/GameSceneHud.h"
#include "scenes/GameSceneWidgets.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

// Anchors are fractions of the parent with y pointing up, so y = 1 is the top edge.
constexpr engine::Vec2 kTopLeft{0.0F, 1.0F};
constexpr engine::Vec2 kCentre{0.5F, 0.5F};
constexpr float kFontSize = 36.0F;
// Ten units more than the font size, which keeps neighbouring lines apart; the mark behind the
// viewed move has the same height, so it covers one line.
constexpr float kLineHeight = 46.0F;
constexpr float kArrowSize = 116.0F;
// The mark behind the move viewed, and the banner over the controls while it is viewed.
constexpr engine::Color kViewedMark = engine::Color::FromBytes(255, 204, 72, 96);
constexpr engine::Color kBannerFace = engine::Color::FromBytes(255, 214, 102);
constexpr engine::Color kBannerBacking = engine::Color::FromBytes(38, 26, 18);
constexpr float kBannerFont = 50.0F;
// Room kept free on each side of the banner's text, so the width and height lose twice these
// amounts.
constexpr engine::Vec2 kBannerInset{48.0F, 24.0F};

// Makes one paging button without giving its rectangle a size or position; the view receives
// kArrowSize for that. The face is the button's target graphic, so the state colours apply to it
// and leave the icon alone.
engine::Button& AddArrow(engine::SceneObject& area, std::string name, std::string_view icon,
                         std::function<void()> onClick) {
    engine::SceneObject& object = area.CreateChild(std::move(name));
    object.AddComponent<engine::ScreenRect>();
    auto& face = object.AddComponent<engine::Image>();
    face.SetPicture(engine::PictureStore::Load("ui/button_round"));
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    engine::ColourSet colours;
    colours.highlighted = engine::Color::FromBytes(255, 238, 214);
    colours.pressed = engine::Color::FromBytes(196, 170, 140);
    colours.disabled = engine::Color::FromBytes(150, 140, 128, 110);
    button.SetColours(colours);
    button.OnClick().AddListener(std::move(onClick));
    engine::Image& arrow =
        gamewidgets::AddImage(object, "Icon", icon, kCentre, {}, {56.0F, 56.0F}, gamewidgets::kInk);
    // Replaces the fixed 56 x 56 rectangle with anchors from a quarter to three quarters and no
    // extra size, so the icon is half as wide and high as its button whatever that measures: 58
    // units on a button of 116.
    arrow.Object().GetComponent<engine::ScreenRect>()->Place({0.25F, 0.25F}, {0.75F, 0.75F},
                                                             kCentre, {}, {});
    return button;
}

}  // namespace

// The area must already carry a ScreenRect, since the view's handle is made from it directly.
// Children are made in drawing order: the mark first, then the lines over it, then the arrows.
void BuildMoveList(engine::SceneObject& area, GameManager& manager,
                   engine::Handle<engine::CanvasGroup> message) {
    auto& view = area.AddComponent<MoveListView>();
    view.group = engine::HandleTo(area.AddComponent<engine::CanvasGroup>());
    view.cover = std::move(message);
    view.manager = engine::HandleTo(manager);
    view.area = engine::HandleTo(*area.GetComponent<engine::ScreenRect>());
    view.fontSize = kFontSize;
    view.lineHeight = kLineHeight;
    view.arrowSize = kArrowSize;
    // Clear, but it takes the presses between and on the lines (which take none themselves).
    area.AddComponent<engine::Image>().SetColour(engine::Color::FromBytes(0, 0, 0, 0));
    engine::Image& mark = gamewidgets::AddImage(area, "Viewed", "ui/button", kTopLeft, {},
                                                {100.0F, kLineHeight}, kViewedMark);
    // The picture has to stretch into a flat strip one line high; keeping its proportions would
    // leave part of the line unmarked.
    mark.SetPreserveAspect(false);
    mark.Object().SetActive(false);
    view.viewedMark = engine::HandleTo(mark);
    // The full stock of labels is made once, up to kMaxLines. Names count from 1 while the vector
    // counts from 0, so view.lines[0] is "Line1".
    for (std::size_t i = 0; i < MoveListView::kMaxLines; ++i) {
        engine::Label& line =
            gamewidgets::AddLabel(area, "Line" + std::to_string(i + 1), "", kTopLeft, {},
                                  {100.0F, kLineHeight}, {kFontSize, false, gamewidgets::kCream});
        line.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
        line.Object().SetActive(false);
        view.lines.push_back(engine::HandleTo(line));
    }
    // The click handlers outlive this function, so they capture a handle and not the local
    // reference. Once the view is gone a press neither plays the sound nor turns the list.
    const engine::Handle<MoveListView> handle = engine::HandleTo(view);
    engine::Button& older = AddArrow(area, "Older", "ui/turn_arrow_up", [handle] {
        if (MoveListView* list = handle.Get()) {
            SoundController::ClickPlaySound();
            list->ShowOlder();
        }
    });
    engine::Button& newer = AddArrow(area, "Newer", "ui/turn_arrow_down", [handle] {
        if (MoveListView* list = handle.Get()) {
            SoundController::ClickPlaySound();
            list->ShowNewer();
        }
    });
    older.Object().SetActive(false);
    newer.Object().SetActive(false);
    view.older = engine::HandleTo(older);
    view.newer = engine::HandleTo(newer);
}

// Leaves before creating anything when the area has no view, so no banner without an owner ends up
// on the page or in the HUD's widget list.
void BuildMoveViewBanner(engine::SceneObject& page, engine::SceneObject& area, GameSceneHud& hud) {
    auto* view = area.GetComponent<MoveListView>();
    if (view == nullptr) {
        return;
    }
    engine::SceneObject& object = page.CreateChild("ViewBanner");
    gamewidgets::Place(object, kCentre, {}, {100.0F, 100.0F});
    // A plain backing hides the controls whole (the button picture's edges are soft); the face
    // over it carries the text.
    object.AddComponent<engine::Image>().SetColour(kBannerBacking);
    engine::Image& face =
        gamewidgets::AddImage(object, "Face", "ui/button", kCentre, {}, {100.0F, 100.0F});
    face.SetColour(kBannerFace);
    face.SetPreserveAspect(false);
    // Stretched over the banner but 16 units smaller in width and height, which leaves a rim of 8
    // units of backing on each side.
    face.Object().GetComponent<engine::ScreenRect>()->Place({0.0F, 0.0F}, {1.0F, 1.0F}, kCentre, {},
                                                            {-16.0F, -16.0F});
    // The button sits on the outer object, whose backing fills the whole banner, while its state
    // colours go to the face.
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    const engine::Handle<MoveListView> handle = engine::HandleTo(*view);
    button.OnClick().AddListener([handle] {
        if (MoveListView* list = handle.Get()) {
            SoundController::ClickPlaySound();
            list->ReturnToGame();
        }
    });
    engine::Label& text =
        gamewidgets::AddLabel(face.Object(), "Text", "", kCentre, {}, {100.0F, 100.0F},
                              {kBannerFont, true, gamewidgets::kInk, true});
    // Takes the inset off both sides: a face of 600 x 120 leaves 504 x 72 for the text.
    text.Object().GetComponent<engine::ScreenRect>()->Place(
        {0.0F, 0.0F}, {1.0F, 1.0F}, kCentre, {}, {-2.0F * kBannerInset.x, -2.0F * kBannerInset.y});
    object.SetActive(false);
    // Pairs the banner with its own member of the screen layout, so the 100 x 100 given above is
    // only a starting size.
    hud.widgets.push_back({object.GetHandle(), &GameScreenLayout::viewBanner});
    view->banner = object.GetHandle();
    view->bannerText = engine::HandleTo(text);
}

}  // namespace draughts
