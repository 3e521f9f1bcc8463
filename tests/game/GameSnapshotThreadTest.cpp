#include "GameSceneFixture.h"
#include "scenes/GameScene.h"

namespace gamescenetest {
namespace {

// Every human turn against the computer writes the position at its start to the file.
TEST_F(GameSceneTest, ASnapshotIsWrittenAtEachHumanTurn) {
    Start();
    auto stored = StoredSnapshot(GameModeType::EASY);
    ASSERT_TRUE(stored && stored->logic);
    EXPECT_EQ(stored->moveRed, 0);
    EXPECT_EQ(stored->moveBlack, 0);
    EXPECT_TRUE(stored->logic->histories->empty());

    for (int turn = 1; turn <= 2; ++turn) {
        const auto move = FirstLegalMove();
        Tap(move.first.x, move.first.y);
        Tap(move.second.x, move.second.y);
        ASSERT_TRUE(RunUntilHumanTurn());
        stored = StoredSnapshot(GameModeType::EASY);
        ASSERT_TRUE(stored && stored->logic);
        EXPECT_EQ(stored->moveRed, turn);
        EXPECT_EQ(stored->moveBlack, turn);
        EXPECT_EQ(stored->logic->histories->size(), static_cast<std::size_t>(2 * turn));
        EXPECT_EQ(Text("MoveCountPlayer"), "Move: " + std::to_string(turn));
        EXPECT_EQ(Text("MoveCountAI"), "Move: " + std::to_string(turn));
    }
}

// The back key while the human's move is still on its way stores the position of the start of
// the turn; the stored game must undo from there like the game it came from.
TEST_F(GameSceneTest, AGameStoredByTheBackKeyMidTurnResumesAndUndoesSoundly) {
    Start();
    for (int turn = 1; turn <= 2; ++turn) {
        ASSERT_TRUE(RunUntilHumanTurn());
        const auto move = FirstLegalMove();
        Tap(move.first.x, move.first.y);
        Tap(move.second.x, move.second.y);
    }
    PressBackKey();
    const auto stored = StoredSnapshot(GameModeType::EASY);
    ASSERT_TRUE(stored && stored->logic);
    EXPECT_EQ(stored->moveRed, 1);
    EXPECT_EQ(stored->moveBlack, 1);
    EXPECT_EQ(stored->logic->histories->size(), 2U);

    // The next start resumes it; one undo takes both sides back to the opening position.
    ASSERT_TRUE(world->Scenes().Load(draughts::GameScene::kName));
    Frames(2);
    ASSERT_TRUE(RunUntilHumanTurn());
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 1");
    Controller().onePlayerUndoClick();
    const CheckersLogic opening(8, Board().Rules);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(Board().logic->PieceAt(x, y), opening.PieceAt(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(Text("PieceCountPlayer"), "Pieces: 12");
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
}

}  // namespace
}  // namespace gamescenetest
