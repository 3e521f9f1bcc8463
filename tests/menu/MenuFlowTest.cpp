/*
 * Plays the program from its splash into the menu and checks what a player sees and can touch on
 * the way: the splash's timing, the menu's entry animation, the first-run promotion, the back key,
 * early taps and the colours of button texts. The tests move time on by frames or seconds, then
 * look scene objects up by path. Where a test needs a fresh run it calls Stop and Start, so
 * whatever it committed to the preference store beforehand decides what that run shows.
 */
#include <string>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/PromotionWindow.h"
#include "menu/SplashManager.h"
#include "menu/WebPages.h"
#include "settings/GameController.h"
#include "settings/GameInfo.h"

namespace draughts::testing {
namespace {

using MenuFlow = GameFixture;

TEST_F(MenuFlow, TheMenuReplacesTheSplashOnlyOnceTheBarIsFullAndTheCoverHasFadedBackIn) {
    ASSERT_EQ(ActiveScene(), "Splash");
    SplashManager* splash = World().FindComponent<SplashManager>();
    ASSERT_NE(splash, nullptr);
    const engine::Handle<engine::Image> fill = splash->Fill;
    const engine::Handle<engine::Image> fade = splash->Fade;
    float lastFill = 0.0F;
    float lastCover = 1.0F;
    float lowestCover = 1.0F;
    int frames = 0;
    // The cap of 600 frames, ten seconds at 60 a second, turns a splash that never ends into a
    // failed assertion instead of a hang.
    while (ActiveScene() == "Splash" && frames < 600) {
        // Read before the frame is advanced, so when the loop ends these hold the last values seen
        // while the splash was still the active scene.
        lastFill = fill.Get()->FillAmount();
        lastCover = fade.Get()->Opacity();
        lowestCover = std::min(lowestCover, lastCover);
        if (splash->asyncOperation.Progress() > 0.0F && lastFill < 1.0F) {
            // Loaded in the background meanwhile, and held.
            EXPECT_LE(splash->asyncOperation.Progress(), SplashManager::kLoadedProgress);
        }
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(ActiveScene(), "MenuScene");
    // A bar below 1 here would mean that the menu cut the filling short; a cover below 1 would
    // mean that the swap itself could be seen.
    EXPECT_FLOAT_EQ(lastFill, 1.0F);
    EXPECT_FLOAT_EQ(lastCover, 1.0F);
    EXPECT_LT(lowestCover, 0.05F);  // the splash was seen
    // 3 s of fill, 0.5 s of cover, then the short wait.
    EXPECT_GE(frames, 3.6F * 60.0F - 2.0F);
    // 3.6 s at 60 frames a second is 216 frames, so the splash may last from about 214 to 222.
    EXPECT_LE(frames, 3.6F * 60.0F + 6.0F);
    EXPECT_EQ(engine::Application::Instance().TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::Instance().VerticalSync());
    EXPECT_EQ(World().FindObject("Splash"), nullptr);
}

TEST_F(MenuFlow, TheMenuAnimatesInAndItsBottomButtonsGrowTwoSecondsLater) {
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 10.0F));
    Frames(2);
    engine::SceneObject& settings = Get("Canvas/MainPage/SettingBtn");
    engine::SceneObject& easy = Get("Canvas/MainPage/EASY");
    EXPECT_FLOAT_EQ(settings.LocalScale().x, 0.0F);
    EXPECT_GT(std::abs(easy.Position().x), 3.0F);  // beside the screen
    // With the two frames above, this check comes about 1.63 s after the menu appeared: the logo
    // and EASY are at rest while the settings button still has scale 0. The next 0.8 s leads to
    // about 2.43 s, past the two seconds after which that button grows.
    Seconds(1.6F);
    EXPECT_NEAR(Get("Canvas/MainPage/Logo").Position().y, 3.6F, 1e-3F);
    EXPECT_NEAR(easy.Position().x, 0.0F, 1e-3F);
    EXPECT_FLOAT_EQ(settings.LocalScale().x, 0.0F);
    Seconds(0.8F);
    EXPECT_FLOAT_EQ(settings.LocalScale().x, 1.0F);
}

TEST_F(MenuFlow, ThePromotionShowsOnAFirstRunAndNeverAgainAfterEitherButton) {
    struct Case {
        const char* button;  // none: the back key
        bool opensStore;
    };
    for (const Case& c : {Case{"NotNow", false}, Case{"Open", true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.button != nullptr ? c.button : "the back key");
        // The key has to be gone from the store before the restart, because the previous case left
        // it at 1 and the promotion would then stay away.
        engine::Preferences().DeleteKey(PromotionWindow::kCanShowProm);
        engine::Preferences().Commit();
        Stop();
        Start();
        // Counted after the restart, so the check below is on growth by one or by none, whatever
        // an earlier case opened.
        const std::size_t pagesBefore = engine::Application::Instance().OpenedWebPages().size();
        ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 10.0F));
        Seconds(1.0F);
        ASSERT_NE(Find("Canvas/PromotionWindow/Popup"), nullptr);
        if (c.button != nullptr) {
            Touch("Canvas/PromotionWindow/Popup/" + std::string(c.button));
        } else {
            // The back key answers "Not now" and leaves the program running.
            PressBack();
            EXPECT_FALSE(engine::Application::Instance().QuitRequested());
            EXPECT_NE(Find("Canvas/MainPage"), nullptr);
        }
        // Stored at once, as an integer.
        EXPECT_EQ(engine::Preferences().GetInt(PromotionWindow::kCanShowProm, 0), 1);
        // The stored value is checked before this wait, so it has to be written by the answer
        // itself and not when the pop-up has finished leaving.
        Seconds(0.5F);
        EXPECT_EQ(Find("Canvas/PromotionWindow"), nullptr);
        const auto& pages = engine::Application::Instance().OpenedWebPages();
        EXPECT_EQ(pages.size(), pagesBefore + (c.opensStore ? 1 : 0));
        if (c.opensStore) {
            EXPECT_EQ(pages.back(), WebPages::kDefaultPromotedApp);
        }

        // This second run keeps the stored key, so even the window object must be missing, not
        // merely its pop-up.
        Stop();
        Start();
        ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 10.0F));
        Seconds(1.0F);
        EXPECT_EQ(Find("Canvas/PromotionWindow"), nullptr);
    }
}

TEST_F(MenuFlow, TheBackKeyBelongsToThePromotionUntilItHasGone) {
    engine::Preferences().DeleteKey(PromotionWindow::kCanShowProm);
    engine::Preferences().Commit();
    Stop();
    Start();
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 10.0F));
    Seconds(1.0F);
    ASSERT_NE(Find("Canvas/PromotionWindow/Popup"), nullptr);
    PressBack();
    // If this press reached the menu it would quit the program, as the last press of this test
    // does.
    PressBack();  // the pop-up is still sliding away
    EXPECT_NE(Find("Canvas/PromotionWindow"), nullptr);
    EXPECT_FALSE(engine::Application::Instance().QuitRequested());
    Seconds(0.5F);
    EXPECT_EQ(Find("Canvas/PromotionWindow"), nullptr);
    EXPECT_FALSE(engine::Application::Instance().QuitRequested());
    // Gone, it leaves the key to the bare menu, which quits.
    PressBack();
    EXPECT_TRUE(engine::Application::Instance().QuitRequested());
}

TEST_F(MenuFlow, ATapWhereAModeButtonComesToRestDuringTheEntryPlaysThatMode) {
    ReachMenu();
    // Measured once and reused after each restart, when the button itself is still away from this
    // point.
    const engine::Vec2 medium = CentreOf(Get("Canvas/MainPage/MEDIUM"));
    struct Case {
        float after;  // seconds after the menu appears
        engine::Vec2 at;
        bool starts;
    };
    const Case cases[] = {
        {0.3F, medium, true},              // the items are still beside the screen
        {1.15F, medium, true},             // they are sliding in
        {0.3F, {medium.x, 40.0F}, false},  // where no item comes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Stop();
        Start();
        ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 10.0F));
        Seconds(c.after);
        // A promotion window would lie between the tap and the menu, so finding one ends the test.
        ASSERT_EQ(Find("Canvas/PromotionWindow"), nullptr);
        engine::Input& input = engine::Input::Of(World());
        input.Push(engine::TouchEvent(7, engine::PointerAction::Down, c.at));
        input.Push(engine::TouchEvent(7, engine::PointerAction::Up, c.at));
        // For the empty spot the wait runs its full 3 s, so a game that started late would be
        // noticed too.
        EXPECT_EQ(RunUntil([this] { return ActiveScene() == "GameScene"; }, 3.0F), c.starts);
        if (c.starts) {
            EXPECT_EQ(GameController::Instance().MyGameInfo().CurrentMode, GameModeType::MEDIUM);
        }
    }
}

TEST_F(MenuFlow, MenuButtonTextsTakeTheHighlightColourUnderThePointer) {
    ReachMenu();
    engine::SceneObject& easy = Get("Canvas/MainPage/EASY");
    auto* text = easy.FindChild("Text")->GetComponent<engine::Label>();
    // Taken before the pointer arrives, since the later checks need the text's own colour without
    // a highlight.
    const engine::Color base = text->Colour();
    engine::Input::Of(World()).Push(
        engine::MouseEvent(engine::PointerAction::Move, CentreOf(easy)));
    Frames(1);
    EXPECT_EQ(text->Colour(), engine::Color::FromBytes(60, 180, 194));
    engine::Input::Of(World()).Push(engine::MouseEvent(engine::PointerAction::Move, {5.0F, 5.0F}));
    Frames(1);
    EXPECT_EQ(text->Colour(), base);

    // A button that becomes unusable greys its text on the next frame, and back.
    auto* button = easy.GetComponent<engine::Button>();
    const engine::ColourSet colours = button->Colours();
    button->SetInteractable(false);
    Frames(1);
    // The tint multiplies the text's own colour, so the expected value is built from the base and
    // not from the disabled colour alone.
    EXPECT_EQ(text->Colour(), base * colours.disabled * colours.multiplier);
    button->SetInteractable(true);
    Frames(1);
    // The same text equalled the plain base above, so the normal colour times the multiplier has
    // to leave the base unchanged.
    EXPECT_EQ(text->Colour(), base * colours.normal * colours.multiplier);
}

}  // namespace
}  // namespace draughts::testing
