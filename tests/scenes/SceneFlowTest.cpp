/*
 * Runs the whole game through its fixture and watches scenes, files and shared state from outside.
 * Two tests stop the game, plant files in its home folder and start it again to see what startup
 * does with them. The others begin at the menu and move between scenes by controller calls, clicks
 * or the back key, stepping frames so that pending loads and unloads can take effect before the
 * checks.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/base/Files.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "menu/Loading.h"
#include "menu/MenuManager.h"
#include "saves/GameRecord.h"
#include "settings/GameController.h"
#include "shell/AdManager.h"

namespace draughts::testing {
namespace {

using SceneFlow = GameFixture;

// Loaded does not mean active: Menu can be loaded while MenuScene stays the active scene.
bool Loaded(engine::World& world, const char* name) {
    return world.Scenes().FindLoaded(name) != nullptr;
}

// The game is stopped first, so that the files are in place before the startup under test.
TEST_F(SceneFlow, AStartRemovesWhatInterruptedWritesLeftBesideTheGamesFiles) {
    Stop();
    const auto config = home / "config";
    std::filesystem::create_directories(config);
    const std::vector<std::filesystem::path> leftovers = {
        config / "preferences.json.tmp-Ab12Cd", home / "datasnapshot0.dat.tmp-000000",
        home / "datasnapshot3.dat.tmp-zzzzzz", home / "datasnapshot4.dat.tmp-Ab12Cd",
        home / "data" / "games.pdn.tmp-Q1w2E3"};
    // Near misses that must survive: slot 5 where the removed ones are 0, 3 and 4, a file that is
    // not the game's, and an ending of five characters where the removed ones have six.
    const std::vector<std::filesystem::path> others = {home / "datasnapshot5.dat.tmp-Ab12Cd",
                                                       home / "notes.txt.tmp-Ab12Cd",
                                                       config / "preferences.json.tmp-short"};
    for (const auto& file : leftovers) {
        ASSERT_TRUE(engine::WriteFileAtomically(file, std::string("partial")));
    }
    for (const auto& file : others) {
        ASSERT_TRUE(engine::WriteFileAtomically(file, std::string("someone else's")));
    }
    Start();
    ReachMenu();
    for (const auto& file : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    for (const auto& file : others) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

// A finished game's record cut off by a crash is taken back at the next start, the games
// before it kept.
TEST_F(SceneFlow, AStartTakesBackARecordThatACrashCutOff) {
    Stop();
    const auto games = draughts::GameRecordPath((home / "data").string());
    const std::string whole = "[Event \"first\"]\n\n1. 11-15 *\n\n";
    const std::string next = "[Event \"second\"]\n\n1. 9-13 *\n\n";
    // The file holds the whole first game and nine characters of the second, up to the s of its
    // event name.
    ASSERT_TRUE(engine::WriteFileAtomically(games, whole + next.substr(0, 9)));
    // The marker is given the length before the append and the full text being added. That length
    // is where the file has to be cut to get the first game back.
    ASSERT_TRUE(engine::WriteFileAtomically(games.string() + ".append",
                                            draughts::AppendMarkerText(whole.size(), next)));
    Start();
    ReachMenu();
    // The file must be exactly the first game again, and the marker must be gone, so the cut is
    // not left pending for another start.
    EXPECT_EQ(engine::ReadFileText(games, 1024).value_or(""), whole);
    EXPECT_FALSE(std::filesystem::exists(games.string() + ".append"));
}

TEST_F(SceneFlow, TheLoadingScreenShowsTheProgressAndRemovesItselfOnceItsTargetIsIn) {
    ReachMenu();
    GameController& state = GameController::Instance();
    state.loadScene(SceneName::Settings, true);
    // The controller's scene names change at once, before any frame has brought the loading screen
    // in.
    EXPECT_EQ(state.CurrentSceneName(), SceneName::Settings);
    EXPECT_EQ(state.LastSceneName(), SceneName::MainMenu);
    Frames(1);
    ASSERT_TRUE(Loaded(World(), "Loading"));
    std::vector<float> shown;
    // The bar is sampled before each frame until the loading screen leaves, or until 60 values are
    // taken.
    while (Loaded(World(), "Loading") && shown.size() < 60) {
        if (Loading* loading = World().FindComponent<Loading>()) {
            if (engine::Slider* bar = loading->progressBar.Get()) {
                shown.push_back(bar->Value());
                // The fill shows part of its picture on the whole bar: never a squeezed picture.
                const auto* fill = Get("Canvas/ProgressBar/Fill").GetComponent<engine::Image>();
                ASSERT_NE(fill, nullptr);
                EXPECT_EQ(fill->Fill(), engine::FillMethod::Horizontal);
                EXPECT_FLOAT_EQ(fill->FillAmount(), bar->NormalizedValue());
                EXPECT_FLOAT_EQ(fill->ScreenArea().w, engine::ScreenAreaOf(bar->Object()).w);
            }
        }
        Frames(1);
    }
    EXPECT_FALSE(Loaded(World(), "Loading"));
    ASSERT_TRUE(Loaded(World(), "Menu"));  // on top of the menu scene, which stays active
    EXPECT_EQ(ActiveScene(), "MenuScene");
    // Two samples are the least that can show movement. The bar may stand still between frames but
    // must never go back, and must end higher than it began.
    ASSERT_GE(shown.size(), 2U);
    EXPECT_GT(shown.back(), shown.front());
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
    }

    // Both menus hear the back key as the top layout's: nobody quits.
    PressBack();
    EXPECT_FALSE(engine::Application::Instance().QuitRequested());
    // Unloading also has to give the controller its previous scene name back, not just remove the
    // scene.
    state.unLoadScene(SceneName::Settings, true);
    Frames(2);
    EXPECT_FALSE(Loaded(World(), "Menu"));
    EXPECT_EQ(state.CurrentSceneName(), SceneName::MainMenu);
}

TEST_F(SceneFlow, TheAlternativeMenuGoesToTheGameThroughTheLoadingScreen) {
    ReachMenu();
    // The scene is loaded directly, not through the controller, so the click below is the first
    // request the controller gets.
    World().Scenes().Load("Menu");
    Frames(2);
    Click("Canvas/EXPERT");
    EXPECT_EQ(GameController::Instance().getCurrentMode(), GameModeType::EXPERT);
    EXPECT_EQ(GameController::Instance().CurrentSceneName(), SceneName::MainPlayGame);
    EXPECT_TRUE(Loaded(World(), "Loading"));
    // The load takes several frames, so the test waits for the game scene to become active, then
    // allows two more frames for the loading screen and the menu to go.
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameScene"; }, 2.0F));
    Frames(2);
    EXPECT_FALSE(Loaded(World(), "Loading"));
    EXPECT_FALSE(Loaded(World(), "Menu"));
}

TEST_F(SceneFlow, AModeButtonNamingNoModeAndTheSettingsNameOfTheBottomButtonsDoNothing) {
    ReachMenu();
    MenuManager* menu = MenuManager::instance();
    ASSERT_NE(menu, nullptr);
    AdManager* adverts = AdManager::instance();
    ASSERT_NE(adverts, nullptr);
    // This has to be true beforehand, or finding it false at the end would prove nothing.
    ASSERT_TRUE(adverts->CanShowInt);
    // HARD serves as a mark: a name wrongly accepted as another mode would replace it.
    GameController::Instance().setCurrentMode(GameModeType::HARD);
    // Wrong case, no text at all, and a space inside the name.
    for (const char* name : {"easy", "", "TWO PLAYER"}) {
        menu->menuBtn(name);
    }
    menu->btmBtn("SettingBtn");
    menu->btmBtn("");
    // Time for a scene change to show itself, had one of the calls started it.
    Seconds(1.0F);
    EXPECT_EQ(ActiveScene(), "MenuScene");
    EXPECT_EQ(GameController::Instance().getCurrentMode(), GameModeType::HARD);
    EXPECT_FALSE(adverts->CanShowInt);  // the interstitial was asked for all the same
    EXPECT_NE(Find("Canvas/MainPage"), nullptr);
    EXPECT_EQ(Find("Canvas/SettingsPage"), nullptr);
    EXPECT_FALSE(engine::Application::Instance().QuitRequested());
}

}  // namespace
}  // namespace draughts::testing
