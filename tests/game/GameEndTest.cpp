/*
 * Plays games to their end on the real game scene and checks what follows: the dialog that opens,
 * the best time, the sounds, and where each button or the back key leads. Most tests set the mode,
 * start the scene, call EndGame with the winner and let time run until the dialog is there. They
 * then press a button and compare the broadcasts a listener heard with the state of the board and
 * scene. The waits matter, since dialogs open after a delay and take time to close.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Adverts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "game/ResultDialogs.h"
#include "saves/GameProgressUtils.h"
#include "shell/AdManager.h"
#include "shell/MessageEventMgr.h"
#include "shell/MsgBox.h"

namespace gamescenetest {
namespace {

using draughts::LoseDialog;
using draughts::ResultDialog;
using draughts::TwoResultDialog;

// Hears the broadcasts the dialogs send, besides the game screen.
class Listener : public draughts::IMessageEventPauseGamePlay {
public:
    // Kept in order and with repeats, so comparing the whole vector also shows that a message was
    // sent once and that no other came with it.
    std::vector<std::string> heard;
    void onResumeGamePlay(bool) override { heard.emplace_back("resume"); }
    void onSkinChange(int) override { heard.emplace_back("skin"); }
    void onPlayAgainPlay() override { heard.emplace_back("again"); }
    void onPlayNextStagePlay() override { heard.emplace_back("next"); }
    void onGoToHome() override { heard.emplace_back("home"); }
};

// Adds a listener to the shared message manager next to the game screen's own. The listener is a
// member and dies with the fixture, so TearDown takes it off the manager first, then lets the base
// class clean up, in the reverse order of SetUp.
class GameEndTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        draughts::MessageEventMgr::Default().Register(listener, false);
    }
    void TearDown() override {
        draughts::MessageEventMgr::Default().UnRegister(listener);
        GameSceneTest::TearDown();
    }

    // A button of the open dialog of type T, by name.
    template <class T>
    engine::Button& DialogButton(const std::string& name) {
        // Looks for the name over the whole world, then climbs from each match through its parents
        // until it meets the dialog. A button of the same name elsewhere on the screen is passed
        // over this way. The dialog has to be open when this is called.
        T* dialog = world->FindComponent<T>();
        EXPECT_NE(dialog, nullptr);
        engine::SceneObject* found = nullptr;
        world->VisitObjects([&](engine::SceneObject& object) {
            if (object.Name() == name && object.GetComponent<engine::Button>() != nullptr) {
                for (engine::SceneObject* up = &object; up != nullptr; up = up->Parent()) {
                    if (up == &dialog->Object()) {
                        found = &object;
                        return false;
                    }
                }
            }
            return true;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found->GetComponent<engine::Button>();
    }

    Listener listener;
};

// Times are in milliseconds. shownBest is the text the dialog gives for the best time after the
// win, and bestAfter is what the settings hold then.
struct WinCase {
    std::int32_t storedBest;
    std::string shownBest;
    std::int32_t bestAfter;
};

class WinTest : public GameEndTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, AWinAfter65SecondsCountsAs65000MillisecondsAndIsKeptOnlyWhenFaster) {
    const WinCase& c = GetParam();
    Settings().BestTimeEasy = c.storedBest;
    // Read from storage before the game, to compare with what is stored after it.
    GameInfo before;
    before.LoadData();
    // Put in place before the advert manager and the scene are created, so that the advert shown
    // at the end of the game is counted here.
    auto ads = std::make_shared<engine::LocalInterstitialService>();
    engine::InterstitialService::Replace(ads);
    world->Instantiate("AdManager");
    Start();
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    // The fraction is dropped, not rounded: 65.9 seconds count as 65, which gives 65000
    // milliseconds and the text "01:05".
    Manager().gameTime = 65.9F;

    Manager().EndGame(Role::RED);
    EXPECT_EQ(ads->ShownCount(), 1);
    RunFor(0.3F);
    // The advert comes at once with EndGame but the dialog does not: it is still absent after 0.3
    // seconds and there after 0.6.
    EXPECT_EQ(world->FindComponent<ResultDialog>(), nullptr);
    RunFor(0.3F);
    ResultDialog* dialog = world->FindComponent<ResultDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->newTimeBest.Get()->Text(), c.shownBest);
    EXPECT_EQ(dialog->currentTimeTxt.Get()->Text(), "01:05");
    EXPECT_EQ(dialog->mSecondnew, 65000);
    EXPECT_EQ(CountSound("Sounds/winmaster"), 1);
    EXPECT_EQ(Settings().BestTimeEasy, c.bestAfter);
    GameInfo stored;
    stored.LoadData();
    // When the old best stands, storage must hold what it held before; otherwise the new 65000
    // must have been saved, not just set in memory.
    EXPECT_EQ(stored.BestTimeEasy, c.storedBest == c.bestAfter ? before.BestTimeEasy : 65000);

    // The clock stands while the dialog is open.
    RunFor(2.0F);
    EXPECT_FLOAT_EQ(Manager().GameTime(), 65.9F);
    EXPECT_FALSE(Board().isPlaying);
    // Takes the counting service out again, so that later tests do not share it.
    engine::InterstitialService::Replace(nullptr);
}

// 60000 is faster than 65000 and stays, 70000 is slower and is replaced. With kNoBestTime there is
// no record to beat, so the win sets the first one.
INSTANTIATE_TEST_SUITE_P(BestTimes, WinTest,
                         ::testing::Values(WinCase{60000, "01:00", 60000},
                                           WinCase{70000, "01:05", 65000},
                                           WinCase{GameInfo::kNoBestTime, "01:05", 65000}));

struct NextCase {
    GameModeType won;
    GameModeType next;
    std::string shown;
};

class NextStageTest : public GameEndTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextStageTest, TheNextStageButtonLeadsToAFreshGameAtTheNextStrength) {
    Settings().CurrentMode = GetParam().won;
    Start();
    Manager().EndGame(Role::RED);
    RunFor(0.6F);
    // A handle can still be asked whether its object is alive after the board has been destroyed,
    // which a plain pointer could not answer.
    const engine::Handle<CheckerBoard> old = Manager().boardgame;
    // Drops the sounds of the win, so the count below holds those caused by the button.
    ClearSounds();
    DialogButton<ResultDialog>("NextStage").Press();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"next"});
    EXPECT_EQ(CountSound("Sounds/click"), 2);  // the dialog's and the game screen's
    RunFor(0.5F);
    EXPECT_EQ(world->FindComponent<ResultDialog>(), nullptr);
    // The next stage builds a new board; the old one is destroyed, not reset.
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(Manager().GameMode, GetParam().next);
    EXPECT_EQ(Settings().CurrentMode, GetParam().next);
    EXPECT_EQ(Text("GameMode"), GetParam().shown);
    EXPECT_TRUE(Board().isPlaying);
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
}

// Each step goes one strength up. MASTER is missing as a won mode because nothing follows it; the
// next test covers that. The last argument names each case after its text, such as MEDIUM.
INSTANTIATE_TEST_SUITE_P(
    Strengths, NextStageTest,
    ::testing::Values(NextCase{GameModeType::EASY, GameModeType::MEDIUM, "MEDIUM"},
                      NextCase{GameModeType::MEDIUM, GameModeType::HARD, "HARD"},
                      NextCase{GameModeType::HARD, GameModeType::EXPERT, "EXPERT"},
                      NextCase{GameModeType::EXPERT, GameModeType::MASTER, "MASTER"}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return info.param.shown; });

TEST_F(GameEndTest, AWinAtTheStrongestStrengthOffersNoNextStage) {
    Settings().CurrentMode = GameModeType::MASTER;
    Start();
    Manager().EndGame(Role::RED);
    RunFor(0.6F);
    ResultDialog* dialog = world->FindComponent<ResultDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->btnNextStage.Get()->Object().ActiveSelf());
    EXPECT_TRUE(DialogButton<ResultDialog>("PlayAgain").Object().ActiveSelf());
}

TEST_F(GameEndTest, TheComputersWinOpensTheLossDialog) {
    // A loss must leave this record as it is, in the settings too.
    Settings().BestTimeEasy = 50000;
    Start();
    Manager().EndGame(Role::BLACK);
    RunFor(0.6F);
    ASSERT_NE(world->FindComponent<LoseDialog>(), nullptr);
    EXPECT_EQ(world->FindComponent<ResultDialog>(), nullptr);
    EXPECT_EQ(CountSound("Sounds/lose"), 1);
    EXPECT_EQ(Settings().BestTimeEasy, 50000);

    // Closing it leaves the finished game on the board, paused, without a sound or a message.
    const CheckerBoard* board = &Board();
    ClearSounds();
    DialogButton<LoseDialog>("Close").Press();
    RunFor(0.4F);
    EXPECT_EQ(world->FindComponent<LoseDialog>(), nullptr);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(audio->PlayedPaths().empty());
    // The same address means that closing the dialog did not build a new board.
    EXPECT_EQ(&Board(), board);
    EXPECT_FALSE(Board().isPlaying);
}

TEST_F(GameEndTest, PlayAgainFromTheLossDialogStartsAFreshGame) {
    Start();
    Manager().EndGame(Role::BLACK);
    RunFor(0.6F);
    const engine::Handle<CheckerBoard> old = Manager().boardgame;
    DialogButton<LoseDialog>("PlayAgain").Press();
    DialogButton<LoseDialog>("Menu").Press();  // a dialog answers once
    EXPECT_EQ(listener.heard, std::vector<std::string>{"again"});
    RunFor(0.4F);
    EXPECT_EQ(world->FindComponent<LoseDialog>(), nullptr);
    EXPECT_FALSE(old.IsAlive());
    EXPECT_TRUE(Board().isPlaying);
}

// Red to move in a stored game, with the capture of Black's last piece.
void StoreOneCaptureFromTheEnd() {
    // A failed ASSERT leaves just this function, not the test that called it. The game has to be
    // stored before Start, which picks it up.
    ASSERT_TRUE(
        draughts::GameProgressUtils::SaveSnapshot(OneCaptureFromTheEnd(GameModeType::EASY), 0));
}

TEST_F(GameEndTest, AFinishedGameKeepsItsClockStoppedAfterTheSettingsPage) {
    StoreOneCaptureFromTheEnd();
    Start();
    RunFor(3.5F);  // the fade-in has ended
    // The taps take board squares: the first picks the piece on (2, 2) and the second jumps it two
    // squares along the diagonal to (4, 4), over Black's last piece. This ends the game through
    // play, without a call to EndGame.
    Tap(2, 2);
    Tap(4, 4);
    RunFor(1.0F);
    ASSERT_NE(world->FindComponent<ResultDialog>(), nullptr);
    const std::string finalTime = Text("Clock");
    RunFor(1.5F);
    PressBackKey();  // closes the dialog and leaves the finished game in view
    RunFor(0.5F);
    ASSERT_EQ(world->FindComponent<ResultDialog>(), nullptr);

    // The settings page pauses the game and resumes it when it closes; a finished game stays
    // finished: its clock does not run again.
    TapWidget("GamePage/SettingsBtn");
    TapWidget("SettingsPage/Panel/Done");
    // Long enough for the clock text to change by whole seconds if closing the settings page had
    // set it running again.
    RunFor(3.0F);
    EXPECT_EQ(Text("Clock"), finalTime);
    EXPECT_FALSE(Manager().isPlaying);
    EXPECT_FALSE(Board().isPlaying);

    // A new game runs its clock again.
    Controller().onPlayAgainPlay();
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    // Slightly over two seconds, so the text has reached "00:02" whatever small remainder the
    // frame steps leave. It also shows that the new game counts from zero.
    RunFor(2.05F);
    EXPECT_EQ(Text("Clock"), "00:02");
}

// The texts expected in the upper and lower half of the dialog. Red has the lower half and Black
// the upper one, so a win for Red puts "You Win !" at the bottom.
struct TwoPlayerCase {
    Role winner;
    std::string top;
    std::string bottom;
};

class TwoPlayerEndTest : public GameEndTest, public ::testing::WithParamInterface<TwoPlayerCase> {};

TEST_P(TwoPlayerEndTest, TheWinnersHalfOfTheDialogSaysYouWin) {
    const TwoPlayerCase& c = GetParam();
    Settings().CurrentMode = GameModeType::TWOPLAYER;
    Settings().BestTimeEasy = 90000;
    Start();
    // Ten seconds would beat the stored 90000 milliseconds, so the unchanged value below shows
    // that two-player games do not count for the best time.
    Manager().gameTime = 10.0F;
    Manager().EndGame(c.winner);
    RunFor(0.6F);
    TwoResultDialog* dialog = world->FindComponent<TwoResultDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->topTitleImage.Get()->Text(), c.top);
    EXPECT_EQ(dialog->bottitleImage.Get()->Text(), c.bottom);
    EXPECT_EQ(CountSound("Sounds/win"), 1);
    EXPECT_EQ(Settings().BestTimeEasy, 90000);

    DialogButton<TwoResultDialog>("Menu").Press();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"home"});
    RunFor(0.4F);
    EXPECT_EQ(world->FindComponent<TwoResultDialog>(), nullptr);
    // The end of a two-player game must not leave a stored game under the EASY mode.
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(GameModeType::EASY)));
}

INSTANTIATE_TEST_SUITE_P(Winners, TwoPlayerEndTest,
                         ::testing::Values(TwoPlayerCase{Role::RED, "You Lose !", "You Win !"},
                                           TwoPlayerCase{Role::BLACK, "You Win !", "You Lose !"}));

struct MenuCase {
    const char* name;
    GameModeType mode;
    Role winner;
    // GoogleTest finds this through the argument's type and prints the case by its name instead of
    // its bytes.
    friend void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }
};

class MenuButtonTest : public GameEndTest, public ::testing::WithParamInterface<MenuCase> {};

// "Menu" on any result dialog stores what the back key stores, then leaves the game screen the
// way the house button does: the fade, then the menu.
TEST_P(MenuButtonTest, TheMenuButtonLeadsToTheMenu) {
    const MenuCase& c = GetParam();
    world->Scenes().Register("MenuScene", [](engine::Scene& scene) { scene.CreateObject("Menu"); });
    Settings().CurrentMode = c.mode;
    Start();
    Manager().EndGame(c.winner);
    RunFor(1.6F);  // the dialog is in place
    ClearSounds();
    // Tapped through the input path, unlike a direct Press(), so the button has to be at its final
    // place on the screen.
    TapWidget("Popup/Menu");
    EXPECT_EQ(listener.heard, std::vector<std::string>{"home"});
    EXPECT_EQ(CountSound("Sounds/click"), 2);  // the dialog's and the game screen's
    // The tap only starts the fade. The game scene is still active at this point and gives way
    // within the next 0.4 seconds.
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "GameScene");
    RunFor(0.4F);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "MenuScene");
    EXPECT_EQ(GamePlayController::instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MenuButtonTest,
    ::testing::Values(MenuCase{"Win", GameModeType::MEDIUM, Role::RED},
                      MenuCase{"Loss", GameModeType::MEDIUM, Role::BLACK},
                      MenuCase{"TwoPlayers", GameModeType::TWOPLAYER, Role::BLACK}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// With a winner the game is ended and a result dialog opens; without one the draw question is
// opened over a running game.
struct BackCase {
    const char* name;
    GameModeType mode;
    std::optional<Role> winner;  // none: the draw question is open
    friend void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }
};

class BackKeyTest : public GameEndTest, public ::testing::WithParamInterface<BackCase> {};

// The back key closes what is open over the game, the draw question as its "no" and a result
// dialog as its close, with one click and no message; then it stores the game as before.
TEST_P(BackKeyTest, TheBackKeyClosesWhatIsOpenOverTheGame) {
    const BackCase& c = GetParam();
    Settings().CurrentMode = c.mode;
    Start();
    const engine::Handle<CheckerBoard> board = Manager().boardgame;
    if (c.winner) {
        Manager().EndGame(*c.winner);
    } else {
        Manager().SuggestDrawGame();
    }
    RunFor(1.6F);
    ClearSounds();
    PressBackKey();
    EXPECT_EQ(CountSound("Sounds/click"), 1);
    RunFor(0.6F);
    EXPECT_EQ(world->FindComponent<draughts::MsgBox>(), nullptr);
    EXPECT_EQ(world->FindComponent<draughts::EndGameDialog>(), nullptr);
    EXPECT_TRUE(listener.heard.empty());
    // The handle still names the board from the start, so neither closing a result dialog nor the
    // "no" began a new game.
    EXPECT_EQ(Manager().boardgame, board);
    // After the draw question the game goes on; after a result it stays stopped. With no winner
    // the expected value is true, with one it is false.
    EXPECT_EQ(Board().isPlaying, !c.winner.has_value());

    // Nothing is left open: the back key keeps the game where it is, as ever.
    ClearSounds();
    PressBackKey();
    EXPECT_EQ(CountSound("Sounds/click"), 2);
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "GameScene");
}

INSTANTIATE_TEST_SUITE_P(
    OpenOverTheGame, BackKeyTest,
    ::testing::Values(BackCase{"DrawQuestion", GameModeType::EASY, std::nullopt},
                      BackCase{"Win", GameModeType::EASY, Role::RED},
                      BackCase{"Loss", GameModeType::EASY, Role::BLACK},
                      BackCase{"TwoPlayers", GameModeType::TWOPLAYER, Role::RED}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

TEST_F(GameEndTest, DialogTimesShowMinutesAndSecondsOfMilliseconds) {
    // 3723000 milliseconds are 3723 seconds, or 62 minutes and 3 seconds. Whole hours are left
    // out, which gives "02:03". A negative time is shown as zero.
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {60000, "01:00"}, {65000, "01:05"}, {3723000, "02:03"}, {0, "00:00"}, {-5, "00:00"}};
    for (const auto& [milliseconds, shown] : cases) {
        EXPECT_EQ(draughts::FormatMilliseconds(milliseconds), shown) << milliseconds;
    }
}

TEST_F(GameEndTest, ShowResultDialogOpensAnEmptyWinDialogAndPauses) {
    Start();
    // Opened directly, without EndGame, so no result has been filled in and both times read
    // "00:00".
    Controller().showResultDialog();
    ResultDialog* dialog = world->FindComponent<ResultDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Object().Parent()->Name(), "cvMain");
    EXPECT_EQ(dialog->currentTimeTxt.Get()->Text(), "00:00");
    EXPECT_EQ(dialog->newTimeBest.Get()->Text(), "00:00");
    EXPECT_FALSE(Board().isPlaying);

    // Stretched over its parent within its opening second.
    RunFor(1.1F);
    const auto* rect = dialog->GetComponent<engine::ScreenRect>();
    // Anchors from (0, 0) to (1, 1) tie the dialog to all four edges of its parent.
    EXPECT_EQ(rect->AnchorMin(), (engine::Vec2{0.0F, 0.0F}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vec2{1.0F, 1.0F}));

    DialogButton<ResultDialog>("Menu").Press();
    // The dialog object outlives the press while it shrinks: it is still found after 0.3 seconds
    // and gone after 0.5.
    RunFor(0.3F);
    EXPECT_NE(world->FindComponent<ResultDialog>(), nullptr);  // still shrinking
    RunFor(0.2F);
    EXPECT_EQ(world->FindComponent<ResultDialog>(), nullptr);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"home"});
}

}  // namespace
}  // namespace gamescenetest
