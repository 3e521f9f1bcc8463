#include "GameSceneFixture.h"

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

}  // namespace
}  // namespace gamescenetest
