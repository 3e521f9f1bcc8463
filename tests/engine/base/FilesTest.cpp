/*
 * Checks the file helpers against a real temporary folder: atomic writes, the clean-up of leftover
 * temporaries, bounded reads, durable removal and appending. For writes and removals a failure is
 * a result that tests false, with an error text and a flag telling whether the change reached the
 * folder anyway. Failures are provoked through switches in engine::testing that stay set until
 * they are reset, so a test clears its switch before going on to calls that must succeed.
 */
#include "engine/base/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using engine::ReadFileText;
using engine::WriteFileAtomically;

// The span only views the bytes of the text, so the string must outlive it.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(WriteFileAtomically, CreatesFoldersAndReplacesTheOldContents) {
    testsupport::TempDir dir;
    const auto path = dir / "a" / "b" / "store.json";
    ASSERT_TRUE(WriteFileAtomically(path, std::string("first")));
    ASSERT_TRUE(WriteFileAtomically(path, std::string("second, longer")));
    EXPECT_EQ(ReadFileText(path, 1024).value(), "second, longer");
    // Nothing but the file itself is left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(WriteFileAtomically, InterruptedBeforeRenameKeepsTheOldFile) {
    testsupport::TempDir dir;
    const auto path = dir / "store.json";
    ASSERT_TRUE(WriteFileAtomically(path, std::string("good")));
    engine::testing::SetInterruptBeforeRename(true);
    // The simulated interruption comes after the temporary file is made and before the rename, so
    // the target's name still leads to the old contents.
    const auto result = WriteFileAtomically(path, std::string("new but never renamed"));
    engine::testing::SetInterruptBeforeRename(false);
    EXPECT_FALSE(result);
    EXPECT_EQ(ReadFileText(path, 1024).value(), "good");
}

TEST(WriteFileAtomically, FailureIsAResultAndLeavesNoFile) {
    testsupport::TempDir dir;
    const auto blocker = dir / "file";
    ASSERT_TRUE(WriteFileAtomically(blocker, std::string("x")));
    // A regular file where the folder should be.
    const auto result = WriteFileAtomically(blocker / "inside.json", std::string("y"));
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
}

TEST(WriteFileAtomically, AFailedFolderFlushIsAFailureWithTheNewFileInPlace) {
    testsupport::TempDir dir;
    const auto path = dir / "store.json";
    engine::testing::SetFolderSyncError(EIO);
    const auto result = WriteFileAtomically(path, std::string("new"));
    engine::testing::SetFolderSyncError(0);
    EXPECT_FALSE(result);
    // A false result does not mean that the old contents survived: the rename is done by now and
    // only the flush of the folder failed. The replaced flag tells a caller that the new contents
    // are in place all the same.
    EXPECT_TRUE(result.replaced);
    EXPECT_NE(result.error.find("flush the folder"), std::string::npos) << result.error;
    EXPECT_EQ(ReadFileText(path, 1024).value(), "new");

    const auto fine = WriteFileAtomically(path, std::string("newer"));
    EXPECT_TRUE(fine);
    EXPECT_TRUE(fine.replaced);
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RemoveLeftoverTemporaries, RemovesOnlyTheTargetsOwnTemporaryFiles) {
    testsupport::TempDir dir;
    const auto target = dir / "store.json";
    ASSERT_TRUE(WriteFileAtomically(target, std::string("good")));
    // Two real leftovers of interrupted writes.
    engine::testing::SetInterruptBeforeRename(true);
    EXPECT_FALSE(WriteFileAtomically(target, std::string("one")));
    EXPECT_FALSE(WriteFileAtomically(target, std::string("two")));
    engine::testing::SetInterruptBeforeRename(false);
    // The good file and two temporaries: the second interrupted write took a new name and did not
    // reuse the first one's.
    ASSERT_EQ(Names(dir.path()).size(), 3u);

    // Look-alikes that are not ours, or not regular files.
    const std::vector<std::string> kept = {"other.json.tmp-abc123",  "store.json.tmp-abc12",
                                           "store.json.tmp-abc1234", "store.json.tmp-ab_123",
                                           "store.json.tmp-folder",  "store.json.tmp-linked",
                                           "xstore.json.tmp-abc123"};
    // A temporary's name is the target's full name, ".tmp-" and six letters or digits. Here
    // "abc12" is one short, "abc1234" one too long, "ab_123" has an underscore, and the first and
    // last names belong to other targets. "folder" and "linked" do have six letters, so only the
    // kind of entry can save those two.
    for (const auto& name : kept) {
        if (name == "store.json.tmp-folder") {
            std::filesystem::create_directory(dir / name);
        } else if (name == "store.json.tmp-linked") {
            // The link leads to a regular file, so a check that followed links would take it for a
            // leftover; the entry itself has to be examined.
            std::filesystem::create_symlink(target, dir / name);
        } else {
            ASSERT_TRUE(WriteFileAtomically(dir / name, std::string("not ours")));
        }
    }
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(target), 2u);
    auto expected = kept;
    expected.push_back("store.json");
    // Vectors compare position by position, so the expected names need the same order that Names
    // gives.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.path()), expected);
    EXPECT_EQ(ReadFileText(target, 1024).value(), "good");
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(target), 0u);
    // A folder that does not exist has nothing to remove.
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(dir / "none" / "store.json"), 0u);
}

TEST(ReadFileBytes, MissingFileAndSizeLimitAreFailures) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::ReadFileBytes(dir / "missing", 10, &error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    ASSERT_TRUE(WriteFileAtomically(dir / "big", std::string(11, 'z')));
    // The limit is inclusive: 11 bytes fail against a limit of 10 and pass against 11.
    EXPECT_FALSE(engine::ReadFileBytes(dir / "big", 10, &error));
    EXPECT_EQ(engine::ReadFileBytes(dir / "big", 11)->size(), 11u);
}

// Only regular files are read: a named pipe (which would block the reader until a writer came)
// or a folder is a failure at once.
TEST(ReadFileBytes, AnythingButARegularFileIsAFailureAtOnce) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"pipe", "folder"}) {
        std::string error;
        EXPECT_FALSE(engine::ReadFileBytes(dir / name, 1024, &error)) << name;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

TEST(RemoveFileDurably, RemovesAndFlushesTheFolder) {
    testsupport::TempDir dir;
    const auto path = dir / "x.dat";
    ASSERT_TRUE(WriteFileAtomically(path, std::string("x")));
    std::vector<std::filesystem::path> seen;
    // The observer writes into a local vector by reference, so it has to be removed before the
    // test returns.
    engine::SetWriteObserver([&seen](const std::filesystem::path& p) { seen.push_back(p); });
    const auto removed = engine::RemoveFileDurably(path);
    EXPECT_TRUE(removed) << removed.error;
    EXPECT_TRUE(removed.removed);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Compared at this point because the observer stays set, and the calls below may add to the
    // list.
    EXPECT_EQ(seen, std::vector<std::filesystem::path>{path});
    // No file: nothing to do. A folder that cannot be flushed is a failure, the file gone.
    EXPECT_TRUE(engine::RemoveFileDurably(path));
    ASSERT_TRUE(WriteFileAtomically(path, std::string("x")));
    engine::testing::SetFolderSyncError(EIO);
    const auto unflushed = engine::RemoveFileDurably(path);
    engine::testing::SetFolderSyncError(0);
    engine::SetWriteObserver({});
    EXPECT_FALSE(unflushed);
    EXPECT_TRUE(unflushed.removed);
    EXPECT_NE(unflushed.error.find("cannot flush the folder"), std::string::npos);
}

TEST(AppendToFile, AppendsAndRefusesWhatIsNotARegularFile) {
    testsupport::TempDir dir;
    const auto path = dir / "log.txt";
    const std::string a = "first\n";
    const std::string b = "second\n";
    // The first append finds no file and creates it; the second must add to the end and keep what
    // is there.
    ASSERT_TRUE(engine::AppendToFile(path, AsBytes(a)));
    ASSERT_TRUE(engine::AppendToFile(path, AsBytes(b)));
    EXPECT_EQ(ReadFileText(path, 1024).value(), a + b);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a missing
    // refusal could show up as a hang and not as a failed check.
    EXPECT_FALSE(engine::AppendToFile(dir / "pipe", AsBytes(a)));
}

}  // namespace
