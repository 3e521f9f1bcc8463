/*
 * Builds the three end-of-game dialogs and registers each builder under the layout name its dialog
 * class declares. Every builder follows the same order: the backdrop on the root, the dialog
 * component, the panel with its texts, and last a row of three buttons. The dialog has to exist
 * before the buttons, because their click handlers hold a handle to it. The win and two-player
 * builders also store handles to the labels whose text depends on the match, whereas the loss
 * dialog has only fixed texts.
 */
#include "scenes/ResultDialogLayouts.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/PictureStore.h"
#include "game/ResultDialogs.h"
#include "scenes/GameSceneWidgets.h"

namespace draughts {

namespace {

using engine::Color;
using engine::Vec2;
using gamewidgets::AddImage;
using gamewidgets::AddLabel;
using gamewidgets::AddRoundButton;
using gamewidgets::LabelStyle;

// Serves as the anchor of everything on the panels, so positions count from the panel's centre,
// with y pointing up.
constexpr Vec2 kCentre{0.5F, 0.5F};
// An alpha of 150 out of 255 is about 59 percent, so the game stays visible behind the dialog.
constexpr Color kDim = Color::FromBytes(12, 8, 4, 150);
constexpr float kButtonRowSpacing = 270.0F;

// The dialog's own rectangle and its backdrop: below the parent, as wide and as tall as it.
void BuildBackdrop(engine::SceneObject& root) {
    // The anchors run from one parent height below the bottom edge up to that edge. Under a parent
    // 1920 units tall the dialog therefore lies from -1920 to 0, just out of view.
    root.AddComponent<engine::ScreenRect>().Place({0.0F, -1.0F}, {1.0F, 0.0F}, kCentre, {}, {});
    // Takes the taps meant for the game underneath while the dialog is open.
    root.AddComponent<engine::Image>().SetColour(kDim);
}

// Adds the centred panel that holds a dialog's content. Its CanvasGroup is not returned, so a
// builder that needs it fetches it from the panel, as the win window does.
engine::SceneObject& BuildPanel(engine::SceneObject& root, const char* picture, Vec2 size) {
    engine::SceneObject& panel = root.CreateChild("Popup");
    gamewidgets::Place(panel, kCentre, {0.0F, 0.0F}, size);
    panel.AddComponent<engine::CanvasGroup>();
    auto& image = panel.AddComponent<engine::Image>();
    image.SetPicture(engine::PictureStore::Load(picture));
    // Without its picture the panel becomes a plain cream rectangle, on which the dark text stays
    // readable. A picture that loads keeps its own colours.
    if (!image.Picture()) {
        image.SetColour(Color::FromBytes(250, 236, 205));
    }
    return panel;
}

// Turns a method of the dialog that takes no arguments into a click handler. The handler keeps a
// handle, so a click after the dialog has been destroyed does nothing; a reference would dangle
// there.
template <class Dialog, class Action>
std::function<void()> Bind(Dialog& dialog, Action action) {
    const engine::Handle<Dialog> handle = engine::HandleTo(dialog);
    return [handle, action] {
        if (Dialog* target = handle.Get()) {
            (target->*action)();
        }
    };
}

// Three round buttons side by side at height `y` of the panel.
template <class Dialog, class Menu, class Again, class Third>
void AddButtonRow(engine::SceneObject& panel, Dialog& dialog, float y, Menu menu, Again again,
                  const char* thirdName, const char* thirdIcon, const char* thirdCaption,
                  Third third) {
    // The first two buttons are alike in every dialog and sit at x = -270 and 0. The caller
    // chooses the third, at 270, and its name is also the name of the child object.
    AddRoundButton(panel, "Menu", "ui/icon_home", "Menu", kCentre, {-kButtonRowSpacing, y},
                   Bind(dialog, menu), gamewidgets::kInk);
    AddRoundButton(panel, "PlayAgain", "ui/icon_replay", "Again", kCentre, {0.0F, y},
                   Bind(dialog, again), gamewidgets::kInk);
    AddRoundButton(panel, thirdName, thirdIcon, thirdCaption, kCentre, {kButtonRowSpacing, y},
                   Bind(dialog, third), gamewidgets::kInk);
}

void BuildWinWindow(engine::SceneObject& root) {
    BuildBackdrop(root);
    auto& dialog = root.AddComponent<ResultDialog>();
    engine::SceneObject& panel = BuildPanel(root, "ui/panel_win", {980.0F, 1140.0F});
    // The win dialog is the only one of the three that is given its panel's CanvasGroup.
    dialog.Popup = engine::HandleTo(*panel.GetComponent<engine::CanvasGroup>());
    AddLabel(panel, "Title", "You Win !", kCentre, {0.0F, 445.0F}, {860.0F, 130.0F},
             {88.0F, true, Color::White()});
    // The stars stand at x = -200, 0 and 200, with the middle one raised from 220 to 250 to form
    // an arch. At 170 units wide they leave gaps of 30.
    for (int i = 0; i < 3; ++i) {
        AddImage(panel, "Star", "ui/star", kCentre,
                 {-200.0F + 200.0F * static_cast<float>(i), i == 1 ? 250.0F : 220.0F},
                 {170.0F, 170.0F});
    }
    const LabelStyle caption{46.0F, false, gamewidgets::kInk};
    const LabelStyle value{84.0F, true, gamewidgets::kInk};
    // Time and best time form two columns centred at -210 and 210. Each is 380 wide, so the left
    // one ends at -20 and the right one starts at 20.
    AddLabel(panel, "TimeCaption", "Time", kCentre, {-210.0F, 60.0F}, {380.0F, 70.0F}, caption);
    dialog.currentTimeTxt = engine::HandleTo(
        AddLabel(panel, "Time", "00:00", kCentre, {-210.0F, -30.0F}, {380.0F, 110.0F}, value));
    engine::Label& help = AddLabel(panel, "WithHelp", "with help", kCentre, {-210.0F, -125.0F},
                                   {380.0F, 60.0F}, caption);
    // Hidden at first; the dialog holds the handle it needs to show the note.
    help.Object().SetActive(false);
    dialog.helpNote = engine::HandleTo(help);
    AddLabel(panel, "BestCaption", "Best", kCentre, {210.0F, 60.0F}, {380.0F, 70.0F}, caption);
    dialog.newTimeBest = engine::HandleTo(
        AddLabel(panel, "Best", "00:00", kCentre, {210.0F, -30.0F}, {380.0F, 110.0F}, value));
    AddButtonRow(panel, dialog, -290.0F, &ResultDialog::onMenuClick, &ResultDialog::onPlayAgain,
                 "NextStage", "ui/icon_next", "Next", &ResultDialog::onPlayNextStage);
    // AddButtonRow returns no buttons, so this one is found by its name. The lookup has to follow
    // the row and use the same "NextStage", because its result is used without a check.
    dialog.btnNextStage =
        engine::HandleTo(*panel.FindChild("NextStage")->GetComponent<engine::Button>());
}

void BuildLoseWindow(engine::SceneObject& root) {
    BuildBackdrop(root);
    // Opened with its anchors over the whole parent at once; it slides up from one reference
    // screen height below.
    root.GetComponent<engine::ScreenRect>()->SetAnchoredPosition({0.0F, -1920.0F});
    // No handles are stored in this dialog: it needs nothing from the panel but the three button
    // actions.
    auto& dialog = root.AddComponent<LoseDialog>();
    engine::SceneObject& panel = BuildPanel(root, "ui/panel_lose", {980.0F, 1020.0F});
    AddLabel(panel, "Title", "You Lose !", kCentre, {0.0F, 385.0F}, {860.0F, 130.0F},
             {88.0F, true, Color::White()});
    AddLabel(panel, "Message", "The computer won this one. Try again?", kCentre, {0.0F, 120.0F},
             {760.0F, 240.0F}, {58.0F, false, gamewidgets::kInk, true});
    AddButtonRow(panel, dialog, -230.0F, &LoseDialog::onMenuClick, &LoseDialog::onPlayAgain,
                 "Close", "ui/icon_close", "Close", &LoseDialog::onClosePopup);
}

void Build2PlayersWindow(engine::SceneObject& root) {
    BuildBackdrop(root);
    auto& dialog = root.AddComponent<TwoResultDialog>();
    engine::SceneObject& panel = BuildPanel(root, "ui/panel_two_players", {1020.0F, 1460.0F});
    const LabelStyle title{88.0F, true, Color::White()};
    // Both titles start empty, and both fields hold labels, whatever their names suggest. They
    // mirror each other at 615 above and below the centre; on a panel 1460 high that leaves 50
    // units between each title's box and the edge.
    dialog.topTitleImage = engine::HandleTo(
        AddLabel(panel, "TopTitle", "", kCentre, {0.0F, 615.0F}, {900.0F, 130.0F}, title));
    dialog.bottitleImage = engine::HandleTo(
        AddLabel(panel, "BottomTitle", "", kCentre, {0.0F, -615.0F}, {900.0F, 130.0F}, title));
    // Player 2 stands under the top title and player 1 over the bottom one, so each title belongs
    // to the player next to it.
    AddLabel(panel, "TopPlayer", "Player : 2", kCentre, {0.0F, 450.0F}, {800.0F, 90.0F},
             {60.0F, true, gamewidgets::kInk});
    AddLabel(panel, "Message", "Game over", kCentre, {0.0F, 260.0F}, {800.0F, 110.0F},
             {72.0F, true, gamewidgets::kInk});
    AddLabel(panel, "BottomPlayer", "Player : 1", kCentre, {0.0F, -470.0F}, {800.0F, 90.0F},
             {60.0F, true, gamewidgets::kInk});
    AddButtonRow(panel, dialog, -170.0F, &TwoResultDialog::onMenuClick,
                 &TwoResultDialog::onPlayAgain, "Close", "ui/icon_close", "Close",
                 &TwoResultDialog::onClosePopup);
}

}  // namespace

// Only stores the builders; no dialog is made here. It has to run before a dialog is first created
// by its layout name. The names come from the dialog classes, so registration and use cannot drift
// apart.
void RegisterResultDialogLayouts(engine::TemplateRegistry& templates) {
    templates.Register(std::string(ResultDialog::kLayout), BuildWinWindow);
    templates.Register(std::string(LoseDialog::kLayout), BuildLoseWindow);
    templates.Register(std::string(TwoResultDialog::kLayout), Build2PlayersWindow);
}

}  // namespace draughts
