#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "screens/GameSceneBase.h"
#include "settings/GameInfo.h"
#include "settings/GameTypes.h"

namespace draughts {

// The settings page, in the menu scene and in the game scene: the side, the board size, the rule
// family and its four options, hints, sound and the three skins. It keeps the family and the
// options consistent while the player edits, writes everything to the settings record when the
// page closes, and tells the screens behind it whether the running game must start again.
//
// While the page is shown the application's current screen is Settings, so that the back key of
// every screen closes the page; when it is hidden again the previous screen comes back, at the
// start of the next frame (the screens still to hear this frame's back key must see Settings).
class SettingController : public GameSceneBase {
public:
    engine::Handle<engine::Dropdown> playAsDrop;
    engine::Handle<engine::Dropdown> boardSizeDrop;
    engine::Handle<engine::Dropdown> ruleDrop;
    engine::Handle<engine::Dropdown> captureDrop;
    engine::Handle<engine::Dropdown> kingDrop;
    engine::Handle<engine::Dropdown> skinBoardDrop;
    engine::Handle<engine::Dropdown> skinPlayerDrop;
    engine::Handle<engine::Dropdown> skinEnemyDrop;
    engine::Handle<engine::Toggle> menCapture;
    engine::Handle<engine::Toggle> showHint;
    engine::Handle<engine::Toggle> kingPriority;
    engine::Handle<engine::Toggle> sound;
    // Square numbers on the board; stored at once, like the sound.
    engine::Handle<engine::Toggle> coordinates;
    // Sent with the skin-change message and stored as SkinId; nothing here changes it.
    std::int32_t skinIndex = 0;
    // The running game must start again when the page closes.
    bool shouldRestartGame = false;
    // A rule family's presets are being applied.
    bool isRuleSelect = false;
    // Shows the game screen again when the page closes over a game; set by the game scene.
    std::function<void()> onClosedOverGame;

    // Handlers the page attaches itself in initValues.
    void OnPlayAsValueChange(int value);
    void OnBoardSizeValueChange(int value);
    void OnRuleValueChange(int value);
    void OnCaptureValueChange(int value);
    void OnKingValueChange(int value);
    void onSelectToggleMen(bool on);
    void onKingCapturePriorityToggle(bool on);
    void onSkinBoardChange(int value);

    // Handlers the page's layout wires to its widgets and buttons.
    void onSkinPlayerChange(int value);
    void onSkinEnemyChange(int value);
    void onSelectToggleShowHint(bool on);
    void onSelectToggleSound(bool on);
    void onSelectToggleCoordinates(bool on);
    void onDropdownClick();
    // Kept for the page's layouts that wire them (a click sound only); today's layout does not.
    void selectSkinBg();
    void selectSkinBoard();
    void onStageClick();
    void onTitleClick();
    // The close button: commits, tells the screens behind and shows their first page.
    void onResumeGame();
    void showPrivacyPolicy();
    // Asks, with the record's totals, whether to clear every count of the record of results.
    void onResetRecord();

    // The back key while the settings page is the current screen closes an open drop-down list,
    // and the page when none is open, without a click of its own: the menu or game screen behind
    // hears the same press and clicks.
    void OnDisableTopLayoutPressed() override;

    // Loads the settings into the widgets and attaches the page's own handlers.
    void initValues();
    // Keeps the rule family in line with the four options.
    void OnValidateRule();
    // Writes the widgets into the settings record and saves it.
    void finalizeSetting();

    // The family that the four options make.
    static GameRuleType FamilyOf(GameCaptureType capture, GameKingType king, bool kingPriority,
                                 bool menCapture);
    // The family the page opens with: the stored one, or Custom Rules when the stored options do
    // not make the stored family (a file from before American Standard let any capture be
    // chosen holds American Standard with the most-pieces capture: its rules stay as they are,
    // under their true name).
    static GameRuleType ShownFamily(const GameInfo& info);

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void AttachRuleHandler();
    void EnterSettingsScreen();
    void LeaveSettingsScreen();
    // onResumeGame without its click.
    void ClosePage();
    // Closes the page's open drop-down list; false when none is open.
    bool CloseOpenList();

    int ruleHandler_ = 0;
    bool enteredSettings_ = false;
};

}  // namespace draughts
