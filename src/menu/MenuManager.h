#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menu/PromotionWindow.h"
#include "settings/GameTypes.h"

namespace draughts {

// The main menu of "MenuScene": its entry animation, its pages (page 0 the menu itself), the mode
// buttons that start a game, the bottom buttons and the promotion pop-up.
class MenuManager : public engine::Component {
public:
    static constexpr const char* kGameScene = "GameScene";
    // Where the logo comes to rest, in world units.
    static constexpr float kLogoHeight = 3.6F;
    static constexpr float kFadeInSeconds = 3.0F;
    static constexpr float kLogoSeconds = 1.0F;
    static constexpr float kItemSeconds = 0.5F;
    static constexpr float kBottomButtonsDelay = 2.0F;
    static constexpr float kBottomButtonSeconds = 0.3F;
    static constexpr float kPageSeconds = 0.3F;
    static constexpr float kFadeOutSeconds = 0.3F;

    // The menu of the most recently created menu scene, or nullptr once it is gone.
    static MenuManager* instance();

    // The full-screen cover, opaque at first.
    engine::Handle<engine::Image> Fade;
    engine::Handle<engine::Image> MenuLogo;
    engine::Handle<engine::Image> Bg;
    // The menu items, which slide in to x 0 once the logo has arrived.
    std::vector<engine::Handle<engine::SceneObject>> Child;
    // The bottom buttons, which grow to full size a little later.
    std::vector<engine::Handle<engine::SceneObject>> BottomBtn;
    std::vector<engine::Handle<engine::CanvasGroup>> Page;
    engine::Handle<PromotionWindow> promWindow;
    // Closes what the Games page shows, if it is shown (set by the scene); false when it is not.
    std::function<bool()> closeGamesPage;

    // Shows page `numb` (fading in) and hides every other page at once.
    void showPage(int numb);
    // A mode button: "EASY", "MEDIUM", "HARD", "EXPERT", "MASTER" or "TWOPLAYER". Asks for an
    // interstitial, sets the mode and fades over to the game. Any other text changes nothing more.
    void menuBtn(std::string_view btn);
    // A bottom button: "Quit" closes the application; anything else does nothing.
    void btmBtn(std::string_view btn);
    // The back key's share of the menu: a pop-up on the screen closes, as its "no" answer would
    // close it, and one still sliding away keeps the key. False when there was none, and the
    // back key goes on to the menu itself.
    bool CloseTopmost();

    // The mode a button text names (exact case), if any.
    static std::optional<GameModeType> ModeNamed(std::string_view name);

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    void SlideItemsIn();
    void GrowBottomButtons();
    // During the entry animation a press where a menu item comes to rest, and where no item is
    // yet, is held for that item: it is answered once the items have arrived.
    void HoldPressDuringEntry();
    void AnswerHeldPress();

    bool entering_ = true;
    std::optional<std::string> heldItem_;
};

}  // namespace draughts
