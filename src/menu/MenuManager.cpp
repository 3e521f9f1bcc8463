/*
 * Runs the main menu from its entry animation to the start of a game. onStart chains the tweens:
 * the logo's arrival starts the item slide, and the end of that slide ends the entry phase, while
 * a separate timer grows the bottom buttons. During the entry phase onFrame looks for a press
 * aimed at an item's resting place and keeps that item's name, which AnswerHeldPress later passes
 * to menuBtn. menuBtn stores the mode in the application state before the fade to the game scene
 * begins.
 */
#include "menu/MenuManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "saves/GameModeNames.h"
#include "settings/GameController.h"
#include "shell/AdManager.h"
#include "shell/SoundController.h"
#include "shell/WaitExtension.h"

namespace draughts {

namespace {

engine::Handle<MenuManager>& instanceSlot() {
    static engine::Handle<MenuManager> handle;
    return handle;
}

}  // namespace

MenuManager* MenuManager::instance() {
    return instanceSlot().Get();
}

void MenuManager::onCreate() {
    instanceSlot() = engine::HandleTo(*this);
}

void MenuManager::onStart() {
    engine::TweenSystem& tweens = GetWorld().Tweens();
    if (engine::Image* fade = Fade.Get()) {
        tweens.Fade(*fade, 0.0F, kFadeInSeconds);
    }
    if (engine::Image* logo = MenuLogo.Get()) {
        tweens.MoveY(logo->Object(), kLogoHeight, kLogoSeconds).OnComplete([this] {
            SlideItemsIn();
        });
    } else {
        // With no logo there is no arrival to wait for. Without this call the items would stay
        // where they are and the entry phase would not end.
        SlideItemsIn();
    }
    if (PromotionWindow::CanShow()) {
        if (PromotionWindow* window = promWindow.Get()) {
            window->show();
        }
    }
    WaitExtension::Wait(*this, kBottomButtonsDelay, [this] { GrowBottomButtons(); });
}

void MenuManager::SlideItemsIn() {
    // The tweens start together and share one duration, so the last one made can signal the end
    // for all items.
    engine::Tween last;
    for (const auto& item : Child) {
        if (engine::SceneObject* object = item.Get()) {
            last = GetWorld().Tweens().MoveX(*object, 0.0F, kItemSeconds);
        }
    }
    if (!last.IsActive()) {
        entering_ = false;
        return;
    }
    last.OnComplete([this] {
        entering_ = false;
        AnswerHeldPress();
    });
}

void MenuManager::onFrame() {
    // Once a press is held, later presses no longer replace it: the first one that hits a resting
    // place counts.
    if (entering_ && !heldItem_) {
        HoldPressDuringEntry();
    }
}

void MenuManager::HoldPressDuringEntry() {
    const engine::Input& input = engine::Input::Of(GetWorld());
    std::optional<engine::Vec2> press;
    if (input.MouseButtonDown()) {
        press = input.MousePosition();
    }
    // A touch that began in this frame takes precedence over the mouse position; of several, the
    // last in the list is used.
    for (const engine::Touch& touch : input.Touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            press = touch.position;
        }
    }
    const PromotionWindow* window = promWindow.Get();
    if (!press || (window != nullptr && window->IsActive())) {
        return;
    }
    // The far edges are excluded, so items that touch do not both claim a press: with x 100 and w
    // 50, 149 is inside and 150 is not.
    const auto contains = [&press](const engine::PixelRect& area) {
        return press->x >= area.x && press->x < area.x + area.w && press->y >= area.y &&
               press->y < area.y + area.h;
    };
    std::optional<std::string> resting;
    for (const auto& item : Child) {
        engine::SceneObject* object = item.Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        const engine::PixelRect now = engine::ScreenAreaOf(*object);
        if (contains(now)) {
            return;  // an item is there already: the press is its own
        }
        // Where it comes to rest: the same place moved to x 0.
        engine::Canvas* canvas = engine::CanvasOf(*object);
        const engine::Vec3 position = object->Position();
        // The item is moved only to measure it. Its position and the canvas layout are restored in
        // the same call, so the slide is not disturbed.
        object->SetPosition({0.0F, position.y, position.z});
        if (canvas != nullptr) {
            canvas->Layout();
        }
        if (contains(engine::ScreenAreaOf(*object))) {
            // The loop goes on after a match, because a later item may already be under the press
            // and cancel the hold.
            resting = object->Name();
        }
        object->SetPosition(position);
        if (canvas != nullptr) {
            canvas->Layout();
        }
    }
    heldItem_ = resting;
}

void MenuManager::AnswerHeldPress() {
    if (!heldItem_) {
        return;
    }
    // menuBtn takes a view of the text, so a local copy keeps it valid after heldItem_ is cleared.
    const std::string item = *heldItem_;
    heldItem_.reset();
    SoundController::ClickPlaySound();
    menuBtn(item);
}

void MenuManager::GrowBottomButtons() {
    for (const auto& button : BottomBtn) {
        if (engine::SceneObject* object = button.Get()) {
            GetWorld().Tweens().Scale(*object, 1.0F, kBottomButtonSeconds);
        }
    }
}

void MenuManager::showPage(int numb) {
    for (std::size_t i = 0; i < Page.size(); ++i) {
        engine::CanvasGroup* page = Page[i].Get();
        if (page == nullptr) {
            continue;
        }
        // A number outside the list, such as -1, matches no page and so hides them all.
        if (static_cast<int>(i) == numb) {
            page->Object().SetActive(true);
            GetWorld().Tweens().Fade(*page, 1.0F, kPageSeconds);
        } else {
            page->Object().SetActive(false);
            // Resetting the opacity lets the next showing fade in from 0.
            page->SetOpacity(0.0F);
        }
    }
}

std::optional<GameModeType> MenuManager::ModeNamed(std::string_view name) {
    return GameModeNamed(name);
}

void MenuManager::menuBtn(std::string_view btn) {
    if (AdManager* adverts = AdManager::instance()) {
        adverts->ShowInt();
    }
    const std::optional<GameModeType> mode = ModeNamed(btn);
    if (!mode) {
        engine::Log::Error("menu: \"" + std::string(btn) + "\" names no game mode");
        return;
    }
    GameController::Instance().setCurrentMode(*mode);
    engine::World& world = GetWorld();
    const auto startGame = [&world] {
        // Tweens are stopped before the scene is replaced, so none goes on to move its objects or
        // call back into this menu.
        world.Tweens().KillAll();
        world.Scenes().Load(kGameScene, engine::LoadMode::Replace);
    };
    if (engine::Image* fade = Fade.Get()) {
        world.Tweens().Fade(*fade, 1.0F, kFadeOutSeconds).OnComplete(startGame);
    } else {
        startGame();
    }
}

bool MenuManager::CloseTopmost() {
    PromotionWindow* window = promWindow.Get();
    if (window == nullptr || !window->IsActive()) {
        // The function is tested before the call, because calling an empty std::function throws.
        return closeGamesPage && closeGamesPage();
    }
    // Until the pop-up has gone, the key is its own: a second press while it slides away does
    // nothing more.
    if (window->IsShown()) {
        window->hide(false);
    }
    return true;
}

void MenuManager::btmBtn(std::string_view btn) {
    if (btn == "Quit") {
        engine::Application::Instance().Quit();
    }
}

}  // namespace draughts
