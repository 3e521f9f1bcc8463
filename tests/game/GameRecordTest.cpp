#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Paths.h"
#include "rules/Pdn.h"
#include "rules/PdnReplay.h"
#include "saves/GameRecord.h"
#include "support/TempDir.h"

namespace gamescenetest {
namespace {

using draughts::AppendGameRecord;
using draughts::PdnGame;

// A file that is missing or cannot be read gives a text that no record equals, so a comparison
// fails with a readable message.
std::string Read(const std::filesystem::path& path) {
    return engine::ReadFileText(path, 1 << 20).value_or("<missing>");
}

// Both records end in an empty line, so the expected file is simply one text after the other.
const std::string kFirst = "[Event \"first\"]\n\n1. 11-15 *\n\n";
const std::string kSecond = "[Event \"second\"]\n\n1. 9-13 *\n\n";

TEST(GameRecordFile, AppendsEachGameToTheFileItHad) {
    testsupport::TempDir dir;
    const auto path = draughts::GameRecordPath((dir / "data").string());
    EXPECT_EQ(path, dir / "data" / "games.pdn");
    ASSERT_TRUE(AppendGameRecord(path, kFirst));
    ASSERT_TRUE(AppendGameRecord(path, kSecond));
    EXPECT_EQ(Read(path), kFirst + kSecond);
    // A file that lost its last line break still takes the next game on a line of its own.
    ASSERT_TRUE(engine::WriteFileAtomically(path, "[Event \"hand made\"]\n1. 11-15 *"));
    // Joined without a line break, the second game's tag would follow the "*" on the same line.
    // Two parsed games show that the break was put in.
    ASSERT_TRUE(AppendGameRecord(path, kSecond));
    EXPECT_EQ(draughts::ReadPdn(Read(path)).size(), 2U);
}

TEST(GameRecordFile, KeepsADamagedFileAsItWasAndStartsANewOne) {
    testsupport::TempDir dir;
    const auto path = dir / "games.pdn";
    std::vector<std::string> log;
    const int sink = engine::Log::AddSink(
        [&log](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    // The length is passed because the text holds a zero byte, at which a plain C string would
    // end.
    const std::string damaged[] = {std::string("[Event \"x\"]\n1. 11-15 \0\x01 *", 22),
                                   "[Event \"never closed\n1. 11-15 *\n"};
    for (const std::string& old : damaged) {
        ASSERT_TRUE(engine::WriteFileAtomically(path, old));
        ASSERT_TRUE(AppendGameRecord(path, kFirst));
        EXPECT_EQ(Read(path), kFirst);
    }
    // The first damaged file takes the plain name; the second finds it in use and gets a number,
    // so neither overwrites the other.
    EXPECT_EQ(Read(dir / "games.pdn.damaged"), damaged[0]);
    EXPECT_EQ(Read(dir / "games.pdn.damaged.1"), damaged[1]);
    ASSERT_EQ(log.size(), 2U);
    EXPECT_NE(log[0].find("kept as " + (dir / "games.pdn.damaged").string()), std::string::npos)
        << log[0];
    engine::Log::RemoveSink(sink);

    // A write cut off before its end leaves the file as it was.
    engine::testing::SetInterruptBeforeRename(true);
    EXPECT_FALSE(AppendGameRecord(path, kSecond));
    engine::testing::SetInterruptBeforeRename(false);
    EXPECT_EQ(Read(path), kFirst);
}

// An append cut off by a crash leaves the marker and a part of the record: the next start (or
// append) takes the part back and keeps every byte before it; a whole append stays.
TEST(GameRecordFile, ATornAppendIsTakenBackAtTheNextStart) {
    testsupport::TempDir dir;
    const auto path = dir / "games.pdn";
    std::string before;
    for (int i = 0; i < 200; ++i) {
        before += kFirst;
    }
    struct Case {
        std::size_t cut;  // bytes of the record that reached the file
        bool zeros;       // the file's new end holds zeros, as after a power cut
        bool kept;
    };
    for (const Case c :
         {Case{0, false, true}, Case{7, false, false}, Case{kSecond.size() - 1, false, false},
          Case{kSecond.size(), true, false}, Case{kSecond.size(), false, true}}) {
        SCOPED_TRACE(std::to_string(c.cut) + (c.zeros ? " zeros" : ""));
        ASSERT_TRUE(engine::WriteFileAtomically(path, before));
        ASSERT_TRUE(AppendGameRecord(path, kSecond));
        const std::string appended = Read(path);
        ASSERT_EQ(appended, before + kSecond);
        // The file as the interruption left it, and the marker the append wrote first.
        const std::string torn =
            before + (c.zeros ? std::string(c.cut, '\0') : kSecond.substr(0, c.cut));
        ASSERT_TRUE(engine::WriteFileAtomically(path, torn));
        ASSERT_TRUE(engine::WriteFileAtomically(
            dir / "games.pdn.append", draughts::AppendMarkerText(before.size(), kSecond)));
        ASSERT_TRUE(draughts::MendGameRecords(path));
        EXPECT_EQ(Read(path), c.kept && c.cut == kSecond.size() ? before + kSecond : before);
        EXPECT_FALSE(std::filesystem::exists(dir / "games.pdn.append"));
        // The next game goes on after the last whole one.
        ASSERT_TRUE(AppendGameRecord(path, kFirst));
        EXPECT_EQ(draughts::ReadPdn(Read(path)).size(), 200U + (c.kept && c.cut > 0 ? 2U : 1U));
    }
}

// Only the end of the file is read: a file far past any size the game would read whole still
// takes its record, and a file whose start is damaged is not read at all.
TEST(GameRecordFile, AnAppendReadsOnlyTheEndOfTheFile) {
    testsupport::TempDir dir;
    const auto path = dir / "games.pdn";
    std::string big(70U * 1024U * 1024U, ' ');
    big.replace(0, 12, std::string("\0binary\0\0\0\0", 12));
    big += "\n" + kFirst;
    ASSERT_TRUE(engine::WriteFileAtomically(path, big));
    ASSERT_TRUE(AppendGameRecord(path, kSecond));
    EXPECT_EQ(std::filesystem::file_size(path), big.size() + kSecond.size());
    EXPECT_FALSE(std::filesystem::exists(dir / "games.pdn.damaged"));
}

// A kept damaged file is never overwritten, whatever names are taken, and leftovers of
// interrupted writes of the games file are removed at start.
TEST(GameRecordFile, DamagedFilesAreKeptNeverOverAnotherAndLeftoversGo) {
    testsupport::TempDir dir;
    const auto path = dir / "games.pdn";
    std::ofstream(dir / "games.pdn.damaged") << "d0";
    for (int i = 1; i <= 999; ++i) {
        std::ofstream(dir / ("games.pdn.damaged." + std::to_string(i))) << "d" << i;
    }
    const std::string damaged("[Event \"x\"]\n1. 11-15 \0\x01 *", 22);
    ASSERT_TRUE(engine::WriteFileAtomically(path, damaged));
    const int sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    ASSERT_TRUE(AppendGameRecord(path, kFirst));
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(Read(path), kFirst);
    EXPECT_EQ(Read(dir / "games.pdn.damaged.1000"), damaged);
    EXPECT_EQ(Read(dir / "games.pdn.damaged.999"), "d999");
    EXPECT_EQ(Read(dir / "games.pdn.damaged.995"), "<missing>");  // the oldest beyond five go

    ASSERT_TRUE(engine::WriteFileAtomically(dir / "games.pdn.tmp-AbC123", std::string("left")));
    ASSERT_TRUE(draughts::MendGameRecords(path));
    EXPECT_FALSE(std::filesystem::exists(dir / "games.pdn.tmp-AbC123"));
    EXPECT_EQ(Read(path), kFirst);
}

// The records of the game screen's file of finished games.
std::vector<PdnGame> Records() {
    return draughts::ReadPdn(Read(draughts::GameRecordPath(engine::PersistentDataPath())));
}

class GameRecordSceneTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Removing a file that is not there is no error, so this also works on the first run.
        std::filesystem::remove(draughts::GameRecordPath(engine::PersistentDataPath()));
    }

    // Resumes a HARD game one capture from its end and plays the capture that wins it.
    void WinAtHard() {
        ASSERT_TRUE(
            draughts::GameProgressUtils::SaveSnapshot(OneCaptureFromTheEnd(GameModeType::HARD), 2));
        Settings().CurrentMode = GameModeType::HARD;
        Start();
        Tap(2, 2);
        Tap(4, 4);
        RunFor(1.0F);
    }
};

TEST_F(GameRecordSceneTest, AWonGameIsRecordedAndReplaysToItsEnd) {
    WinAtHard();
    ASSERT_FALSE(Board().isPlaying);

    const std::vector<PdnGame> records = Records();
    ASSERT_EQ(records.size(), 1U);
    const PdnGame& game = records.front();
    // RED opened this record, so RED is Black and the board is read turned.
    EXPECT_EQ(*game.Tag("Event"), "Against the computer (HARD)");
    EXPECT_EQ(*game.Tag("Black"), "Player");
    EXPECT_EQ(*game.Tag("White"), "Computer (HARD)");
    EXPECT_EQ(*game.Tag("Result"), "1-0");  // Black won: checkers writes 1-0
    EXPECT_EQ(*game.Tag("FEN"), "B:W15:B11");
    EXPECT_EQ(game.Tag("Date")->size(), 10U);
    ASSERT_EQ(game.moves.size(), 1U);
    EXPECT_EQ(game.moves.front().text, "11x18");
    const auto replay = draughts::ReplayPdn(game);
    EXPECT_EQ(replay.error, "");
    EXPECT_TRUE(replay.warnings.empty());
    EXPECT_EQ(replay.winner, Role::BLACK);  // Black of the record: the replay's own BLACK

    // The end is recorded once, however often it is reported.
    Manager().EndGame(Role::RED);
    EXPECT_EQ(Records().size(), 1U);
}

TEST_F(GameRecordSceneTest, ATwoPlayerGameIsRecordedWithBothPlayers) {
    Settings().CurrentMode = GameModeType::TWOPLAYER;
    Settings().CurrentBoardSize = draughts::GameBoardSizeType::Size10x10;
    Start();
    const auto move = FirstLegalMove();
    Tap(move.first.x, move.first.y);
    Tap(move.second.x, move.second.y);
    RunFor(1.0F);
    // The winner is reported after a single move, with no win on the board. The replay still finds
    // no error, as the move itself is legal.
    Manager().EndGame(Role::BLACK);
    const std::vector<PdnGame> records = Records();
    ASSERT_EQ(records.size(), 1U);
    // BLACK opens a two-player game; on 10x10 the opener is White.
    EXPECT_EQ(*records[0].Tag("Event"), "Two players");
    EXPECT_EQ(*records[0].Tag("White"), "Player 2");
    EXPECT_EQ(*records[0].Tag("Black"), "Player 1");
    // On 10x10 a win is written as 2 points, White's first; here White is player 2, who plays
    // BLACK.
    EXPECT_EQ(*records[0].Tag("Result"), "2-0");
    // A game from the usual starting position carries no position tag.
    EXPECT_EQ(records[0].Tag("FEN"), nullptr);
    ASSERT_EQ(records[0].moves.size(), 1U);
    EXPECT_EQ(draughts::ReplayPdn(records[0]).error, "");
}

// A game whose record cannot be written keeps its stored turn on disk rather than lose it all.
TEST_F(GameRecordSceneTest, AGameWhoseRecordCannotBeWrittenKeepsItsSnapshot) {
    const auto dataPath = engine::PersistentDataPath();
    // A folder in the file's place: nothing can be appended, nor the folder moved aside.
    std::filesystem::create_directories(draughts::GameRecordPath(dataPath) / "occupied");
    WinAtHard();
    ASSERT_FALSE(Board().isPlaying);
    EXPECT_TRUE(std::filesystem::exists(draughts::GameProgressUtils::SnapshotPath(dataPath, 2)));
    std::filesystem::remove_all(draughts::GameRecordPath(dataPath));
}

}  // namespace
}  // namespace gamescenetest
