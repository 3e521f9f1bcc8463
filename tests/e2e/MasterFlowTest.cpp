// The fifth strength on the real program: its menu button, its own unfinished-game file and best
// time, the win dialog's Next, which leads up the strengths to it, and the suggested move that
// its engine finds for the player.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "e2e/GameScreen.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ResultDialogs.h"
#include "match/BackgroundThread.h"
#include "match/MoveMarks.h"
#include "saves/GameProgressUtils.h"
#include "settings/GameController.h"
#include "settings/GameInfo.h"

namespace draughts::testing {
namespace {

using Role = CheckersLogic::Role;
using GameSnapshot = GameProgressUtils::GameSnapshot;

// Fixture for the tests below. Those that need a particular stored game call Stop, then
// StoreOneCaptureFromTheEnd, then Start, and open the same strength with ReachGame, so the file is
// in place before the program runs again.
class MasterFlow : public GameScreen {
public:
    // The path is a prefix rather than a folder: the name of the snapshot is joined straight on to
    // it, so level 4 ends up as datasnapshot4.dat directly in home.
    std::string DataPath() { return (home / "data").string(); }

    // Stores, for the strength of `level`, a game in which RED wins with its next tap pair:
    // (2, 2) takes BLACK's last piece on (3, 3).
    void StoreOneCaptureFromTheEnd(GameModeType mode, std::int32_t level) {
        GameSnapshot stored;
        stored.gameMode = mode;
        // In seconds. The win test at MASTER relies on this value: its best time must come out at
        // 42000 milliseconds or a little more.
        stored.gameTime = 42.0F;
        stored.logic = std::make_shared<CheckersLogic>(8, RuleSet());
        // All 64 cells are emptied first, so that the two pieces placed below are the whole
        // position.
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                stored.logic->SetPieceAt(x, y, Role::NONE);
            }
        }
        stored.logic->SetPieceAt(2, 2, Role::RED);
        stored.logic->SetPieceAt(3, 3, Role::BLACK);
        // The counts are written by hand and must agree with the pieces set above: one RED, one
        // BLACK. Whoever adds a piece here has to raise its count too.
        stored.logic->redCount = 1;
        stored.logic->blackCount = 1;
        stored.moveRed = 10;
        stored.moveBlack = 10;
        // A failed ASSERT leaves this helper but not the test that called it, and it compiles here
        // because the function returns void.
        ASSERT_TRUE(GameProgressUtils::SaveSnapshot(stored, level, DataPath()));
    }

    // Expects the position of StoreOneCaptureFromTheEnd on the board with RED to move. The first
    // tap picks the piece on (2, 2), the second its landing cell (4, 4) beyond the captured piece.
    // Returns null if no dialog appears in time, so callers check the pointer before using it.
    ResultDialog* WinTheStoredGame() {
        TapCell(2, 2, true);
        TapCell(4, 4, true);
        ResultDialog* dialog = nullptr;
        // The result of the wait is not needed: the pointer stays null when the time runs out.
        RunUntil(
            [&] {
                dialog = World().FindComponent<ResultDialog>();
                return dialog != nullptr;
            },
            3.0F);
        Seconds(1.0F);  // the dialog has opened
        return dialog;
    }

    bool SuggestButtonShown() { return Find("Canvas/GamePage/Suggest") != nullptr; }
    // Taps the light bulb and runs until the board shows the suggestion.
    bool AskForASuggestion() {
        Click("Canvas/GamePage/Suggest");
        return RunUntilInRealTime([this] { return !Board()->ShownSuggestion().empty(); }, 5.0F);
    }

    // The best times as a restart reads them.
    GameInfo StoredSettings() {
        // A separate store opened on the preferences file, so the values checked are those written
        // to disk and not the ones the running game holds in memory.
        engine::PreferenceStore store(home / "config" / "preferences.json");
        GameInfo info;
        info.LoadData(store);
        return info;
    }
};

TEST_F(MasterFlow, TheMasterButtonStandsUnderExpertInItsStyleAndStartsAMasterGame) {
    ReachMenu();
    const engine::PixelRect expert = engine::ScreenAreaOf(Get("Canvas/MainPage/EXPERT"));
    const engine::PixelRect master = engine::ScreenAreaOf(Get("Canvas/MainPage/MASTER"));
    const engine::PixelRect two = engine::ScreenAreaOf(Get("Canvas/MainPage/TWOPLAYER"));
    EXPECT_FLOAT_EQ(master.x, expert.x);
    EXPECT_FLOAT_EQ(master.w, expert.w);
    EXPECT_FLOAT_EQ(master.h, expert.h);
    // Screen y grows downwards, and the comparison is strict: with EXPERT at y 100 and 50 high,
    // MASTER at exactly 150 would fail, so the buttons may neither overlap nor touch.
    EXPECT_GT(master.y, expert.y + expert.h);
    EXPECT_GT(two.y, master.y + master.h);
    const auto* caption = Get("Canvas/MainPage/MASTER").GetComponentInChildren<engine::Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "Master");

    Click("Canvas/MainPage/MASTER");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameScene"; }, 3.0F));
    Seconds(1.0F);
    EXPECT_EQ(Text("Canvas/GamePage/GameMode"), "MASTER");
    ASSERT_NE(Board(), nullptr);
    // Strengths count from 0: EASY is 0, EXPERT 3 and MASTER 4. The same number selects the
    // snapshot file.
    EXPECT_EQ(Board()->AILevel, 4);
    EXPECT_EQ(Board()->Mode, CheckerBoard::GameType::VsRobot);
}

TEST_F(MasterFlow, AMasterGameIsKeptInTheFifthFileAndResumedThere) {
    ReachGame("MASTER");
    ASSERT_TRUE(Board()->AcceptsTaps());
    // Copied, because the list of legal moves belongs to the board and changes as the game goes
    // on.
    const MoveSequence move = Board()->legalsMoves->front();
    // A sequence may hold several jumps. Two taps play it whole: the start of its first step and
    // the end of its last.
    TapCell(move.front().from.x, move.front().from.y, true);
    TapCell(move.back().to.x, move.back().to.y, true);
    ASSERT_TRUE(RunUntilInRealTime(
        [this] {
            return Text("Canvas/GamePage/MoveCountAI") == "Move: 1" && Board()->AcceptsTaps();
        },
        10.0F));
    Click("Canvas/GamePage/BackToMenu");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 3.0F));

    const auto stored = GameProgressUtils::LoadSnapShot(4, DataPath());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->gameMode, GameModeType::MASTER);
    EXPECT_EQ(stored->moveRed, 1);
    EXPECT_TRUE(std::filesystem::exists(home / "datasnapshot4.dat"));
    // Levels 0 to 3 must have no file, which shows that the game was not stored under another
    // strength as well.
    for (int level = 0; level < 4; ++level) {
        EXPECT_FALSE(std::filesystem::exists(GameProgressUtils::SnapshotPath(DataPath(), level)))
            << level;
    }

    // EXPERT starts afresh; MASTER carries on where it was left.
    Seconds(1.0F);
    ReachGame("EXPERT");
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 0");
    Click("Canvas/GamePage/BackToMenu");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MenuScene"; }, 3.0F));
    Seconds(1.0F);
    ReachGame("MASTER");
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 1");
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountAI"), "Move: 1");
}

TEST_F(MasterFlow, TheSettingsPageStopsMastersSearchAndItsMoveIsSearchedAgainOnceItCloses) {
    ReachGame("MASTER");
    ASSERT_TRUE(Board()->AcceptsTaps());
    const MoveSequence move = Board()->legalsMoves->front();
    TapCell(move.front().from.x, move.front().from.y, true);
    TapCell(move.back().to.x, move.back().to.y, true);
    // Waits until the search is really running; otherwise the settings page would open with
    // nothing to cut short.
    ASSERT_TRUE(RunUntil([this] { return Board()->AiThread.IsRunning(); }, 3.0F));
    // Holding the shared pointer keeps the old flag readable after the board has taken a new one.
    const std::shared_ptr<std::atomic<bool>> stopped = Board()->ThreadEnd;
    CheckerBoard* board = Board();
    OpenSettings();
    // The search that was cut short ends at once and its move is never played: the board waits
    // for one of its own.
    EXPECT_NE(board->ThreadEnd, stopped);
    // Waits for the background threads to finish before the flags are read. The old flag must be
    // raised, while the new one must be down, or the next search would be stopped as well.
    BackgroundThread::JoinAll();
    EXPECT_TRUE(stopped->load());
    EXPECT_FALSE(board->ThreadEnd->load());
    Click("Canvas/SettingsPage/Panel/Done");
    ASSERT_TRUE(RunUntilInRealTime(
        [this] {
            return Text("Canvas/GamePage/MoveCountAI") == "Move: 1" && Board()->AcceptsTaps();
        },
        10.0F));
    // The player's count is still 1: the repeated search answers the move already made.
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 1");
}

TEST_F(MasterFlow, AWinAtMasterKeepsItsOwnBestTimeAndOffersNoNext) {
    Stop();
    StoreOneCaptureFromTheEnd(GameModeType::MASTER, 4);
    Start();
    ReachGame("MASTER");
    ResultDialog* dialog = WinTheStoredGame();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->btnNextStage.Get()->Object().ActiveSelf());
    EXPECT_FALSE(dialog->helpNote.Get()->Object().ActiveSelf());
    const GameInfo stored = StoredSettings();
    // The clock resumes at the stored 42 seconds, and the upper bound leaves up to eight more for
    // the winning taps.
    EXPECT_GE(stored.BestTimeMaster, 42000);
    EXPECT_LT(stored.BestTimeMaster, 50000);
    EXPECT_EQ(stored.BestTimeExpert, GameInfo::kNoBestTime);
    EXPECT_EQ(dialog->newTimeBest.Get()->Text(), FormatMilliseconds(stored.BestTimeMaster));
    // The won game is not kept.
    EXPECT_FALSE(std::filesystem::exists(home / "datasnapshot4.dat"));
}

TEST_F(MasterFlow, NextAfterAWinAtExpertStartsAFreshGameAtMaster) {
    Stop();
    StoreOneCaptureFromTheEnd(GameModeType::EXPERT, 3);
    Start();
    ReachGame("EXPERT");
    ResultDialog* dialog = WinTheStoredGame();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->btnNextStage.Get()->Object().ActiveSelf());
    EXPECT_NE(StoredSettings().BestTimeExpert, GameInfo::kNoBestTime);
    ClickAt(CentreOf(dialog->btnNextStage.Get()->Object()));
    Seconds(1.0F);
    EXPECT_EQ(World().FindComponent<ResultDialog>(), nullptr);
    EXPECT_EQ(Text("Canvas/GamePage/GameMode"), "MASTER");
    EXPECT_EQ(Board()->AILevel, 4);
    EXPECT_EQ(Text("Canvas/GamePage/MoveCountPlayer"), "Move: 0");
    // Twelve pieces prove a new starting position, since the game just won had a single RED piece.
    EXPECT_EQ(Board()->logic->RedPieces(), 12);
}

TEST_F(MasterFlow,
       TheBulbShowsTheBestMoveOfThePlayerUntilTheNextTapAndNeverWhileTheComputerThinks) {
    ReachGame("EASY");
    ASSERT_TRUE(Board()->AcceptsTaps());
    ASSERT_TRUE(SuggestButtonShown());
    EXPECT_FALSE(Board()->SuggestionUsed());
    ASSERT_TRUE(AskForASuggestion());
    // Copied, because the next tap empties the board's own suggestion.
    const MoveSequence suggested = Board()->ShownSuggestion();
    const std::vector<MoveSequence>& legal = *Board()->legalsMoves;
    EXPECT_NE(std::find(legal.begin(), legal.end(), suggested), legal.end());
    const MoveMarks* marks = Board()->Object().GetComponent<MoveMarks>();
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->SuggestionShown());
    EXPECT_TRUE(Board()->SuggestionUsed());
    // The hints switch is another thing: the suggestion leaves it as it was.
    EXPECT_TRUE(Board()->ShowHint());

    // The next tap takes it away, and plays as a tap does.
    TapCell(suggested.front().from.x, suggested.front().from.y, true);
    EXPECT_TRUE(Board()->ShownSuggestion().empty());
    EXPECT_FALSE(marks->SuggestionShown());
    EXPECT_EQ(Board()->selectedPieceIndex, suggested.front().from);

    TapCell(suggested.back().to.x, suggested.back().to.y, true);
    ASSERT_TRUE(RunUntil([this] { return Board()->IsComputerThinking(); }, 3.0F));
    EXPECT_FALSE(SuggestButtonShown());
    // The request is also made directly, so the refusal is shown not to rest on the hidden button
    // alone.
    EXPECT_FALSE(Board()->RequestSuggestion());
    ASSERT_TRUE(RunUntilInRealTime(
        [this] {
            return Text("Canvas/GamePage/MoveCountAI") == "Move: 1" && Board()->AcceptsTaps();
        },
        10.0F));
    EXPECT_TRUE(SuggestButtonShown());
}

TEST_F(MasterFlow, TwoPlayersGetTheSuggestionOfTheSideToMove) {
    ReachGame("TWOPLAYER");
    ASSERT_TRUE(SuggestButtonShown());
    ASSERT_TRUE(AskForASuggestion());
    const MoveSequence suggested = Board()->ShownSuggestion();
    const Role mover = Board()->logic->PieceAt(suggested.front().from.x, suggested.front().from.y);
    // A king is reduced to its colour before the comparison, so KING_RED counts as RED's turn.
    EXPECT_EQ(mover == Role::KING_BLACK ? Role::BLACK
              : mover == Role::KING_RED ? Role::RED
                                        : mover,
              Board()->CurrentTurn);
}

TEST_F(MasterFlow, AGameWonWithASuggestionSaysSoAndSetsNoBestTime) {
    Stop();
    StoreOneCaptureFromTheEnd(GameModeType::EASY, 0);
    Start();
    ReachGame("EASY");
    ASSERT_TRUE(AskForASuggestion());
    // The one capture on the stored board: from (2, 2) over (3, 3) to (4, 4).
    const MoveSequence capture{CheckersMove(2, 2, 3, 3, 4, 4)};
    EXPECT_EQ(Board()->ShownSuggestion(), capture);
    // The winning taps clear the shown suggestion, yet the game must still count as helped.
    ResultDialog* dialog = WinTheStoredGame();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->helpNote.Get()->Object().ActiveSelf());
    EXPECT_EQ(dialog->helpNote.Get()->Text(), "with help");
    EXPECT_EQ(dialog->newTimeBest.Get()->Text(), "--:--");
    // Checked both on disk and in the running game, since a time kept in memory could still be
    // saved later.
    EXPECT_EQ(StoredSettings().BestTimeEasy, GameInfo::kNoBestTime);
    EXPECT_EQ(GameController::Instance().MyGameInfo().BestTimeEasy, GameInfo::kNoBestTime);
}

}  // namespace
}  // namespace draughts::testing
