/*
 * Checks what the game screen does with the stored turn of a level: when it is resumed, when it is
 * passed over and when it is written again. A test usually puts a file in the EASY slot first,
 * calls Start, and then reads the labels, the board and the file. The order matters because the
 * human's first turn writes the snapshot, so a check that a file stays untouched needs the
 * computer to open or a two-player game. The parameterized suites run one such check over several
 * kinds of unsuitable files.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameSceneFixture.h"
#include "engine/base/Files.h"
#include "engine/core/SceneObject.h"
#include "saves/HostileSnapshots.h"

namespace gamescenetest {
namespace {

using draughts::GameProgressUtils;

// The level picks the slot and is separate from the mode inside the snapshot, so a test can store
// a record that does not belong in its slot.
void Store(const GameSnapshot& snapshot, GameModeType level) {
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshot, static_cast<std::int32_t>(level)));
}

// The stored values differ from those of a new game, so each label shows whether it was restored:
// 3 and 2 moves, 11 pieces for the computer, and 125.5 seconds, shown as 02:05.
TEST_F(GameSceneTest, AStoredGameThatFitsIsResumedWithItsCountersAndClock) {
    GameSnapshot stored = MakeSnapshot(GameModeType::EASY, 8, 3, 2, 125.5F);
    stored.logic->SetPieceAt(1, 5, Role::NONE);
    // Taking the piece off the board is not enough; the label reads the count, which is lowered by
    // hand to match.
    stored.logic->blackCount -= 1;
    Store(stored, GameModeType::EASY);

    Start();
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 3");
    EXPECT_EQ(Text("MoveCountAI"), "Move: 2");
    EXPECT_EQ(Text("PieceCountAi"), "Pieces: 11");
    EXPECT_EQ(Text("Clock"), "02:05");
    EXPECT_EQ(Board().logic->PieceAt(1, 5), Role::NONE);
    // The match plays on the stored position; the record in memory keeps a copy of its own.
    ASSERT_TRUE(Controller().snapshot && Controller().snapshot->logic);
    EXPECT_NE(Controller().snapshot->logic, Board().logic);
    EXPECT_TRUE(Board().AcceptsTaps());

    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    // The clock goes on from the stored time instead of from zero: 125.5 plus 1.05 is 126.55
    // seconds, shown as 02:06.
    RunFor(1.05F);
    EXPECT_EQ(Text("Clock"), "02:06");
}

// One record that must not be resumed, described by how it is built. The text in what goes into
// the failure messages, since the generated test names carry just an index.
struct UnfitCase {
    const char* what;
    GameModeType storedMode;
    int storedSize;
    bool withPosition;
};

class UnfitSnapshotTest : public GameSceneTest, public ::testing::WithParamInterface<UnfitCase> {};

// The computer opens, so no human turn rewrites the file during the check.
TEST_P(UnfitSnapshotTest, StartsAFreshGameAndLeavesTheFile) {
    const UnfitCase& c = GetParam();
    // Five moves a side and 40 seconds would show as Move: 5 and 00:40 if the record were wrongly
    // taken up.
    GameSnapshot stored = MakeSnapshot(c.storedMode, c.storedSize, 5, 5, 40.0F);
    if (!c.withPosition) {
        stored.logic.reset();
    }
    // Stored in the EASY slot in each case, whatever mode the record itself names; that mismatch
    // is what the first case tests.
    Store(stored, GameModeType::EASY);
    const std::vector<char> before = FileBytes(SnapshotFile(GameModeType::EASY));
    Settings().CurrentPlayAsType = draughts::PlayAsType::Black;

    Start();
    EXPECT_FALSE(Controller().snapshot.has_value()) << c.what;
    // The board follows the settings, not the file: one case stores a position of size 10.
    EXPECT_EQ(Board().boardSize, 8);
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
    EXPECT_EQ(Text("Clock"), "00:00");
    EXPECT_EQ(FileBytes(SnapshotFile(GameModeType::EASY)), before) << c.what;
}

// Each row breaks a single condition and keeps the other two right, so a failure points at the
// check that let the record through.
INSTANTIATE_TEST_SUITE_P(Records, UnfitSnapshotTest,
                         ::testing::Values(UnfitCase{"another mode", GameModeType::MEDIUM, 8, true},
                                           UnfitCase{"no position", GameModeType::EASY, 8, false},
                                           UnfitCase{"another board size", GameModeType::EASY, 10,
                                                     true}));

TEST_F(GameSceneTest, AnUnreadableSnapshotFileStartsAFreshGame) {
    const auto file = SnapshotFile(GameModeType::EASY);
    // An output stream does not create missing folders, so the file's folder has to exist before
    // the write.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "not a saved game at all";

    Start();
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
    EXPECT_EQ(Text("PieceCountPlayer"), "Pieces: 12");
    // The first human turn replaced it with a sound record of the new game.
    const auto stored = StoredSnapshot(GameModeType::EASY);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->moveRed, 0);
}

class HostileSnapshotTest : public GameSceneTest,
                            public ::testing::WithParamInterface<snapshottest::Hostile> {};

// A file made to make the reader build far more than its size, as large as the game reads: a
// fresh game starts, the log says why in one short line, and the first human turn replaces the
// file with a sound record.
TEST_P(HostileSnapshotTest, StartsAFreshGame) {
    const auto file = SnapshotFile(GameModeType::EASY);
    // The size passed, 2 << 20, is 2,097,152 bytes.
    ASSERT_TRUE(engine::WriteFileAtomically(file, snapshottest::HostileFile(GetParam(), 2 << 20)));

    Start();
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
    EXPECT_EQ(Text("PieceCountPlayer"), "Pieces: 12");
    EXPECT_TRUE(Board().AcceptsTaps());
    const auto warning = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("ignored, it is damaged") != std::string::npos;
    });
    // Stops the test here if no line matches, since the next check reads through the iterator.
    ASSERT_NE(warning, log.end());
    // The limit keeps names taken from the file from filling the log. The failure message is cut
    // to 500 characters for the same reason.
    EXPECT_LT(warning->size(), 400u) << warning->substr(0, 500);
    const auto stored = StoredSnapshot(GameModeType::EASY);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->moveRed, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileSnapshotTest,
                         ::testing::Values(snapshottest::Hostile::LongName,
                                           snapshottest::Hostile::ManyInstances,
                                           snapshottest::Hostile::WideClass));

TEST_F(GameSceneTest, AFailedStoreLeavesTheTurnUndisturbed) {
    // A folder with something in it where the file should go: no write can succeed.
    const auto file = SnapshotFile(GameModeType::EASY);
    // This makes the snapshot's own path a folder and puts another inside it, as an empty folder
    // might still be replaced.
    std::filesystem::create_directories(file / "blocked");

    Start();
    EXPECT_TRUE(Board().AcceptsTaps());
    // The moves must already be worked out for the human's turn, even though the store at its
    // start failed.
    ASSERT_TRUE(Board().legalsMoves.has_value());
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    EXPECT_TRUE(Manager().gameStarted);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // Clears the path, so that the folder cannot block a later snapshot in the same place.
    std::filesystem::remove_all(file);
}

TEST_F(GameSceneTest, TheBackKeyRewritesTheSnapshotAndClicksTwice) {
    Start();
    const auto file = SnapshotFile(GameModeType::EASY);
    ASSERT_TRUE(std::filesystem::exists(file));
    // With the file of the first turn gone, a file found later can only come from the back key.
    // The clock is set to 12 seconds for the same purpose, to show that the current state is
    // stored.
    std::filesystem::remove(file);
    Manager().gameTime = 12.0F;
    ClearSounds();

    PressBackKey();
    EXPECT_EQ(CountSound("Sounds/click"), 2);
    const auto stored = StoredSnapshot(GameModeType::EASY);
    ASSERT_TRUE(stored.has_value());
    EXPECT_FLOAT_EQ(stored->gameTime, 12.0F);
    EXPECT_EQ(stored->gameMode, GameModeType::EASY);
    EXPECT_EQ(stored->level, 0);
    EXPECT_NE(world->FindObject("GameScene"), nullptr);  // the screen stays
}

// The computer opens, so no human turn has begun and there is nothing to store; the two clicks
// sound all the same.
TEST_F(GameSceneTest, BeforeTheHumansFirstTurnTheBackKeyWritesNothing) {
    Settings().CurrentPlayAsType = draughts::PlayAsType::Black;
    Start();
    PressBackKey();
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile(GameModeType::EASY)));
    EXPECT_EQ(CountSound("Sounds/click"), 2);
}

TEST_F(GameSceneTest, TwoPlayerGamesNameThePlayersAndStoreNothing) {
    Settings().CurrentMode = GameModeType::TWOPLAYER;
    // A valid EASY record with four moves a side is put in place as bait: it must be neither
    // resumed, hence Move: 0, nor changed, hence the comparison of bytes at the end.
    Store(MakeSnapshot(GameModeType::EASY, 8, 4, 4, 10.0F), GameModeType::EASY);
    const std::vector<char> before = FileBytes(SnapshotFile(GameModeType::EASY));
    Start();
    EXPECT_EQ(Text("PlayerHeader"), "Player : 1");
    EXPECT_EQ(Text("AIHeader"), "Player : 2");
    // The object is switched off in this mode, so the search has to include inactive ones to find
    // it.
    EXPECT_FALSE(world->FindObject("GameMode", engine::Search::IncludeInactive)->ActiveSelf());
    EXPECT_TRUE(world->FindObject("TwoPlayerControls")->ActiveSelf());
    EXPECT_EQ(world->FindObject("OnePlayerControls"), nullptr);
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");

    // Dark opens: the marker starts under player 2 and follows the side to move, also after an
    // undo, which gives the player of the last move the move again.
    const auto markerUnder = [this](const char* header) {
        // Compares only the horizontal position, and exactly, so the marker must share the
        // header's x.
        return world->FindObject("TurnImg")->Position().x ==
               world->FindObject(header)->Position().x;
    };
    // If both headers had the same x, the marker would seem to be under either one and the checks
    // below would prove nothing.
    ASSERT_NE(world->FindObject("PlayerHeader")->Position().x,
              world->FindObject("AIHeader")->Position().x);
    RunFor(0.25F);
    EXPECT_TRUE(Logged("Player2 Turn"));
    EXPECT_TRUE(markerUnder("AIHeader"));
    // BLACK moves first, which brings the marker to PlayerHeader; RED's reply sends it back to
    // AIHeader.
    for (const char* next : {"PlayerHeader", "AIHeader"}) {
        const auto move = FirstLegalMove();
        Tap(move.first.x, move.first.y);
        Tap(move.second.x, move.second.y);
        RunFor(1.0F);
        EXPECT_TRUE(markerUnder(next)) << next;
    }
    EXPECT_TRUE(Logged("Player1 Turn"));
    EXPECT_EQ(Text("MoveCountAI"), "Move: 1");
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 1");
    ASSERT_EQ(Board().CurrentTurn, Role::BLACK);
    // Takes back one move, not a pair: RED's count falls from 1 to 0, BLACK's stays at 1, and RED
    // is to move again.
    Controller().twoPlayerUndoClick();
    Frames(1);
    EXPECT_EQ(Text("MoveCountPlayer"), "Move: 0");
    EXPECT_EQ(Text("MoveCountAI"), "Move: 1");
    EXPECT_EQ(Board().CurrentTurn, Role::RED);
    EXPECT_TRUE(markerUnder("PlayerHeader"));

    PressBackKey();
    EXPECT_EQ(FileBytes(SnapshotFile(GameModeType::EASY)), before);
    // Level 0 is the EASY file compared just above, so the loop starts at 1.
    for (int level = 1; level < 4; ++level) {
        EXPECT_FALSE(std::filesystem::exists(SnapshotFile(static_cast<GameModeType>(level))));
    }
}

}  // namespace
}  // namespace gamescenetest
