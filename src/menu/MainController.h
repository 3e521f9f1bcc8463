#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "screens/GameSceneBase.h"
#include "settings/GameController.h"

namespace draughts {

// The screen controller of a menu: the background that follows the board skin, the mode buttons
// that go to the game through the loading screen, the settings, help and exit buttons, and the
// back key, which closes the application once the menu has no pop-up left to close.
// Kept beside MenuManager as the menu's other controller, for a menu laid out with mode buttons;
// the menu scene of today is wired to MenuManager, so only its test drives this one.
class MainController : public GameSceneBase {
public:
    // The menu's background picture.
    engine::Handle<engine::Image> bg;

    // The application state.
    draughts::GameController& GameController() const {
        return draughts::GameController::Instance();
    }

    // The background becomes the current background picture (the number is not used).
    void setBackground();
    void onSkinChange(int skinIndex);

    void ChangeSceneGamePlay();
    void onModeEasy();
    void onModeMedium();
    void onModeHard();
    void onModeExpert();
    void onModeMaster();
    void onMode2Player();
    void onSetting();
    void onHelp();
    void onExit();

    void OnBackButtonPressed() override;

protected:
    void onStart() override;
    void onDestroy() override;

private:
    void StartMode(GameModeType mode);
};

}  // namespace draughts
