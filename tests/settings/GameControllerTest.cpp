/*
 * Checks the game controller from its lazy first access to its scene changes. The first Instance()
 * call reads the preferences and asks the skin loader for its pictures, so a test prepares both
 * before that call. Later calls return the same object, whose getters turn the skin numbers in
 * GameInfo into pictures. Scene changes pass through LoadingSettings and a scene named Loading,
 * where a small component loads the target and then removes its own scene.
 */
#include "settings/GameController.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "shell/LoadingSettings.h"

namespace draughts {
namespace {

// Pictures by folder, made in memory; counts what was asked for.
class FakeSkins : public SkinPictureLoader {
public:
    // The sizes set the limits that the clamping tests rely on: the last index is 2 for
    // backgrounds and boards and 3 for pieces. A folder that is not listed here loads as an empty
    // list.
    std::map<std::string, int> folderSizes = {
        {"skin/Backgrounds", 3}, {"skin/board", 3}, {"skin/piece", 4}};
    // Folder and single-picture requests share this list, so it also shows their order.
    std::vector<std::string> asked;

    // Names each picture by folder and index, such as "skin/piece/3", so a test can tell from the
    // name which index was really used.
    std::vector<engine::PictureRef> LoadFolder(std::string_view folderPath) override {
        asked.emplace_back(folderPath);
        std::vector<engine::PictureRef> pictures;
        const auto found = folderSizes.find(std::string(folderPath));
        const int count = found == folderSizes.end() ? 0 : found->second;
        for (int i = 0; i < count; ++i) {
            pictures.push_back(
                engine::Picture::Solid(std::string(folderPath) + "/" + std::to_string(i), 2, 2,
                                       0xFF000000U + static_cast<std::uint32_t>(i)));
        }
        return pictures;
    }
    engine::PictureRef LoadPicture(std::string_view resourcePath) override {
        asked.emplace_back(resourcePath);
        return engine::Picture::Solid(std::string(resourcePath), 2, 2, 0xFFFFFFFFU);
    }
};

// Gives a missing picture a readable name, so that a failed comparison prints a text and no null
// pointer is followed.
std::string NameOf(const engine::PictureRef& picture) {
    return picture ? picture->Name() : "<none>";
}

class GameControllerTest : public ::testing::Test {
protected:
    // Nothing is loaded yet when the constructor ends. A test can still write preferences or
    // change folderSizes, as long as it does so before its first Instance() call.
    GameControllerTest() {
        engine::testing::ResetPreferences();
        engine::Preferences().DeleteAll();
        GameController::ResetForTests(skins);
    }
    ~GameControllerTest() override { GameController::ResetForTests(); }

    std::shared_ptr<FakeSkins> skins = std::make_shared<FakeSkins>();
};

TEST_F(GameControllerTest, TheFirstAccessLoadsSettingsAndPicturesOnce) {
    engine::Preferences().SetString("kSkinPlayer", "2");
    GameController& first = GameController::Instance();
    EXPECT_EQ(skins->asked,
              (std::vector<std::string>{
                  "skin/Backgrounds", "skin/board", "skin/piece", "skin/hints/can_move",
                  "skin/hints/error", "skin/hints/move_path", "skin/hints/selected_destination"}));
    EXPECT_EQ(first.MyGameInfo().SkinPlayer, 2);
    EXPECT_EQ(first.CurrentSceneName(), SceneName::MainMenu);
    EXPECT_EQ(first.LastSceneName(), SceneName::MainMenu);
    EXPECT_EQ(first.getCurrentMode(), GameModeType::EASY);

    skins->asked.clear();
    // The same address and an empty request list together show that the second access neither
    // rebuilds the controller nor loads again.
    EXPECT_EQ(&GameController::Instance(), &first);
    EXPECT_TRUE(skins->asked.empty());

    EXPECT_EQ(NameOf(first.GetHintCanMoveSprite()), "skin/hints/can_move");
    EXPECT_EQ(NameOf(first.GetHintError()), "skin/hints/error");
    EXPECT_EQ(NameOf(first.GetHintMovePath()), "skin/hints/move_path");
    EXPECT_EQ(NameOf(first.GetHintSelected()), "skin/hints/selected_destination");
    // The mode is set through the controller and read back through GameInfo, so the two must share
    // one value.
    first.setCurrentMode(GameModeType::TWOPLAYER);
    EXPECT_EQ(first.MyGameInfo().CurrentMode, GameModeType::TWOPLAYER);
}

// Settings that give both sides one skin, or two past the last that would clamp to one, load
// with the two apart: the player's stays, the opponent's moves to the next free one.
TEST_F(GameControllerTest, BothSidesLoadWithSkinsOfTheirOwn) {
    // There are four piece pictures, so 7 and 9 both come down to 3. The opponent then moves to
    // the one after it, which wraps round to 0.
    for (const auto& [player, opponent, keptPlayer, keptOpponent] :
         {std::tuple{"1", "1", 1, 2}, std::tuple{"7", "9", 3, 0}}) {
        engine::Preferences().SetString("kSkinPlayer", player);
        engine::Preferences().SetString("kSkinOpponent", opponent);
        // Settings are read only on the first access, so each pair needs a fresh controller after
        // its texts are stored.
        GameController::ResetForTests(skins);
        const GameInfo& info = GameController::Instance().MyGameInfo();
        EXPECT_EQ(info.SkinPlayer, keptPlayer) << player << "," << opponent;
        EXPECT_EQ(info.SkinOpponent, keptOpponent) << player << "," << opponent;
    }
}

TEST_F(GameControllerTest, SkinIndicesPastTheLastPictureGiveTheLastOne) {
    GameController& game = GameController::Instance();
    // A reference into the controller: the getters below see changed fields at once, without
    // another load. Setting the fields this way does not keep the sides apart, which is why player
    // 2 and opponent 2 both get "skin/piece/2".
    GameInfo& info = game.MyGameInfo();
    struct Case {
        std::int32_t board, player, opponent;
        const char* boardPicture;
        const char* background;
        const char* playerPicture;
        const char* opponentPicture;
    };
    // SkinBoard picks the board and the background together. Index 5 becomes 2 among three boards
    // but 3 among four pieces, and negative numbers become 0.
    const Case cases[] = {
        {0, 0, 1, "skin/board/0", "skin/Backgrounds/0", "skin/piece/0", "skin/piece/1"},
        {5, 5, 3, "skin/board/2", "skin/Backgrounds/2", "skin/piece/3", "skin/piece/3"},
        {2, 2, 2, "skin/board/2", "skin/Backgrounds/2", "skin/piece/2", "skin/piece/2"},
        // Only a damaged store gives these; set in memory they still find a picture.
        {-1, -4, 1, "skin/board/0", "skin/Backgrounds/0", "skin/piece/0", "skin/piece/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        info.SkinBoard = c.board;
        info.SkinPlayer = c.player;
        info.SkinOpponent = c.opponent;
        EXPECT_EQ(NameOf(game.GetCurrentBoardSkinSprite()), c.boardPicture);
        EXPECT_EQ(NameOf(game.GetCurrentBackgroundSprite()), c.background);
        EXPECT_EQ(NameOf(game.GetCurrentPlayerSkinSprite()), c.playerPicture);
        EXPECT_EQ(NameOf(game.GetCurrentOpponentSkinSprite()), c.opponentPicture);
    }
    EXPECT_EQ(NameOf(game.GetBackgroundSprite(1)), "skin/Backgrounds/1");
    EXPECT_EQ(NameOf(game.GetBackgroundSprite(99)), "skin/Backgrounds/2");
    EXPECT_EQ(game.BoardSkinSprite().size(), 3U);
    EXPECT_EQ(game.pieceSkinSprite().size(), 4U);
}

TEST_F(GameControllerTest, AnEmptyPictureFolderGivesNoPicture) {
    // Must come before the first Instance() call, which is when the folders are read.
    skins->folderSizes = {};
    GameController& game = GameController::Instance();
    // With an empty list there is no last picture to fall back to, so index 5 has to end in a null
    // picture and not in an access outside the list.
    game.MyGameInfo().SkinBoard = 5;
    EXPECT_EQ(game.GetCurrentBoardSkinSprite(), nullptr);
    EXPECT_EQ(game.GetCurrentBackgroundSprite(), nullptr);
    EXPECT_EQ(game.GetCurrentPlayerSkinSprite(), nullptr);
    EXPECT_EQ(game.GetCurrentOpponentSkinSprite(), nullptr);
    EXPECT_EQ(game.GetBackgroundSprite(0), nullptr);
}

TEST_F(GameControllerTest, ScreensMapToSceneNames) {
    struct Case {
        std::int32_t screen;
        const char* scene;
    };
    // Of the numbers tried, only 0 and 4 have a scene of their own. The others share "Menu",
    // including -1 and 99, so an unexpected number still leads to a scene that exists.
    for (const Case c : {Case{0, "MenuScene"}, Case{1, "Menu"}, Case{2, "Menu"}, Case{3, "Menu"},
                         Case{4, "GameScene"}, Case{-1, "Menu"}, Case{99, "Menu"}}) {
        EXPECT_EQ(GameController::getStringNameScene(static_cast<SceneName>(c.screen)), c.scene)
            << c.screen;
    }
}

// Stands in for the loading screen: loads what it was asked to, then removes its own scene.
class LoadingStandIn : public engine::Component {
public:
    // Filled in by the scene's builder after AddComponent has returned, and used in onStart
    // without a check.
    std::shared_ptr<std::vector<std::string>> journal;

protected:
    void onStart() override {
        // Writes down the request as it arrives through LoadingSettings, so a test can check both
        // the target and the mode.
        journal->push_back("loading " + LoadingSettings::sceneNameToLoad +
                           (LoadingSettings::loadSceneMode == engine::LoadMode::Additive
                                ? " on top"
                                : " replacing"));
        engine::SceneLoad load = GetWorld().Scenes().LoadInBackground(
            LoadingSettings::sceneNameToLoad, LoadingSettings::loadSceneMode);
        // Waits frame by frame until the target is loaded, because unloading "Loading" takes away
        // the scene this component lives in. The load handle is captured by value, since the
        // routine runs on after onStart has returned.
        StartRoutine().RepeatEachFrame([this, load] {
            if (!load.IsDone()) {
                return engine::StepFlow::Continue;
            }
            GetWorld().Scenes().Unload("Loading");
            return engine::StepFlow::Done;
        });
    }
};

class SceneChangeTest : public GameControllerTest {
protected:
    // Starts in "MenuScene" to match the MainMenu that a fresh controller reports as current. The
    // target scenes are empty, since only their names and their loading are of interest.
    SceneChangeTest() {
        for (const char* name : {"MenuScene", "Menu", "GameScene"}) {
            world.Scenes().Register(name, [](engine::Scene&) {});
        }
        world.Scenes().Register("Loading", [this](engine::Scene& scene) {
            scene.CreateObject("loading").AddComponent<LoadingStandIn>().journal = journal;
        });
        world.Scenes().Load("MenuScene");
    }

    // Keeps the order in which the world lists its scenes, so the tests also check that an added
    // scene comes after the one below it.
    std::vector<std::string> LoadedScenes() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < world.Scenes().LoadedCount(); ++i) {
            names.push_back(world.Scenes().Loaded(i).Name());
        }
        return names;
    }

    engine::World world;
    // Declared after the world and therefore destroyed before it. Components still alive in the
    // world hold their own share of the journal, so it does not vanish under them.
    std::shared_ptr<std::vector<std::string>> journal =
        std::make_shared<std::vector<std::string>>();
};

TEST_F(SceneChangeTest, TheSettingsScreenComesOnTopThroughLoadingAndLeavesAgain) {
    GameController& game = GameController::Instance();
    game.loadScene(SceneName::Settings, true);
    // The names change inside loadScene itself, before a frame has run and before the scene is
    // there.
    EXPECT_EQ(game.CurrentSceneName(), SceneName::Settings);
    EXPECT_EQ(game.LastSceneName(), SceneName::MainMenu);
    EXPECT_EQ(LoadingSettings::sceneNameToLoad, "Menu");
    EXPECT_EQ(LoadingSettings::loadSceneMode, engine::LoadMode::Additive);

    // Ten frames leave room for the whole chain: Loading appears, loads the target and unloads
    // itself.
    world.StepFrames(10);
    EXPECT_EQ(*journal, std::vector<std::string>{"loading Menu on top"});
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MenuScene", "Menu"}));
    // A scene added on top does not become the active one.
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "MenuScene");

    // Going back copies the last name into the current one and leaves the last name as it was, so
    // both now say MainMenu.
    game.unLoadScene(SceneName::Settings, true);
    EXPECT_EQ(game.CurrentSceneName(), SceneName::MainMenu);
    EXPECT_EQ(game.LastSceneName(), SceneName::MainMenu);
    world.StepFrames(2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MenuScene"});
}

TEST_F(SceneChangeTest, TheGameReplacesTheMenuThroughLoading) {
    GameController& game = GameController::Instance();
    game.loadScene(SceneName::MainPlayGame, false);
    EXPECT_EQ(game.CurrentSceneName(), SceneName::MainPlayGame);
    EXPECT_EQ(game.LastSceneName(), SceneName::MainMenu);
    world.StepFrames(10);
    EXPECT_EQ(*journal, std::vector<std::string>{"loading GameScene replacing"});
    // Neither the old menu nor Loading is left once the target has replaced them.
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"GameScene"});
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "GameScene");

    // A second change remembers the screen before it.
    game.loadScene(SceneName::Settings, true);
    EXPECT_EQ(game.LastSceneName(), SceneName::MainPlayGame);
    world.StepFrames(10);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"GameScene", "Menu"}));
    // No frame is stepped after this call, so only the return of the current name to MainPlayGame
    // is checked here.
    game.unLoadScene(SceneName::Settings, false);
    EXPECT_EQ(game.CurrentSceneName(), SceneName::MainPlayGame);
}

}  // namespace
}  // namespace draughts
