// Resigning and offering a draw on the game screen; the computer's answer to a draw offer.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/services/Paths.h"
#include "game/DrawOffer.h"
#include "game/ResultDialogs.h"
#include "rules/Pdn.h"
#include "rules/PdnReplay.h"
#include "saves/GameRecord.h"
#include "settings/ResultRecord.h"
#include "shell/MsgBox.h"

namespace gamescenetest {
namespace {

using draughts::CheckersMove;
using draughts::ComputerAcceptsDraw;
using draughts::PdnGame;
using draughts::Position;

// A king added to the two that Shuffled walks around. The tests place these on cells outside both
// rounds, so no step of a round lands on one.
struct Placed {
    int x;
    int y;
    Role role;
};

// An 8 x 8 position of kings only (flying, the default rules) after `plies` plies, RED first, of
// RED's king from (0,2) and BLACK's king from (7,5) going round four cells each.
std::shared_ptr<CheckersLogic> Shuffled(std::initializer_list<Placed> pieces, int plies) {
    auto logic = std::make_shared<CheckersLogic>(8, draughts::RuleSet{});
    // Clears all 64 cells, so that the kings placed below are the only pieces whatever the
    // constructor set up.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            logic->SetPieceAt(x, y, Role::NONE);
        }
    }
    // The counts are kept by hand beside each SetPieceAt: zero for the emptied board, then one
    // more for each king. With two extra RED kings they end at redCount 3 and blackCount 1.
    logic->redCount = 0;
    logic->blackCount = 0;
    logic->SetPieceAt(0, 2, Role::KING_RED);
    logic->SetPieceAt(7, 5, Role::KING_BLACK);
    ++logic->redCount;
    ++logic->blackCount;
    for (const Placed& piece : pieces) {
        logic->SetPieceAt(piece.x, piece.y, piece.role);
        // Both branches name a counter, so the increment changes the chosen one itself. A role
        // other than KING_RED counts for BLACK.
        ++(piece.role == Role::KING_RED ? logic->redCount : logic->blackCount);
    }
    // Round four cells each, so that no two from-to pairs repeat as a draw by repetition would.
    const Position red[] = {{0, 2}, {1, 3}, {2, 2}, {1, 1}};
    const Position black[] = {{7, 5}, {6, 4}, {5, 5}, {6, 6}};
    // Even plies are RED's, odd ones BLACK's, and ply / 2 is the number of moves that side has
    // already made. Ply 6 gives RED step 3, from (1,1) back to (0,2); ply 7 brings BLACK from
    // (6,6) to (7,5). Forty plies are five whole rounds a side, so both kings end where they began
    // with RED to move, while 38 plies leave them on (1,1) and (6,6).
    for (int ply = 0; ply < plies; ++ply) {
        const Position* round = ply % 2 == 0 ? red : black;
        const int step = (ply / 2) % 4;
        const Position from = round[step];
        const Position to = round[(step + 1) % 4];
        logic->MakeMoveSeq({CheckersMove(from.x, from.y, to.x, to.y)});
    }
    return logic;
}

// The first two rows differ only in length, 40 plies against 38, and so pin the limit at 20 moves
// a side. The other two are long enough but have three kings against one, once for each colour,
// and both must be refused.
TEST(DrawOffer, TheComputerAcceptsADeadDrawnGameOfTwentyMovesOnly) {
    const struct {
        const char* name;
        std::shared_ptr<CheckersLogic> logic;
        bool accepted;
    } cases[] = {
        {"one king each, 20 moves a side", Shuffled({}, 40), true},
        {"one king each, 19 moves a side", Shuffled({}, 38), false},
        {"three kings against one", Shuffled({{2, 0, Role::KING_RED}, {4, 0, Role::KING_RED}}, 40),
         false},
        {"one king against three",
         Shuffled({{7, 7, Role::KING_BLACK}, {5, 7, Role::KING_BLACK}}, 40), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputerAcceptsDraw(*c.logic, Role::RED), c.accepted) << c.name;
    }
}

// A file that does not exist reads as empty text and gives no records, which lets a test check
// that nothing was written.
std::vector<PdnGame> Records() {
    std::ifstream in(draughts::GameRecordPath(engine::PersistentDataPath()), std::ios::binary);
    return draughts::ReadPdn(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

class GameOffersTest : public GameSceneTest {
protected:
    // Records left by an earlier test would upset the checks for exactly one record. Removing a
    // file that is not there is no error.
    void SetUp() override {
        GameSceneTest::SetUp();
        std::filesystem::remove(draughts::GameRecordPath(engine::PersistentDataPath()));
    }
    // A stored EASY game on `logic`, RED to move.
    void Resume(std::shared_ptr<CheckersLogic> logic) {
        // The 20 moves a side match the 40 plies the tests shuffle, and the position MakeSnapshot
        // built is replaced by the given one. The snapshot goes to level 0, the EASY slot, where
        // Start finds it; the run past the fade-in is needed before the game counts as playing.
        GameSnapshot stored = MakeSnapshot(GameModeType::EASY, 8, 20, 20, 60.0F);
        stored.logic = std::move(logic);
        ASSERT_TRUE(draughts::GameProgressUtils::SaveSnapshot(stored, 0));
        Start();
        RunFor(GamePlayController::kFadeInSeconds + 0.5F);
        ASSERT_TRUE(Manager().isPlaying);
    }
    std::string Message() { return Controller().messageText.Get()->Text(); }
    // Presses a button of the open question and gives the screen a second to act on it. A missing
    // box ends only this helper, not the test that called it.
    void Answer(bool yes) {
        auto* box = world->FindComponent<draughts::MsgBox>();
        ASSERT_NE(box, nullptr);
        (yes ? box->btnYes : box->btnNo).Get()->Press();
        RunFor(1.0F);
    }
};

// The question is answered twice: No must resume the same game with nothing recorded, and Yes must
// end it as a loss.
TEST_F(GameOffersTest, ResigningAsksFirstAndThenRecordsALoss) {
    Resume(Shuffled({}, 40));
    TapWidget("GamePage/Resign");
    ASSERT_NE(world->FindComponent<draughts::MsgBox>(), nullptr);
    EXPECT_FALSE(Manager().isPlaying) << "the clock stops while the question is open";
    Answer(false);
    EXPECT_TRUE(Manager().isPlaying);
    EXPECT_TRUE(Records().empty());

    TapWidget("GamePage/Resign");
    Answer(true);
    EXPECT_NE(world->FindComponent<draughts::LoseDialog>(), nullptr);
    const std::vector<PdnGame> records = Records();
    ASSERT_EQ(records.size(), 1U);
    // RED opened the record: the player is Black of the record, and White won (checkers: 0-1).
    EXPECT_EQ(*records[0].Tag("Black"), "Player");
    EXPECT_EQ(*records[0].Tag("Result"), "0-1");
    // A resigned game must not be resumed later, so its stored turn has to be gone once the record
    // is written.
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(GameModeType::EASY)));
}

TEST_F(GameOffersTest, OfTwoPlayersTheOneToMoveResigns) {
    Settings().CurrentMode = GameModeType::TWOPLAYER;
    Start();
    // Read before the tap, because the side to move at that moment is the one that loses: 0-1 if
    // it is BLACK, 1-0 if it is RED.
    const Role toMove = Board().CurrentTurn;
    TapWidget("GamePage/Resign");
    Answer(true);
    auto* dialog = world->FindComponent<draughts::TwoResultDialog>();
    ASSERT_NE(dialog, nullptr);
    const std::vector<PdnGame> records = Records();
    ASSERT_EQ(records.size(), 1U);
    const auto replay = draughts::ReplayPdn(records[0]);
    EXPECT_EQ(replay.error, "");
    // BLACK opens a two-player game and is Black of an 8x8 record; 1-0 is a win of Black.
    EXPECT_EQ(*records[0].Tag("Result"), toMove == Role::BLACK ? "0-1" : "1-0");
}

// No question opens here: the computer answers at once, so the record is checked straight after
// the tap.
TEST_F(GameOffersTest, TheComputerAcceptsADrawInADeadDrawnEnding) {
    Resume(Shuffled({}, 40));
    TapWidget("GamePage/OfferDraw");
    const std::vector<PdnGame> records = Records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(*records[0].Tag("Result"), "1/2-1/2");
    EXPECT_EQ(Message(), "Draw agreed");
    // The resumed position had a single RED king, so a count of 12 shows that the board was set up
    // again.
    EXPECT_EQ(Text("PieceCountPlayer"), "Pieces: 12") << "a fresh game";
}

// BLACK, the computer's side, has three kings against one. The count of three afterwards shows
// that the same position is still on the board.
TEST_F(GameOffersTest, TheComputerDeclinesADrawItIsWinning) {
    Resume(Shuffled({{7, 7, Role::KING_BLACK}, {5, 7, Role::KING_BLACK}}, 40));
    TapWidget("GamePage/OfferDraw");
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Message(), "The computer plays on");
    EXPECT_EQ(Text("PieceCountAi"), "Pieces: 3");
    EXPECT_TRUE(Manager().isPlaying);
}

// With no computer to decide, the offer opens a question, and the draw is recorded once it is
// answered with Yes.
TEST_F(GameOffersTest, TwoPlayersAnswerTheDrawQuestion) {
    Settings().CurrentMode = GameModeType::TWOPLAYER;
    Start();
    TapWidget("GamePage/OfferDraw");
    auto* box = world->FindComponent<draughts::MsgBox>();
    ASSERT_NE(box, nullptr);
    Answer(true);
    const std::vector<PdnGame> records = Records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(*records[0].Tag("Result"), "1/2-1/2");
}

TEST_F(GameOffersTest, TheRecordCountsAWinALossAndADrawOfTheirStrength) {
    using draughts::ResultCounts;
    namespace record = draughts::ResultRecord;
    // The preferences outlive a test.
    ASSERT_TRUE(record::Reset());
    // Resume is not used here because this win needs its own position; the two taps below play the
    // capture that ends the game.
    ASSERT_TRUE(
        draughts::GameProgressUtils::SaveSnapshot(OneCaptureFromTheEnd(GameModeType::EASY), 0));
    Start();
    RunFor(GamePlayController::kFadeInSeconds + 0.5F);
    Tap(2, 2);
    Tap(4, 4);
    RunFor(1.0F);
    // The three numbers are wins, losses and draws, in that order. Each game below adds to the
    // same EASY counts, so the expected values build on one another.
    EXPECT_EQ(record::CountsFor(GameModeType::EASY), (ResultCounts{1, 0, 0}));

    Resume(Shuffled({}, 40));
    TapWidget("GamePage/Resign");
    Answer(true);
    EXPECT_EQ(record::CountsFor(GameModeType::EASY), (ResultCounts{1, 1, 0}));

    Resume(Shuffled({}, 40));
    TapWidget("GamePage/OfferDraw");
    EXPECT_EQ(record::CountsFor(GameModeType::EASY), (ResultCounts{1, 1, 1}));
    // Games at EASY must leave the counts of the other modes at zero.
    EXPECT_EQ(record::CountsFor(GameModeType::HARD), (ResultCounts{}));
    EXPECT_EQ(record::CountsFor(GameModeType::TWOPLAYER), (ResultCounts{}));

    // The settings clear it, once confirmed.
    for (const bool yes : {false, true}) {
        Controller().showPage(1);
        RunFor(1.0F);
        TapWidget("SettingsPage/Panel/ResetRecord");
        auto* box = world->FindComponent<draughts::MsgBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->txtTexMessage.Get()->Text(), "Won 1, lost 1, drawn 1. Clear the record?");
        Answer(yes);
        EXPECT_EQ(record::Total(), yes ? ResultCounts{} : (ResultCounts{1, 1, 1}));
    }

    // Of two players a BLACK win is Player 2's, a loss of Player 1.
    Settings().CurrentMode = GameModeType::TWOPLAYER;
    Start();
    // The end is reported directly, without playing a game. The counts were cleared just above, so
    // this loss stands alone.
    Manager().EndGame(Role::BLACK);
    EXPECT_EQ(record::CountsFor(GameModeType::TWOPLAYER), (ResultCounts{0, 1, 0}));
}

}  // namespace
}  // namespace gamescenetest
