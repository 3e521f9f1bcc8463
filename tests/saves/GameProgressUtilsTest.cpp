/*
 * Stores, loads and removes saved games through real files, then checks the returned result, what
 * is left on disk and, in many tests, how many log lines came out. The tests that write files work
 * under a TempDir, except the one for the default data path. LogLines collects log output, so it
 * is created just before the calls whose lines are to be counted. Two tests force a failure in the
 * file layer and have to clear it again before their first check of the outcome.
 */
#include "saves/GameProgressUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "SnapshotTestSupport.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Paths.h"
#include "support/TempDir.h"

namespace {

using draughts::GameProgressUtils;
using snapshottest::GameSnapshot;

// Collects the log's warnings for the life of the object.
class LogLines {
public:
    LogLines() {
        // The sink holds this object's address, so the object must stay where it was built,
        // uncopied, until the destructor takes the sink out. Registering in the constructor body
        // means that both members already exist when the first line arrives.
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            // Drops Info lines and keeps all other levels, so routine messages do not upset the
            // exact counts the tests expect.
            if (level != engine::LogLevel::Info) {
                lines_.emplace_back(line);
            }
        });
    }
    ~LogLines() { engine::Log::RemoveSink(id_); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

// A file that cannot be read gives the same empty vector as an empty file, so a match with
// non-empty bytes also shows that the file exists.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    return engine::ReadFileBytes(path, 1 << 24).value_or(std::vector<std::uint8_t>{});
}

TEST(GameProgressUtils, NamesTheFileByAppendingToTheDataPathWithoutASeparator) {
    EXPECT_EQ(GameProgressUtils::SnapshotPath("/data/files", 2), "/data/filessnapshot2.dat");
    EXPECT_EQ(GameProgressUtils::SnapshotPath("/home/p/.local/share/draughts", 3),
              "/home/p/.local/share/draughtssnapshot3.dat");
}

TEST(GameProgressUtils, SavesAndLoadsEachLevelInItsOwnFileBesideTheDataDirectory) {
    testsupport::TempDir dir;
    // Nothing is created at `files` itself. It is only the start of the file names, so both
    // snapshots land directly in the temporary folder.
    const std::string dataPath = (dir / "files").string();
    GameSnapshot easy = snapshottest::PlayedSnapshot(20, 1);
    easy.gameMode = draughts::GameModeType::EASY;
    GameSnapshot expert = snapshottest::PlayedSnapshot(31, 2);
    expert.gameMode = draughts::GameModeType::EXPERT;
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(easy, 0, dataPath));
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(expert, 3, dataPath));
    EXPECT_TRUE(std::filesystem::exists(dir / "filessnapshot0.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir / "filessnapshot3.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "files"));

    std::string why;
    const auto easyBack = GameProgressUtils::LoadSnapShot(0, dataPath);
    ASSERT_TRUE(easyBack);
    EXPECT_TRUE(snapshottest::SameGame(easy, *easyBack, &why)) << why;
    const auto expertBack = GameProgressUtils::LoadSnapShot(3, dataPath);
    ASSERT_TRUE(expertBack);
    EXPECT_TRUE(snapshottest::SameGame(expert, *expertBack, &why)) << why;
    // Level 1 was never stored, so a game found here would mean that levels share a file.
    EXPECT_FALSE(GameProgressUtils::LoadSnapShot(1, dataPath));
}

TEST(GameProgressUtils, UsesThePersistentDataPathOfThePlayer) {
    GameSnapshot snapshot = snapshottest::PlayedSnapshot(4, 9);
    // With no data path passed, the default has to come out as PersistentDataPath(), and the file
    // is written there and not in a temporary folder.
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshot, 2));
    EXPECT_TRUE(std::filesystem::exists(engine::PersistentDataPath() + "snapshot2.dat"));
    ASSERT_TRUE(GameProgressUtils::LoadSnapShot(2));
    EXPECT_EQ(GameProgressUtils::LoadSnapShot(2)->moveRed, snapshot.moveRed);
}

TEST(GameProgressUtils, NoRecordWritesNothingAndNoFileReadsAsNoneQuietly) {
    testsupport::TempDir dir;
    const std::string dataPath = (dir / "d").string();
    LogLines log;
    // Having no record to store counts as success, so a true result alone does not tell a caller
    // that a file was written.
    EXPECT_TRUE(GameProgressUtils::SaveSnapshot(std::nullopt, 1, dataPath));
    EXPECT_FALSE(std::filesystem::exists(dir / "dsnapshot1.dat"));
    EXPECT_FALSE(GameProgressUtils::LoadSnapShot(1, dataPath));
    EXPECT_TRUE(log.lines().empty());
}

TEST(GameProgressUtils, ADamagedFileReadsAsNoneWithOneLogLineAndIsLeftAlone) {
    testsupport::TempDir dir;
    const std::string dataPath = (dir / "d").string();
    const auto path = GameProgressUtils::SnapshotPath(dataPath, 2);
    auto bytes = snapshottest::EncodeOrFail(snapshottest::PlayedSnapshot(10, 4));
    // Three kinds of damage: a valid start that ends halfway, no bytes at all, and 300 equal
    // bytes. The empty file must still be logged, unlike an absent one, which reads as none
    // without a line.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),
        {},
        std::vector<std::uint8_t>(300, 0x41),
    };
    for (const auto& content : damaged) {
        ASSERT_TRUE(engine::WriteFileAtomically(path, content));
        // Made anew for each content and after the write, so the count of 1 belongs to this load
        // alone.
        LogLines log;
        EXPECT_FALSE(GameProgressUtils::LoadSnapShot(2, dataPath));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(path.string()), std::string::npos) << log.lines()[0];
        EXPECT_EQ(FileBytes(path), content);
    }
}

// The first store after a damaged file was found keeps it under a numbered name first; so does
// a removal. A pipe in the file's place is damage too, never waited on.
TEST(GameProgressUtils, ADamagedFileIsKeptAsACopyBeforeItIsReplaced) {
    testsupport::TempDir dir;
    const std::string dataPath = (dir / "d").string();
    const auto path = GameProgressUtils::SnapshotPath(dataPath, 1);
    auto kept = [&](int n) {
        auto copy = path;
        copy += ".damaged-" + std::to_string(n);
        return copy;
    };
    const auto bytes = snapshottest::EncodeOrFail(snapshottest::PlayedSnapshot(10, 4));
    // The encoded game has to be longer than 4000 bytes: with fewer, the end iterator would lie
    // past the data, and with exactly 4000 nothing would be cut off.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 4000);
    ASSERT_TRUE(engine::WriteFileAtomically(path, cut));
    LogLines log;
    EXPECT_FALSE(GameProgressUtils::LoadSnapShot(1, dataPath));
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(6, 1), 1, dataPath));
    EXPECT_EQ(FileBytes(kept(1)), cut);
    ASSERT_TRUE(GameProgressUtils::LoadSnapShot(1, dataPath));
    // A store of a sound file keeps no copy of it.
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(8, 1), 1, dataPath));
    EXPECT_FALSE(std::filesystem::exists(kept(2)));

    // mkfifo fails if the name is taken, so the sound file has to go first. Its removal must not
    // make a copy either, because the pipe below is expected under number 2.
    ASSERT_TRUE(GameProgressUtils::RemoveSnapShot(1, dataPath));
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // A plain open of a pipe for reading blocks until a writer appears, and there is none here, so
    // a load that waited would hang the test.
    EXPECT_FALSE(GameProgressUtils::LoadSnapShot(1, dataPath));
    ASSERT_TRUE(GameProgressUtils::RemoveSnapShot(1, dataPath));
    // Number 1 already holds the cut file, so the pipe gets number 2. The type shows that the pipe
    // itself was set aside, not an ordinary file made in its stead.
    EXPECT_EQ(std::filesystem::status(kept(2)).type(), std::filesystem::file_type::fifo);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(GameProgressUtils, AWriteCutShortLeavesTheLastGoodFile) {
    testsupport::TempDir dir;
    const std::string dataPath = (dir / "d").string();
    const GameSnapshot first = snapshottest::PlayedSnapshot(6, 1);
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(first, 1, dataPath));
    engine::testing::SetInterruptBeforeRename(true);
    LogLines log;
    const bool saved =
        GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(40, 1), 1, dataPath);
    // Switched off before anything is checked, because a failed ASSERT leaves the test and would
    // keep the interruption on for later ones. The result waits in `saved` for that reason.
    engine::testing::SetInterruptBeforeRename(false);
    EXPECT_FALSE(saved);
    EXPECT_EQ(log.lines().size(), 1u);
    const auto back = GameProgressUtils::LoadSnapShot(1, dataPath);
    ASSERT_TRUE(back);
    std::string why;
    EXPECT_TRUE(snapshottest::SameGame(first, *back, &why)) << why;
}

// A removal lasts through a power cut: its folder is flushed, and a flush that fails is a failure
// (the file is gone, but might come back).
TEST(GameProgressUtils, ARemovalFlushesItsFolder) {
    testsupport::TempDir dir;
    const std::string dataPath = (dir / "d").string();
    const auto path = GameProgressUtils::SnapshotPath(dataPath, 1);
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(6, 1), 1, dataPath));
    engine::testing::SetFolderSyncError(EIO);
    LogLines log;
    const bool removed = GameProgressUtils::RemoveSnapShot(1, dataPath);
    // Zero clears the forced error, again ahead of the checks, so that no early exit carries it
    // into another test.
    engine::testing::SetFolderSyncError(0);
    EXPECT_FALSE(removed);
    // A false result does not mean the file is still there: the removal itself worked and only the
    // flush after it failed.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot flush the folder"), std::string::npos) << log.lines()[0];
}

TEST(GameProgressUtils, AFailedWriteIsAResultAndALogLine) {
    testsupport::TempDir dir;
    // The file's folder cannot be made: a plain file stands where it would be.
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "blocker", std::string("x")));
    const std::string dataPath = (dir / "blocker" / "d").string();
    LogLines log;
    EXPECT_FALSE(GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(2, 1), 0, dataPath));
    EXPECT_EQ(log.lines().size(), 1u);
}

// A record that could not be read back (a position whose counters disagree with its board) is
// not written over the good file.
TEST(GameProgressUtils, NeverReplacesAGoodFileWithOneThatWouldNotLoad) {
    testsupport::TempDir dir;
    const std::string dataPath = (dir / "d").string();
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(6, 2), 0, dataPath));
    const auto good = FileBytes(GameProgressUtils::SnapshotPath(dataPath, 0));
    // Built with the same arguments as the stored game, so the altered counter is what makes this
    // record unloadable.
    GameSnapshot broken = snapshottest::PlayedSnapshot(6, 2);
    broken.logic->redCount = 99;
    LogLines log;
    EXPECT_FALSE(GameProgressUtils::SaveSnapshot(broken, 0, dataPath));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(FileBytes(GameProgressUtils::SnapshotPath(dataPath, 0)), good);
}

}  // namespace

// Stands outside the unnamed namespace but still sees LogLines and the using-declarations, since
// the names of an unnamed namespace are visible in the rest of its source file.
TEST(GameProgressUtils, RemovesOnlyTheFileOfItsLevelAndReportsWhatItCannotRemove) {
    testsupport::TempDir dir;
    const std::string dataPath = (dir / "d").string();
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(6, 2), 0, dataPath));
    ASSERT_TRUE(GameProgressUtils::SaveSnapshot(snapshottest::PlayedSnapshot(6, 3), 1, dataPath));
    LogLines log;
    EXPECT_TRUE(GameProgressUtils::RemoveSnapShot(0, dataPath));
    EXPECT_FALSE(GameProgressUtils::LoadSnapShot(0, dataPath));
    EXPECT_TRUE(GameProgressUtils::LoadSnapShot(1, dataPath));
    // No file is no failure.
    EXPECT_TRUE(GameProgressUtils::RemoveSnapShot(0, dataPath));
    EXPECT_TRUE(log.lines().empty());

    // A folder with something in it where the file would be is not the player's game to remove.
    const auto blocked = GameProgressUtils::SnapshotPath(dataPath, 2);
    // Writing `keep` beneath the snapshot's own name turns that name into a folder that is not
    // empty.
    ASSERT_TRUE(engine::WriteFileAtomically(blocked / "keep", std::string("x")));
    EXPECT_FALSE(GameProgressUtils::RemoveSnapShot(2, dataPath));
    // The log was still empty just before, so this one line comes from the refused removal.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(blocked / "keep"));
}
