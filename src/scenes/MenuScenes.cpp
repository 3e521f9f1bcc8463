/*
 * Builds the two menu scenes from shared parts: the background, the logo, six mode buttons and a
 * bottom row. The main menu gives its widgets to MenuManager, which receives the clicks by button
 * name or page number, and adds the settings page, the Games page, a promotion pop-up and a fade.
 * The other menu has no MenuManager and binds its buttons straight to MainController methods.
 * Order matters in the main menu, since pages are addressed by their position in `menu.Page`.
 */
#include "scenes/MenuScenes.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/PictureStore.h"
#include "game/GamesPage.h"
#include "menu/MainController.h"
#include "menu/MenuButton.h"
#include "menu/MenuManager.h"
#include "menu/PromotionWindow.h"
#include "menu/SettingController.h"
#include "scenes/GamesPageLayout.h"
#include "scenes/SceneWidgets.h"
#include "scenes/SettingsPage.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

using engine::Color;
using engine::Vec2;
namespace w = widgets;

// Canvas units per world unit: the camera shows 10 units over the canvas's 1920.
constexpr float kUnitsPerWorld = 192.0F;
constexpr Vec2 kLogoSize{820.0F, 394.0F};
// In canvas units this is 6.6 * 192 = 1267. The logo is 394 high, so its lower edge is at about
// 1070, clear of the canvas's top edge at 960.
constexpr float kLogoStartHeight = 6.6F;  // world units: above the top of the screen
// Six buttons between the logo (down to 494) and the bottom buttons (up from -650).
constexpr Vec2 kModeButtonSize{660.0F, 160.0F};
// Rows go down from here to 362 - 5 * 176 = -518. The last button ends at -598, above the bottom
// row's top edge at -650, and the first starts at 442, below the logo.
constexpr float kFirstModeY = 362.0F;
constexpr float kModeSpacing = 176.0F;
// Buttons are 660 wide, so the near edge starts at 1070 from the centre, well outside the 540 of a
// canvas 1080 wide.
constexpr float kModeStartX = 1400.0F;  // canvas units: beside the screen
constexpr float kBottomY = -745.0F;
// Settings, Games and Quit side by side.
constexpr float kBottomSpacing = 300.0F;

struct ModeChoice {
    const char* name;  // the mode, as the menu's buttons name it
    const char* text;
    Color face;
};
// The order sets the row of each button, the side it starts from and, in the other menu, the
// controller method it runs, so `operations` below must list its methods in the same order. In the
// main menu the name is passed to MenuManager::menuBtn.
constexpr std::array kModes{ModeChoice{"EASY", "Easy", w::kGreen},
                            ModeChoice{"MEDIUM", "Medium", w::kBlue},
                            ModeChoice{"HARD", "Hard", w::kOrange},
                            ModeChoice{"EXPERT", "Expert", w::kRed},
                            ModeChoice{"MASTER", "Master", w::kCharcoal},
                            ModeChoice{"TWOPLAYER", "Two Players", w::kPurple}};

template <class T, class F>
std::function<void()> Call(const engine::Handle<T>& target, F action) {
    // Binds a click to a component without keeping a raw pointer to it. The target is looked up on
    // each call, and the action gets a reference only while the target is alive.
    return [target, action] {
        if (T* live = target.Get()) {
            action(*live);
        }
    };
}

// Stores a handle to the picture in the controller's `bg`, through which the controller and the
// skin list in the settings page can change it later.
engine::SceneObject& AddBackground(engine::SceneObject& canvas, MainController& controller) {
    engine::SceneObject& object = w::AddFullScreen(canvas, "Background");
    auto& picture = object.AddComponent<engine::Image>();
    picture.SetColour(Color::FromBytes(255, 255, 255));
    picture.SetReceivesInput(false);
    controller.bg = engine::HandleTo(picture);
    // Until the controller sets the skin's picture on its first frame.
    picture.SetPicture(GameController::Instance().GetCurrentBackgroundSprite());
    return object;
}

// `startX` is the only difference between the two menus: the main one starts its buttons beside
// the screen, the other puts them straight at 0. The row alone sets the height, so row 2 is at 362
// - 2 * 176 = 10.
engine::Button& AddModeButton(engine::SceneObject& parent, const ModeChoice& mode, int row,
                              float startX, std::function<void()> onClick) {
    engine::Button& button =
        w::AddTextButton(parent, std::string(mode.name), mode.text,
                         {startX, kFirstModeY - kModeSpacing * static_cast<float>(row)},
                         kModeButtonSize, 70.0F, mode.face, std::move(onClick));
    button.Object().AddComponent<MenuButton>();
    return button;
}

engine::Image& AddFade(engine::SceneObject& canvas) {
    engine::SceneObject& object = w::AddFullScreen(canvas, "Fade");
    auto& fade = object.AddComponent<engine::Image>();
    // Starts fully opaque, so the menu is covered in black until the fade's colour is changed. It
    // takes no input, so even then it does not block the widgets it covers.
    fade.SetColour(Color::FromBytes(0, 0, 0, 255));
    fade.SetReceivesInput(false);
    return fade;
}

// The pop-up that promotes another app: a panel that slides up from below over a shade.
PromotionWindow& AddPromotion(engine::SceneObject& canvas) {
    engine::SceneObject& window = w::AddFullScreen(canvas, "PromotionWindow");
    // Stays inactive until it is wanted, so neither the shade nor the panel covers the menu at the
    // start.
    window.SetActive(false);
    auto& promotion = window.AddComponent<PromotionWindow>();
    auto& shade = window.AddComponent<engine::Image>();
    shade.SetColour(w::kShade);

    // Starts below the canvas: half its height is 544, so its top edge is at -1600 + 544 = -1056,
    // under the bottom edge at -960. Together with the zero opacity below, this is the state from
    // which it is brought in.
    engine::SceneObject& popup = w::AddChild(window, "Popup", {0.0F, -1600.0F}, {900.0F, 1088.0F});
    auto& group = popup.AddComponent<engine::CanvasGroup>();
    group.SetOpacity(0.0F);
    auto& panel = popup.AddComponent<engine::Image>();
    panel.SetPicture(engine::PictureStore::Load("ui/panel_promotion"));
    if (!panel.Picture()) {
        panel.SetColour(w::kCream);
    }
    // The pop-up is handed over as its canvas group, which gives access to both its opacity and
    // its object.
    promotion.Popup = engine::HandleTo(group);
    w::AddLabel(popup, "Title", "More Games", {0.0F, 425.0F}, {760.0F, 120.0F}, 68.0F, true,
                w::kWhite);
    w::AddImage(popup, "Picture", "icon", {0.0F, 170.0F}, {300.0F, 300.0F});
    engine::Label& message =
        w::AddLabel(popup, "Message", "Like draughts? Try our other board games, free to play.",
                    {0.0F, -85.0F}, {680.0F, 170.0F}, 46.0F, false, w::kInk);
    message.SetWrap(true);
    const engine::Handle<PromotionWindow> handle = engine::HandleTo(promotion);
    // Both buttons close the window through the same method. The argument tells it whether the
    // offer was taken up: true here, false for "Not now".
    w::AddTextButton(popup, "Open", "Take a look", {0.0F, -260.0F}, {560.0F, 150.0F}, 56.0F,
                     w::kGreen, Call(handle, [](PromotionWindow& p) { p.hide(true); }));
    w::AddTextButton(popup, "NotNow", "Not now", {0.0F, -410.0F}, {400.0F, 120.0F}, 44.0F,
                     w::kSlate, Call(handle, [](PromotionWindow& p) { p.hide(false); }));
    return promotion;
}

}  // namespace

// Creates the controllers first, because the widgets' callbacks and the background need them, then
// builds the pages and passes their handles to MenuManager.
void BuildMenuScene(engine::Scene& scene) {
    engine::SceneObject& camera = w::AddCamera(scene, Color::FromBytes(20, 16, 14));
    engine::SceneObject& controllerObject = scene.CreateObject("Menu");
    auto& controller = controllerObject.AddComponent<MainController>();
    auto& menu = controllerObject.AddComponent<MenuManager>();
    const engine::Handle<MenuManager> menuHandle = engine::HandleTo(menu);

    engine::Canvas& canvas = w::AddCanvas(scene, "Canvas", 0, &camera);
    engine::SceneObject& root = canvas.Object();
    AddBackground(root, controller);

    engine::SceneObject& mainPage = w::AddFullScreen(root, "MainPage");
    // Pages are pushed in the order main, settings, games. The main page has to stay first, since
    // closing the Games page calls showPage(0), and the positions of the other two have to agree
    // with kMenuSettingsPage and kMenuGamesPage.
    menu.Page.push_back(engine::HandleTo(mainPage.AddComponent<engine::CanvasGroup>()));
    engine::Image& logo = w::AddImage(mainPage, "Logo", "ui/logo",
                                      {0.0F, kLogoStartHeight * kUnitsPerWorld}, kLogoSize);
    logo.SetPreserveAspect(true);
    menu.MenuLogo = engine::HandleTo(logo);
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const std::string name = kModes[i].name;
        // Even rows start on the left and odd rows on the right, so Easy comes from the left,
        // Medium from the right, and so on.
        const float startX = i % 2 == 0 ? -kModeStartX : kModeStartX;
        engine::Button& button = AddModeButton(mainPage, kModes[i], static_cast<int>(i), startX,
                                               Call(menuHandle, [name](MenuManager& m) {
                                                   SoundController::ClickPlaySound();
                                                   m.menuBtn(name);
                                               }));
        // Handles are added in row order, so the index in `Child` equals the index in kModes.
        menu.Child.push_back(button.Object().GetHandle());
    }
    // Reports the press by name and then opens the settings page. Quit below makes only the first
    // of these calls, and Games only the second.
    engine::Button& settings = w::AddRoundButton(mainPage, "SettingBtn", "ui/icon_settings",
                                                 "Settings", {-kBottomSpacing, kBottomY}, 190.0F,
                                                 w::kPurple, Call(menuHandle, [](MenuManager& m) {
                                                     SoundController::ClickPlaySound();
                                                     m.btmBtn("SettingBtn");
                                                     m.showPage(kMenuSettingsPage);
                                                 }));
    engine::Button& quit =
        w::AddRoundButton(mainPage, "Quit", "ui/icon_close", "Quit", {kBottomSpacing, kBottomY},
                          190.0F, w::kRed, Call(menuHandle, [](MenuManager& m) {
                              SoundController::ClickPlaySound();
                              m.btmBtn("Quit");
                          }));
    engine::Button& games =
        w::AddRoundButton(mainPage, "Games", "ui/icon_replay", "Games", {0.0F, kBottomY}, 190.0F,
                          w::kBlue, Call(menuHandle, [](MenuManager& m) {
                              SoundController::ClickPlaySound();
                              m.showPage(kMenuGamesPage);
                          }));
    // Listed from left to right as they stand on the screen, which is also their order in
    // `BottomBtn`. At zero scale they cannot be seen until something scales them up.
    for (engine::Button* button : {&settings, &games, &quit}) {
        button->Object().SetLocalScale(engine::Vec3::Uniform(0.0F));
        menu.BottomBtn.push_back(button->Object().GetHandle());
    }

    engine::CanvasGroup& settingsPage = BuildSettingsPage(root);
    menu.Page.push_back(engine::HandleTo(settingsPage));
    // In the menu the background follows the board skin at once.
    if (auto* page = settingsPage.GetComponent<SettingController>()) {
        if (engine::Dropdown* boards = page->skinBoardDrop.Get()) {
            const engine::Handle<MainController> handle = engine::HandleTo(controller);
            // Heard before the page stores the choice, so it shows the chosen picture itself.
            boards->OnValueChanged().AddListener([handle](int index) {
                // The controller and its picture are each checked, since either may be gone when
                // the choice changes. The list's index is used directly as the background's index,
                // so the two have to keep the same order.
                MainController* live = handle.Get();
                if (engine::Image* picture = live != nullptr ? live->bg.Get() : nullptr) {
                    picture->SetPicture(live->GameController().GetBackgroundSprite(index));
                }
            });
        }
    }

    engine::CanvasGroup& gamesPage = BuildGamesPage(root);
    menu.Page.push_back(engine::HandleTo(gamesPage));
    if (auto* games = gamesPage.GetComponent<GamesPage>()) {
        // Closing the page returns to the main page at position 0.
        games->onClose = Call(menuHandle, [](MenuManager& m) { m.showPage(0); });
        // Playing on from a replayed position takes the same path as the Two Players button, so
        // this name must stay equal to the one in kModes.
        games->onPlay = Call(menuHandle, [](MenuManager& m) { m.menuBtn("TWOPLAYER"); });
        const engine::Handle<GamesPage> page = engine::HandleTo(*games);
        // Lets MenuManager ask the page to close its topmost part first. The result is false when
        // the page is gone or reports that it closed nothing, so the caller can tell whether the
        // request was used up.
        menu.closeGamesPage = [page] {
            GamesPage* live = page.Get();
            return live != nullptr && live->CloseTopmost();
        };
    }

    menu.promWindow = engine::HandleTo(AddPromotion(root));
    menu.Fade = engine::HandleTo(AddFade(root));
}

// Here the logo and buttons stand at their final places from the start, with no pages, pop-up or
// fade. MenuManager is used only for its logo height constant.
void BuildAlternativeMenuScene(engine::Scene& scene) {
    engine::SceneObject& camera = w::AddCamera(scene, Color::FromBytes(20, 16, 14));
    engine::SceneObject& controllerObject = scene.CreateObject("MainController");
    auto& controller = controllerObject.AddComponent<MainController>();
    const engine::Handle<MainController> handle = engine::HandleTo(controller);

    engine::Canvas& canvas = w::AddCanvas(scene, "Canvas", 0, &camera);
    engine::SceneObject& root = canvas.Object();
    AddBackground(root, controller);
    w::AddImage(root, "Logo", "ui/logo", {0.0F, MenuManager::kLogoHeight * kUnitsPerWorld},
                kLogoSize)
        .SetPreserveAspect(true);
    using Operation = void (MainController::*)();
    // Matched to kModes by position. A mode added there needs its method here too: the array takes
    // its size from kModes, so a shorter list still compiles and leaves a null member pointer at
    // the end.
    constexpr std::array<Operation, kModes.size()> operations{
        &MainController::onModeEasy,   &MainController::onModeMedium,
        &MainController::onModeHard,   &MainController::onModeExpert,
        &MainController::onModeMaster, &MainController::onMode2Player};
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        // Copied out of the array so that the callback holds the method itself and does not depend
        // on the loop or on this function's locals.
        const Operation operation = operations[i];
        AddModeButton(root, kModes[i], static_cast<int>(i), 0.0F,
                      Call(handle, [operation](MainController& c) { (c.*operation)(); }));
    }
    // With only two buttons the bottom row uses offsets of 170 to either side, not the 300 of the
    // three-button row. Each is 190 wide, which leaves 150 units between them.
    w::AddRoundButton(root, "Help", "ui/icon_next", "Help", {-170.0F, kBottomY}, 190.0F, w::kBlue,
                      Call(handle, [](MainController& c) { c.onHelp(); }));
    w::AddRoundButton(root, "Exit", "ui/icon_close", "Quit", {170.0F, kBottomY}, 190.0F, w::kRed,
                      Call(handle, [](MainController& c) { c.onExit(); }));
}

}  // namespace draughts
