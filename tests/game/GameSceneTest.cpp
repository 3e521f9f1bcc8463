/*
 * Runs the real game scene headless and checks what a player would notice: labels, camera, marker,
 * clock, dialogs, pages and the rules a match takes on. A test first changes screen size or
 * settings, then calls Start(), because these cases depend on the scene loading with those values.
 * After that it acts through taps or direct calls on the controller and manager, steps simulated
 * time, and reads the result back from the world. The two parameterized fixtures add nothing to
 * the base fixture; they run one body over a table of cases.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "GameSceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "engine/world/HitArea.h"
#include "engine/world/Sprite.h"
#include "match/BackgroundThread.h"
#include "scenes/GameScene.h"
#include "settings/GameController.h"
#include "shell/MsgBox.h"

namespace gamescenetest {
namespace {

using draughts::GameCaptureType;

// World position, not local, so that the marker can be compared with a header whatever parent each
// of them has. The lookup is not checked for null, so the scene must be loaded first.
float MarkerX(engine::World& world) {
    return world.FindObject("TurnImg")->Position().x;
}

float HeaderX(engine::World& world, const char* header) {
    return world.FindObject(header)->Position().x;
}

TEST_F(GameSceneTest, AFreshEightByEightGameShowsItsCountersAndStrength) {
    Start();
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
    EXPECT_EQ(Text("MoveCountAI"), "Move: 0");
    EXPECT_EQ(Text("PieceCountPlayer"), "Pieces: 12");
    EXPECT_EQ(Text("PieceCountAi"), "Pieces: 12");
    EXPECT_EQ(Text("GameMode"), "EASY");
    EXPECT_EQ(Text("Clock"), "00:00");
    EXPECT_EQ(Board().boardSize, 8);
    EXPECT_EQ(draughts::GameController::Instance().CurrentSceneName(),
              draughts::SceneName::MainPlayGame);

    // The marker goes under the human's header once the first report's delay has passed.
    ASSERT_NE(HeaderX(*world, "PlayerHeader"), HeaderX(*world, "AIHeader"));
    RunFor(0.25F);
    EXPECT_FLOAT_EQ(MarkerX(*world), HeaderX(*world, "PlayerHeader"));
}

// One screen and board with the camera size expected for them. The size is half the height of the
// view: 7.485 on a 1080 x 1920 screen gives a half width of 7.485 x 0.5625 = 4.21, just over the 4
// cells of half an 8 x 8 board.
struct CameraCase {
    int width;
    int height;
    draughts::GameBoardSizeType size;
    float orthographicSize;
};

class CameraFitTest : public GameSceneTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraFitTest, FitsTheBoardToTheScreen) {
    const CameraCase& c = GetParam();
    screenWidth = c.width;
    screenHeight = c.height;
    Settings().CurrentBoardSize = c.size;
    Start();
    // The tolerance covers the rounding in the table: 10 / 1.9 / 0.5625 is 9.3567, written there
    // as 9.357.
    EXPECT_NEAR(engine::Camera::Main(*world)->OrthographicSize(), c.orthographicSize, 1e-3F);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFitTest,
    ::testing::Values(
        // Portrait: the board's width fills the view with a small margin, (1 / 0.5625) x (8 / 1.9).
        CameraCase{1080, 1920, draughts::GameBoardSizeType::Size8x8, 7.485F},
        // Landscape: the board's height fills the view with the same margin, 4 / 0.95, so that
        // its frame stays whole.
        CameraCase{1920, 1080, draughts::GameBoardSizeType::Size8x8, 4.2105F},
        // A 10 x 10 board is fitted as made, so that all of it stays in view.
        CameraCase{1080, 1920, draughts::GameBoardSizeType::Size10x10, 9.357F}));

TEST_F(GameSceneTest, AResizedWindowRefitsTheCamera) {
    Start();
    // The scene began in portrait with a size near 7.485, so a camera fitted only at loading would
    // fail here. One frame has to be enough for the new fit.
    engine::Screen::Of(*world).SetSize(1920, 1080);
    Frames(1);
    EXPECT_NEAR(engine::Camera::Main(*world)->OrthographicSize(), 4.0F / 0.95F, 1e-4F);
}

TEST_F(GameSceneTest, BackToMenuFadesOutAndLoadsTheMenuWithoutStoring) {
    world->Scenes().Register("MenuScene", [](engine::Scene& scene) { scene.CreateObject("Menu"); });
    Start();
    const std::vector<char> stored = FileBytes(SnapshotFile(GameModeType::EASY));
    // Changes the running game so that a store on the way out would write other bytes than the
    // file read above. Without it, an unwanted store of the same state could go unnoticed.
    Manager().gameTime = 30.0F;
    Controller().gameBtn("BackToMenu");
    // The two waits bracket the scene change: at 0.2 s the game is still shown behind the fade,
    // and by 0.5 s in all the menu has replaced it.
    RunFor(0.2F);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "GameScene");
    RunFor(0.3F);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "MenuScene");
    EXPECT_EQ(GamePlayController::instance(), nullptr);
    EXPECT_EQ(FileBytes(SnapshotFile(GameModeType::EASY)), stored);
}

TEST_F(GameSceneTest, WithoutAMenuToGoToTheGameStaysInView) {
    Start();
    RunFor(3.5F);  // the fade-in has ended
    Controller().gameBtn("BackToMenu");
    RunFor(1.0F);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "GameScene");
    // No "MenuScene" is registered in this test, so the change cannot happen. The fade must then
    // be fully clear again, or the player would be left with a covered game.
    EXPECT_FLOAT_EQ(Controller().Fade.Get()->Opacity(), 0.0F);
}

TEST_F(GameSceneTest, TheTurnMarkerBobs) {
    Start();
    // The extremes start far outside the range of positions, so the first sample replaces both.
    // Twelve frames of 0.1 s sample 1.2 s of movement, and the local position leaves out movement
    // of the parent.
    float low = 1e9F;
    float high = -1e9F;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        const float y = world->FindObject("TurnImg")->LocalPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(high - low, 10.0F);
}

TEST_F(GameSceneTest, TenByTenBoardSizesItsPictureBorderAndHitArea) {
    Settings().CurrentBoardSize = draughts::GameBoardSizeType::Size10x10;
    Start();
    const engine::SceneObject& board = Board().Object();
    EXPECT_EQ(board.GetComponent<engine::Sprite>()->Size(), (engine::Vec2{10.0F, 10.0F}));
    EXPECT_EQ(board.GetComponent<engine::BoxHitArea>()->Size(), (engine::Vec2{10.0F, 10.0F}));
    // The border is 0.1 wider than the 10 cells of the board, so it shows around the picture.
    EXPECT_NEAR(Board().Border.Get()->Size().x, 10.1F, 1e-5F);
    EXPECT_EQ(Text("PieceCountPlayer"), "Pieces: 20");
}

TEST_F(GameSceneTest, ClockWaitsForTheFirstSelectionAndStopsForTheDrawQuestion) {
    Start();
    RunFor(2.0F);
    EXPECT_EQ(Text("Clock"), "00:00");

    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    EXPECT_TRUE(Manager().gameStarted);
    // Tapping the piece only selects it, yet that already starts the clock. The extra 0.05 s keeps
    // the reading clear of the whole second, since summed float steps may end just below 2 and the
    // clock cuts off fractions.
    RunFor(2.05F);
    EXPECT_EQ(Text("Clock"), "00:02");

    // Keeps the board's address and its handle to the logic, not a copy of the pieces. A rebuilt
    // game with an equal position would therefore fail the comparison after the refusal.
    const CheckerBoard* board = &Board();
    const auto position = Board().logic;
    Manager().SuggestDrawGame();
    auto* box = world->FindComponent<draughts::MsgBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtTitle.Get()->Text(), "Draw Game?");
    EXPECT_EQ(box->txtTexMessage.Get()->Text(), "Do you want to start a new game?");
    RunFor(3.0F);
    EXPECT_EQ(Text("Clock"), "00:02");
    // The screen's buttons wait for the answer.
    ClearSounds();
    TapWidget("GamePage/SettingsBtn");
    TapWidget("OnePlayerControls/Undo");
    EXPECT_EQ(CountSound("Sounds/click"), 0);
    EXPECT_EQ(world->FindObject("SettingsPage"), nullptr);

    // Declined: the same match goes on and the clock runs on from where it stopped.
    box->btnNo.Get()->Press();
    // About 2 s before the question and 1 s after it make 00:03. Had the 3 s of waiting counted,
    // the label would show 00:06.
    RunFor(1.0F);
    EXPECT_EQ(&Board(), board);
    EXPECT_EQ(Board().logic, position);
    EXPECT_TRUE(Board().isPlaying);
    EXPECT_EQ(Text("Clock"), "00:03");
}

TEST_F(GameSceneTest, AcceptingTheDrawStartsAFreshGameWithTheCurrentSkins) {
    Settings().SkinBoard = 2;
    Start();
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    RunFor(3.0F);
    // A handle, unlike a plain pointer, can still be asked whether its board lives after the new
    // game has replaced it.
    const engine::Handle<CheckerBoard> old = Manager().boardgame;

    Manager().SuggestDrawGame();
    world->FindComponent<draughts::MsgBox>()->btnYes.Get()->Press();
    Frames(2);
    EXPECT_FALSE(old.IsAlive());
    EXPECT_FALSE(Manager().gameStarted);
    EXPECT_TRUE(Board().isPlaying);
    EXPECT_EQ(Text("Clock"), "00:00");
    EXPECT_EQ(Board().Object().GetComponent<engine::Sprite>()->Picture()->Name(), "skin/board/2");
    // Exactly one tagged board may remain; a second would mean that the old one stayed in the
    // scene beside the new.
    EXPECT_EQ(world->FindObjectsWithTag("Board").size(), 1U);
}

TEST_F(GameSceneTest, ClockShowsMinutesAndSecondsWithoutHours) {
    Start();
    // Paused, the clock shows just the value set below. If it ran on, the 0.1 s frame would turn
    // 3599.9 into about 3600 and the label from 59:59 into 00:00.
    Manager().pauseGame();
    // Fractions are dropped and whole hours vanish: 3725 s is 62 minutes and 5 seconds, shown as
    // 02:05, and 65.9 s is shown as 01:05, not 01:06.
    const std::vector<std::pair<float, std::string>> cases{
        {3599.9F, "59:59"}, {3600.9F, "00:00"}, {3725.0F, "02:05"}, {65.9F, "01:05"}};
    for (const auto& [seconds, shown] : cases) {
        Manager().gameTime = seconds;
        Frames(1);
        EXPECT_EQ(Text("Clock"), shown) << seconds;
    }
    // Beyond any integer: still a clock, without undefined behaviour.
    Manager().gameTime = 3.0e38F;
    Frames(1);
    EXPECT_THAT(Text("Clock"), ::testing::MatchesRegex("[0-5][0-9]:[0-5][0-9]"));
}

TEST_F(GameSceneTest, SettingsButtonHidesAndShowsTheGameAreaAndTheBoard) {
    Start();
    // Fetched while still active, because a plain lookup by name passes over inactive objects; the
    // pointer stays usable once the area is hidden.
    engine::SceneObject* area = world->FindObject("GameArea");
    engine::SceneObject& board = Board().Object();
    Controller().gameBtn("SettingsBtn");
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_FALSE(board.ActiveSelf());
    EXPECT_TRUE(world->FindObject("SettingsPage") != nullptr);
    EXPECT_EQ(draughts::GameController::Instance().CurrentSceneName(),
              draughts::SceneName::Settings);

    Controller().gameBtn("SettingsBtn");
    EXPECT_TRUE(area->ActiveSelf());
    EXPECT_TRUE(board.ActiveSelf());
    // Names that match no button must change nothing, so the area stays shown.
    Controller().gameBtn("Other");
    Controller().gameBtn("");
    EXPECT_TRUE(area->ActiveSelf());

    Controller().showPage(0);
    EXPECT_EQ(draughts::GameController::Instance().CurrentSceneName(),
              draughts::SceneName::MainPlayGame);
    EXPECT_EQ(world->FindObject("SettingsPage"), nullptr);
}

TEST_F(GameSceneTest, TheScreensButtonsPauseOpenTheSettingsAndUndo) {
    Start();
    RunFor(3.5F);  // the fade-in has ended
    TapWidget("GamePage/SettingsBtn");
    EXPECT_FALSE(Board().isPlaying);
    EXPECT_FALSE(Manager().isPlaying);
    EXPECT_FALSE(world->FindObject("GameArea", engine::Search::IncludeInactive)->ActiveSelf());
    EXPECT_NE(world->FindObject("SettingsPage"), nullptr);

    TapWidget("SettingsPage/Panel/Done");
    EXPECT_TRUE(world->FindObject("GameArea")->ActiveSelf());
    EXPECT_TRUE(Board().Object().ActiveSelf());
    EXPECT_TRUE(Board().isPlaying);
    EXPECT_EQ(world->FindObject("SettingsPage"), nullptr);

    // Undo is refused before any move, with its click.
    ClearSounds();
    TapWidget("OnePlayerControls/Undo");
    // One click shows that the tap reached the button, so the unchanged counter means a refused
    // undo and not a missed tap.
    EXPECT_EQ(CountSound("Sounds/click"), 1);
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
}

// A play test reported the clock running on behind the settings page; it stands still there, in
// the human's turn and in the computer's.
TEST_F(GameSceneTest, TheClockStandsStillWhileTheSettingsPageIsOpen) {
    Start();
    RunFor(3.5F);  // the fade-in has ended
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    RunFor(2.05F);
    ASSERT_EQ(Text("Clock"), "00:02");
    // The order matters: the first pass leaves the piece selected before the loop still selected,
    // and the second pass completes that move to give the computer the turn.
    for (const bool humansTurn : {true, false}) {
        SCOPED_TRACE(humansTurn ? "the human's turn" : "the computer's turn");
        if (!humansTurn) {
            // Only the end cell is tapped, as the start cell was chosen before the loop. The wait
            // that follows is limited to 10 frames, so a move that never ends fails the assertion
            // instead of hanging.
            Tap(move.second.x, move.second.y);
            for (int i = 0; i < 10 && !Board().IsComputerTurn(); ++i) {
                Frames(1);
            }
            ASSERT_TRUE(Board().IsComputerTurn());
        }
        TapWidget("GamePage/SettingsBtn");
        ASSERT_NE(world->FindObject("SettingsPage"), nullptr);
        const float opened = Manager().GameTime();
        RunFor(11.0F);
        EXPECT_FLOAT_EQ(Manager().GameTime(), opened);
        TapWidget("SettingsPage/Panel/Done");
        RunFor(1.0F);
        // Accepts 0.95 to 1.25 s of growth, which shows that the clock runs again after the page
        // closes and that none of the 11 s spent behind it is added late.
        EXPECT_NEAR(Manager().GameTime(), opened + 1.1F, 0.15F);
    }
}

// A capture setting and the two rule flags it must produce. The value 7 in the table names no
// enumerator and must act like NotMandatory, with both flags off.
struct CaptureCase {
    GameCaptureType setting;
    bool mandatory;
    bool maxMen;
};

class CaptureMappingTest : public GameSceneTest,
                           public ::testing::WithParamInterface<CaptureCase> {};

// A fresh game and a game into which the setting is carried while running take the same flags.
TEST_P(CaptureMappingTest, FreshAndRunningGamesMapTheCaptureSettingAlike) {
    const CaptureCase& c = GetParam();
    Settings().CurrentCaptureType = c.setting;
    Start();
    EXPECT_EQ(Board().logic->rules.captureMandatory, c.mandatory);
    EXPECT_EQ(Board().logic->rules.captureMandatoryMaxMen, c.maxMen);

    // Carried into a running game that started with the opposite flags.
    world.reset();
    // Waits for searches of the first game to finish before a second world is built, so that no
    // background work overlaps the two.
    draughts::BackgroundThread::JoinAll();
    // The new world has none of the fixture's preparation, so the step, the window parts and the
    // scene registration are repeated before Start().
    world = std::make_unique<engine::World>();
    world->SetFixedStep(0.1F);
    LikeTheWindow(*world);
    draughts::GameScene::Register(*world);
    Settings().CurrentCaptureType =
        c.mandatory ? GameCaptureType::NotMandatory : GameCaptureType::Mandatory;
    Start();
    Settings().CurrentCaptureType = c.setting;
    // Carries the changed setting into the loaded game without another Start(). The game began
    // with captureMandatory reversed, so flags left as they were would fail the checks below.
    Controller().onResumeGamePlay(false);
    EXPECT_EQ(Board().logic->rules.captureMandatory, c.mandatory);
    EXPECT_EQ(Board().logic->rules.captureMandatoryMaxMen, c.maxMen);
    EXPECT_TRUE(Board().isPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CaptureMappingTest,
    ::testing::Values(CaptureCase{GameCaptureType::Mandatory, true, true},
                      CaptureCase{GameCaptureType::MandatoryChooseAny, true, false},
                      CaptureCase{GameCaptureType::NotMandatory, false, false},
                      CaptureCase{static_cast<GameCaptureType>(7), false, false}));

TEST_F(GameSceneTest, OtherOptionsOfTheSettingsReachTheRules) {
    // This single option has to switch on two flags, flyingKing and flyingKingStopAfterCapture.
    Settings().CurrentKingType = draughts::GameKingType::FlyingKingButStop;
    Settings().MenCanCaptureBackward = 2;  // only 1 counts as on
    Settings().KingPriority = 1;
    Settings().CurrentPlayAsType = draughts::PlayAsType::Black;
    Start();
    EXPECT_TRUE(Manager().Rules.flyingKing);
    EXPECT_TRUE(Manager().Rules.flyingKingStopAfterCapture);
    EXPECT_FALSE(Manager().Rules.captureBackward);
    EXPECT_TRUE(Manager().Rules.kingCapturePriority);
    EXPECT_EQ(Manager().PlayAs, Role::BLACK);
    // The computer opens: no human turn yet, so nothing is stored.
    EXPECT_FALSE(Board().AcceptsTaps());
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(GameModeType::EASY)));
}

}  // namespace
}  // namespace gamescenetest
