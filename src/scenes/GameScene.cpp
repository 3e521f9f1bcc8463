/*
 * Builds the match screen in code and registers it, with the templates it uses, in the world.
 * BuildGameScene makes the camera, the game area and the object with GameManager and
 * GamePlayController, then fills a canvas with the game page, the settings page, the dialog parent
 * and the fade. The build functions store handles to their widgets in the controller and in
 * GameSceneHud, which places them for the current layout. Their order matters, since later steps
 * read handles that earlier ones stored. Button taps travel back through callbacks that look the
 * controller up by handle.
 */
#include "scenes/GameScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/Camera.h"
#include "engine/world/PictureStore.h"
#include "engine/world/Sprite.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "game/Turn.h"
#include "menu/SettingController.h"
#include "scenes/BoardTemplate.h"
#include "scenes/GameSceneHud.h"
#include "scenes/GameSceneWidgets.h"
#include "scenes/MoveListLayout.h"
#include "scenes/ResultDialogLayouts.h"
#include "scenes/SceneWidgets.h"
#include "scenes/SettingsPage.h"
#include "scenes/ShellLayouts.h"
#include "settings/GameController.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

using engine::Color;
using engine::Vec2;
using gamewidgets::AddImage;
using gamewidgets::AddLabel;
using gamewidgets::AddRoundButton;
using gamewidgets::AddWideButton;
using gamewidgets::LabelStyle;

constexpr Vec2 kMiddle{0.5F, 0.5F};
constexpr Color kCameraBackground = Color::FromBytes(38, 26, 18);
constexpr Color kMessageBacking = Color::FromBytes(52, 32, 18, 236);
// Lower than the board frame's order of -2, so the picture stays behind everything BoardTemplate
// draws.
constexpr int kBackgroundOrder = -10;
// How far the turn marker bobs, in design units.
constexpr float kTurnRise = 14.0F;

// Keeps the background picture over the camera's whole view, its proportions kept.
class CoverView : public engine::Component {
public:
    // Must be set after the component is added; while it yields no camera, onFrame leaves the
    // sprite as it is.
    engine::Handle<engine::Camera> camera;

protected:
    // Worked out anew in every frame, so a rotated screen, a moved camera or an exchanged picture
    // needs no notification.
    void onFrame() override {
        engine::Camera* view = camera.Get();
        auto* sprite = GetComponent<engine::Sprite>();
        if (view == nullptr || sprite == nullptr) {
            return;
        }
        // The orthographic size is half the view's height: a size of 5 shows 10 units from top to
        // bottom.
        const float height = 2.0F * view->OrthographicSize();
        const float width = height * view->Aspect();
        // The portrait shape, 0.5625, stands in while there is no picture or it reports an empty
        // size, which would otherwise lead to a division by zero below.
        float pictureAspect = 1080.0F / 1920.0F;
        if (const engine::PictureRef& picture = sprite->Picture()) {
            if (picture->Width() > 0 && picture->Height() > 0) {
                pictureAspect =
                    static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
            }
        }
        // The larger of two heights: the view's own, and the one at which the picture is as wide
        // as the view. For a view 20 wide and 10 high and a picture aspect of 0.5625, the second
        // is about 35.6, so the sprite becomes 20 x 35.6 and overhangs above and below. For a view
        // 4.5 wide and 10 high it is 8, so the height stays 10 and the 5.625 width overhangs at
        // the sides.
        const float coverHeight = std::max(height, width / pictureAspect);
        sprite->SetSize({coverHeight * pictureAspect, coverHeight});
        // Follows the camera in x and y only; z is set to 0 so that the picture does not move to
        // the camera's own depth.
        const engine::Vec3 centre = view->Object().Position();
        Object().SetPosition({centre.x, centre.y, 0.0F});
    }
};

// While a dialog or a question is open under its object, the screen's own buttons do not take
// taps: the invisible image of the dialog parent catches them.
class ModalBlocker : public engine::Component {
protected:
    void onFrame() override {
        auto* image = GetComponent<engine::Image>();
        if (image == nullptr) {
            return;
        }
        // One open child is enough, so the loop stops at the first. A child that is destroyed but
        // still listed does not count, or a closed dialog could go on blocking the buttons.
        bool open = false;
        for (std::size_t i = 0; i < Object().ChildCount() && !open; ++i) {
            open = Object().Child(i).ActiveSelf() && !Object().Child(i).IsDestroyed();
        }
        // Set in both directions on every frame, so dialogs need not report that they open or
        // close.
        image->SetReceivesInput(open);
    }
};

// Wraps an action on the controller as a button callback. The callback keeps a handle instead of
// the reference, so a tap that comes after the controller is gone does nothing.
template <class Action>
std::function<void()> Call(GamePlayController& controller, Action action) {
    const engine::Handle<GamePlayController> handle = engine::HandleTo(controller);
    return [handle, action] {
        if (GamePlayController* target = handle.Get()) {
            action(*target);
        }
    };
}

// The settings page closing over the game shows the game's first page, and the game area and the
// board again when the page hid them.
void ReturnToGameWhenSettingsClose(engine::CanvasGroup& settingsPage,
                                   GamePlayController& controller) {
    // Without a SettingController on the page there is nothing to hook into, and the game page is
    // built all the same.
    auto* page = settingsPage.Object().GetComponent<SettingController>();
    if (page == nullptr) {
        return;
    }
    page->onClosedOverGame = Call(controller, [](GamePlayController& game) {
        game.showPage(0);
        engine::SceneObject* area = game.gameArea.Get();
        // The settings button in BuildControls sends this same id when it opens the page, so it is
        // sent here only while the game area is inactive.
        if (area != nullptr && !area->ActiveSelf()) {
            game.gameBtn(GamePlayController::kSettingsBtn);
        }
    });
}

// The page covers its whole parent. Pages made later lie further down the canvas's child list, and
// the returned group is what the controller's Page list refers to.
engine::CanvasGroup& AddPage(engine::SceneObject& canvas, std::string name) {
    engine::SceneObject& page = canvas.CreateChild(std::move(name));
    page.AddComponent<engine::ScreenRect>().Fill();
    return page.AddComponent<engine::CanvasGroup>();
}

// Strength, clock, the two sides with their counters, and the turn marker. GameSceneHud gives
// each its place; they are made at the centre.
void BuildHeadsUp(engine::SceneObject& page, GamePlayController& controller, GameSceneHud& hud) {
    // Stores which field of GameScreenLayout belongs to the widget, not the field's value, so
    // GameSceneHud can look the place up again in a different layout.
    const auto slot = [&hud](engine::Graphic& widget, HudSlot GameScreenLayout::*place) {
        hud.widgets.push_back({widget.Object().GetHandle(), place});
    };
    // The 100 x 100 size is a placeholder until the hud applies the slot. The label is returned so
    // that the caller can keep a handle to it.
    const auto label = [&](std::string name, std::string text, LabelStyle style,
                           HudSlot GameScreenLayout::*place) -> engine::Label& {
        engine::Label& made =
            AddLabel(page, std::move(name), std::move(text), kMiddle, {}, {100.0F, 100.0F}, style);
        slot(made, place);
        return made;
    };
    controller.GameMode = engine::HandleTo(
        label("GameMode", "EASY", {78.0F, true, gamewidgets::kCream}, &GameScreenLayout::gameMode));
    controller.timeTick = engine::HandleTo(
        label("Clock", "00:00", {60.0F, false, gamewidgets::kSoftCream}, &GameScreenLayout::clock));
    const LabelStyle header{54.0F, true, gamewidgets::kCream};
    const LabelStyle counter{42.0F, false, gamewidgets::kSoftCream};
    controller.PlayerHeader =
        engine::HandleTo(label("PlayerHeader", "You", header, &GameScreenLayout::playerHeader));
    controller.MoveCountPlayer = engine::HandleTo(
        label("MoveCountPlayer", "Move: 0", counter, &GameScreenLayout::playerMoves));
    controller.PieceCountPlayer = engine::HandleTo(
        label("PieceCountPlayer", "Pieces: 0", counter, &GameScreenLayout::playerPieces));
    controller.AIHeader =
        engine::HandleTo(label("AIHeader", "Computer", header, &GameScreenLayout::aiHeader));
    controller.MoveCountAI =
        engine::HandleTo(label("MoveCountAI", "Move: 0", counter, &GameScreenLayout::aiMoves));
    controller.PieceCountAi =
        engine::HandleTo(label("PieceCountAi", "Pieces: 0", counter, &GameScreenLayout::aiPieces));

    // The marker gets no slot of its own. The hud receives it together with the two side headers.
    engine::Image& marker = AddImage(page, "TurnImg", "ui/turn_arrow_up", kMiddle, {},
                                     {64.0F, 64.0F}, gamewidgets::kTeal);
    marker.Object().AddComponent<Turn>();
    controller.TurnImg = engine::HandleTo(marker);
    hud.turnMarker = marker.Object().GetHandle();
    // Reads back the handles stored above without a null check, so both headers must be made
    // before this point.
    hud.playerHeader = controller.PlayerHeader.Get()->Object().GetHandle();
    hud.aiHeader = controller.AIHeader.Get()->Object().GetHandle();

    engine::Label& thinking =
        label("Thinking", "thinking…", {36.0F, false, gamewidgets::kSoftCream},
              &GameScreenLayout::thinking);
    // Hidden by deactivating the object; its slot is registered all the same, so it has a place
    // when it is shown.
    thinking.Object().SetActive(false);
    controller.thinkingSign = engine::HandleTo(thinking);

    // The list of moves fills this area; nothing else is drawn in it.
    engine::SceneObject& moveList = page.CreateChild("MoveListArea");
    gamewidgets::Place(moveList, kMiddle, {}, {100.0F, 100.0F});
    // BuildGameScene passes this area on to BuildMoveList and BuildMoveViewBanner, so BuildHeadsUp
    // has to run before them.
    hud.moveListArea = moveList.GetHandle();
}

// A dark pill with a short message over the move list strip, hidden until a message comes.
void BuildMessage(engine::SceneObject& page, GamePlayController& controller, GameSceneHud& hud) {
    engine::SceneObject& box = page.CreateChild("Message");
    gamewidgets::Place(box, kMiddle, {}, {100.0F, 100.0F});
    auto& backing = box.AddComponent<engine::Image>();
    backing.SetPicture(engine::PictureStore::Load("ui/button"));
    backing.SetColour(kMessageBacking);
    // Taps on the pill pass through to whatever lies under it.
    backing.SetReceivesInput(false);
    auto& group = box.AddComponent<engine::CanvasGroup>();
    // The message starts both fully transparent and, below, inactive; showing it takes a change to
    // both.
    group.SetOpacity(0.0F);
    engine::Label& text = AddLabel(box, "Text", "", kMiddle, {0.0F, 4.0F}, {600.0F, 80.0F},
                                   {46.0F, true, gamewidgets::kCream});
    box.SetActive(false);
    hud.widgets.push_back({box.GetHandle(), &GameScreenLayout::message});
    // The controller holds the group, which carries the opacity, apart from the label, which
    // carries the words.
    controller.messageBox = engine::HandleTo(group);
    controller.messageText = engine::HandleTo(text);
}

// Back to the menu and the settings at the top corners, the undo button under the board (beside
// it in landscape); the two-player layout has an undo button of its own.
void BuildControls(engine::SceneObject& page, GamePlayController& controller, GameSceneHud& hud) {
    const auto slot = [&hud](engine::Button& button, HudSlot GameScreenLayout::*place) {
        hud.widgets.push_back({button.Object().GetHandle(), place});
    };
    slot(AddRoundButton(page, "BackToMenu", "ui/icon_home", "", kMiddle, {},
                        Call(controller,
                             [](GamePlayController& screen) {
                                 screen.gameBtn(GamePlayController::kBackToMenu);
                             })),
         &GameScreenLayout::backToMenu);
    slot(AddRoundButton(page, "SettingsBtn", "ui/icon_settings", "", kMiddle, {},
                        Call(controller,
                             [](GamePlayController& screen) {
                                 screen.onePlayerSettingClick();
                                 screen.gameBtn(GamePlayController::kSettingsBtn);
                             })),
         &GameScreenLayout::settings);

    engine::Button& suggest = AddRoundButton(
        page, "Suggest", "ui/icon_bulb", "", kMiddle, {},
        Call(controller, [](GamePlayController& screen) { screen.onSuggestClick(); }));
    slot(suggest, &GameScreenLayout::suggest);
    controller.suggestButton = suggest.Object().GetHandle();

    // The two control groups both fill the page, and their undo buttons share one layout slot.
    // They would lie on top of each other, so one group at a time should be active; the one-player
    // group is the one that starts visible.
    engine::SceneObject& one = page.CreateChild("OnePlayerControls");
    one.AddComponent<engine::ScreenRect>().Fill();
    slot(AddWideButton(
             one, "Undo", "ui/icon_undo", "Undo", kMiddle, {},
             Call(controller, [](GamePlayController& screen) { screen.onePlayerUndoClick(); })),
         &GameScreenLayout::undo);
    controller.onePlayerControls = one.GetHandle();

    engine::SceneObject& two = page.CreateChild("TwoPlayerControls");
    two.AddComponent<engine::ScreenRect>().Fill();
    slot(AddWideButton(
             two, "Undo", "ui/icon_undo", "Undo", kMiddle, {},
             Call(controller, [](GamePlayController& screen) { screen.twoPlayerUndoClick(); })),
         &GameScreenLayout::undo);
    two.SetActive(false);
    controller.twoPlayerControls = two.GetHandle();

    // Both modes: give the game up, or offer a draw.
    const auto manager = [&controller](void (GameManager::*action)()) {
        return Call(controller, [action](GamePlayController& screen) {
            if (GameManager* owner = screen.gameManager.Get()) {
                SoundController::ClickPlaySound();
                (owner->*action)();
            }
        });
    };
    // These two are children of the page itself rather than of a control group, so switching
    // between the groups does not hide them.
    slot(widgets::AddTextButton(page, "Resign", "Resign", {}, {250.0F, 150.0F}, 38.0F,
                                widgets::kRed, manager(&GameManager::Resign)),
         &GameScreenLayout::resign);
    slot(widgets::AddTextButton(page, "OfferDraw", "Offer draw", {}, {250.0F, 150.0F}, 34.0F,
                                widgets::kSlate, manager(&GameManager::OfferDraw)),
         &GameScreenLayout::offerDraw);
}

void BuildGameScene(engine::Scene& scene) {
    // The camera comes first because the background's CoverView and the manager both take a handle
    // to it.
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetBackground(kCameraBackground);

    engine::SceneObject& area = scene.CreateObject("GameArea");
    engine::SceneObject& background = area.CreateChild("Background");
    auto& backdrop = background.AddComponent<engine::Sprite>();
    // The picture is fetched once, while the scene is being built; CoverView changes its size and
    // position but not the picture.
    backdrop.SetPicture(GameController::Instance().GetCurrentBackgroundSprite());
    backdrop.SetOrder(kBackgroundOrder);
    background.AddComponent<CoverView>().camera = engine::HandleTo(camera);

    engine::SceneObject& screen = scene.CreateObject("GameScene");
    auto& manager = screen.AddComponent<GameManager>();
    auto& controller = screen.AddComponent<GamePlayController>();
    // Just the template's name is stored; GameScene::Register has the template itself registered.
    manager.boardTemplate = std::string(BoardTemplate::kBoard);
    manager.cam = engine::HandleTo(camera);
    controller.gameManager = engine::HandleTo(manager);
    controller.gameArea = area.GetHandle();

    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::CanvasGroup& gamePage = AddPage(canvasObject, "GamePage");
    auto& hud = gamePage.Object().AddComponent<GameSceneHud>();
    hud.turnRise = kTurnRise;
    // These calls depend on their order: BuildHeadsUp stores moveListArea and BuildMessage stores
    // messageBox, and both are read by BuildMoveList.
    BuildHeadsUp(gamePage.Object(), controller, hud);
    BuildControls(gamePage.Object(), controller, hud);
    BuildMessage(gamePage.Object(), controller, hud);
    BuildMoveList(*hud.moveListArea.Get(), manager, controller.messageBox);
    BuildMoveViewBanner(gamePage.Object(), *hud.moveListArea.Get(), hud);
    engine::CanvasGroup& settingsPage = AddPage(canvasObject, "SettingsPage");
    FillSettingsPage(settingsPage);
    ReturnToGameWhenSettingsClose(settingsPage, controller);
    // The order gives the page numbers: the game page is 0, the number passed to showPage when the
    // settings close.
    controller.Page = {engine::HandleTo(gamePage), engine::HandleTo(settingsPage)};

    // Dialogs and the draw question open here, over both pages.
    engine::SceneObject& dialogs =
        canvasObject.CreateChild(std::string(GamePlayController::kDialogParent));
    dialogs.AddComponent<engine::ScreenRect>().Fill();
    // Fully transparent, there to catch taps and not to be seen. It starts without input, and
    // ModalBlocker turns that on while a dialog is open.
    auto& dialogBackdrop = dialogs.AddComponent<engine::Image>();
    dialogBackdrop.SetColour(Color::FromBytes(0, 0, 0, 0));
    dialogBackdrop.SetReceivesInput(false);
    dialogs.AddComponent<ModalBlocker>();
    manager.cMain = dialogs.GetHandle();

    // Created last, after the pages and the dialog parent. It covers the whole canvas, so it must
    // not receive input, or it would take the taps meant for everything under it.
    engine::SceneObject& fadeObject = canvasObject.CreateChild("Fade");
    fadeObject.AddComponent<engine::ScreenRect>().Fill();
    auto& fade = fadeObject.AddComponent<engine::Image>();
    fade.SetColour(Color::FromBytes(0, 0, 0));
    fade.SetReceivesInput(false);
    controller.Fade = engine::HandleTo(fade);
}

}  // namespace

// Hands over BuildGameScene as a function for the scene name instead of calling it. The templates
// are registered first, so they are known by the time the scene is built and asks for the board by
// name.
void GameScene::Register(engine::World& world) {
    BoardTemplate::Register(world.Templates());
    RegisterResultDialogLayouts(world.Templates());
    RegisterShellLayouts(world.Templates());
    world.Scenes().Register(std::string(kName), BuildGameScene);
}

}  // namespace draughts
