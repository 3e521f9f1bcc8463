#include "engine/base/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/TempDir.h"

namespace {

using engine::ReadFileText;
using engine::WriteFileAtomically;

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

TEST(ReadFileBytes, MissingFileAndSizeLimitAreFailures) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::ReadFileBytes(dir / "missing", 10, &error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    ASSERT_TRUE(WriteFileAtomically(dir / "big", std::string(11, 'z')));
    EXPECT_FALSE(engine::ReadFileBytes(dir / "big", 10, &error));
    EXPECT_EQ(engine::ReadFileBytes(dir / "big", 11)->size(), 11u);
}

}  // namespace
