// A game against the computer that has ended, or that a fresh game has replaced, never comes
// back; a game left unfinished does.
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <thread>

#include "GameSceneFixture.h"
#include "game/ResultDialogs.h"
#include "match/BackgroundThread.h"
#include "scenes/GameScene.h"
#include "shell/MsgBox.h"

namespace gamescenetest {
namespace {

using draughts::PlayAsType;

struct Piece {
    int x;
    int y;
    Role role;
};

// An EASY game on 8 x 8 with only these pieces, Red to move, 10 moves a side played.
void StoreGame(std::initializer_list<Piece> pieces) {
    // SaveSnapshot refuses a position whose counters disagree with its board, so this helper
    // changes both by hand. For a red man and two black ones the counters end at 1 and 2. Any role
    // but RED counts as black, and a square listed twice would be counted twice.
    GameSnapshot stored = MakeSnapshot(GameModeType::EASY, 8, 10, 10, 42.0F);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            stored.logic->SetPieceAt(x, y, Role::NONE);
        }
    }
    stored.logic->redCount = 0;
    stored.logic->blackCount = 0;
    for (const Piece& piece : pieces) {
        stored.logic->SetPieceAt(piece.x, piece.y, piece.role);
        ++(piece.role == Role::RED ? stored.logic->redCount : stored.logic->blackCount);
    }
    // A failed assertion here returns from this helper alone; the calling test runs on.
    ASSERT_TRUE(draughts::GameProgressUtils::SaveSnapshot(stored, 0));
}

class GameOverTest : public GameSceneTest {
public:
    // Runs frames, giving each search the real time it needs, until `done`.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10.0F) {
        // The budget is counted in simulated frames, so real time spent waiting for a search does
        // not use it up.
        for (int i = 0; i < static_cast<int>(seconds / world->FixedStep()); ++i) {
            if (done()) {
                return true;
            }
            // The board is looked up again on each pass, because a frame may replace it or leave
            // the manager without one.
            CheckerBoard* board = Manager().boardgame.Get();
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // The search runs on a thread of its own and takes real time. Without this wait the
            // simulated seconds could run out while the computer is still thinking. The wait
            // itself ends after 60 real seconds per pass.
            while (board != nullptr && board->AiThread.IsRunning() &&
                   std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            Frames(1);
        }
        // The last frame may have met the condition after the check at the top of the loop.
        return done();
    }
    // Red's last man steps into one of two captures.
    void LoseTheGame() {
        // Needs the position with black men on (4, 4) and (0, 4). Black on (4, 4) jumps the man on
        // (3, 3) and lands on (2, 2), the square Red has just left, so Red has no piece any more.
        Tap(2, 2);
        Tap(3, 3);
        ASSERT_TRUE(RunUntil([this] { return world->FindComponent<draughts::LoseDialog>(); }));
        RunFor(1.5F);  // the dialog is in place
    }
    void AnswerTheDrawQuestion(bool yes) {
        Manager().SuggestDrawGame();
        // The box is looked up with no frame in between, so SuggestDrawGame has to open it before
        // it returns.
        auto* box = world->FindComponent<draughts::MsgBox>();
        ASSERT_NE(box, nullptr);
        (yes ? box->btnYes : box->btnNo).Get()->Press();
        RunFor(0.5F);
    }
};

enum class End { Lost, LostThenClosed, LostThenPlayedAgain, Won, DrawAccepted, DrawDeclined, Left };

struct EndCase {
    const char* name;
    End end;
    PlayAsType side;  // Black: the computer opens a fresh game
    // Expected both of the stored file and of the next visit to the screen.
    bool resumes;
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class GameOverCaseTest : public GameOverTest, public ::testing::WithParamInterface<EndCase> {
protected:
    // The three lost games are really played and differ in what is done with the dialog
    // afterwards. The won game skips the play and reports its winner straight to the manager.
    void Play(End end) {
        switch (end) {
            case End::Lost:
                LoseTheGame();
                break;
            case End::LostThenClosed:
                LoseTheGame();
                TapWidget("Popup/Close");
                break;
            case End::LostThenPlayedAgain:
                LoseTheGame();
                TapWidget("Popup/PlayAgain");
                break;
            case End::Won:
                Manager().EndGame(Role::RED);
                break;
            case End::DrawAccepted:
                AnswerTheDrawQuestion(true);
                break;
            case End::DrawDeclined:
                AnswerTheDrawQuestion(false);
                break;
            case End::Left:
                Controller().gameBtn("BackToMenu");
                break;
        }
    }
};

TEST_P(GameOverCaseTest, OnlyAGameLeftUnfinishedResumes) {
    const EndCase& c = GetParam();
    Settings().CurrentPlayAsType = c.side;
    StoreGame({{2, 2, Role::RED}, {4, 4, Role::BLACK}, {0, 4, Role::BLACK}});
    Start();
    // Proves that the stored game was picked up. Without this, the cases that expect no return
    // could pass on a game that never came back in the first place.
    ASSERT_EQ(Text("MoveCountPlayer"), "Move: 10");
    Play(c.end);
    // The back key stores whatever the screen still holds.
    PressBackKey();
    // Background threads are finished before the file is read and the scene is loaded again.
    draughts::BackgroundThread::JoinAll();
    const auto stored = StoredSnapshot(GameModeType::EASY);
    // A fresh game may have stored a record of its own by now, so the presence of a file says
    // nothing. The 10 red moves mark the old game, and no file at all counts as not resumed.
    EXPECT_EQ(stored && stored->moveRed == 10, c.resumes);

    ASSERT_TRUE(world->Scenes().Load(draughts::GameScene::kName));
    Frames(2);
    EXPECT_EQ(Text("MoveCountPlayer"), c.resumes ? "Move: 10" : "Move: 0");
    // The stored game holds Red's single man; a fresh 8 x 8 game has 12 a side.
    EXPECT_EQ(Text("PieceCountPlayer"), c.resumes ? "Pieces: 1" : "Pieces: 12");
}

// The last argument turns each case's name into the test's name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, GameOverCaseTest,
    ::testing::Values(EndCase{"Lost", End::Lost, PlayAsType::Red, false},
                      EndCase{"LostThenClosed", End::LostThenClosed, PlayAsType::Red, false},
                      EndCase{"LostThenPlayedAgainWithTheComputerOpening", End::LostThenPlayedAgain,
                              PlayAsType::Black, false},
                      EndCase{"Won", End::Won, PlayAsType::Red, false},
                      EndCase{"DrawAccepted", End::DrawAccepted, PlayAsType::Red, false},
                      EndCase{"DrawAcceptedWithTheComputerOpening", End::DrawAccepted,
                              PlayAsType::Black, false},
                      EndCase{"DrawDeclined", End::DrawDeclined, PlayAsType::Red, true},
                      EndCase{"LeftByTheHouseButton", End::Left, PlayAsType::Red, true}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A real win by the human: its file is gone at once, before any dialog.
TEST_F(GameOverTest, AWinRemovesTheFileOfItsStrength) {
    // Red jumps from (2, 2) over (3, 3) to (4, 4) and takes the last black piece.
    StoreGame({{2, 2, Role::RED}, {3, 3, Role::BLACK}});
    Start();
    ASSERT_TRUE(std::filesystem::exists(SnapshotFile(GameModeType::EASY)));
    Tap(2, 2);
    Tap(4, 4);
    // Stops at the first frame that ends play, so the file is checked before the dialog has had
    // its time to appear.
    ASSERT_TRUE(RunUntil([this] { return !Board().isPlaying; }));
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(GameModeType::EASY)));
    RunFor(1.0F);
    EXPECT_NE(world->FindComponent<draughts::ResultDialog>(), nullptr);
}

}  // namespace
}  // namespace gamescenetest
