/*
 * Exercises KeepDamagedCopy on real files in a temporary folder and compares names and contents
 * afterwards. The third argument chooses between moving the file aside and copying it, and the
 * fourth is the number of copies to keep. Names lists the folder in sorted order, and Text turns a
 * failed read into a marker, so a lost file shows up as a plain mismatch.
 */
#include "engine/base/DamagedCopies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so a comparison with a fixed list needs the names
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Text(const std::filesystem::path& path) {
    return engine::ReadFileText(path, 1 << 20).value_or("<missing>");
}

// The games file's naming: the first name, then numbers; moved aside, never over a file, the
// newest handful kept, whatever names are in the way.
TEST(KeepDamagedCopy, NeverOverAnExistingFileAndKeepsTheNewest) {
    testsupport::TempDir dir;
    const auto file = dir / "games.pdn";
    const engine::DamagedCopyNaming naming{".damaged.", ".damaged"};
    // An older copy at the top of the old range of names: it is not replaced.
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "games.pdn.damaged.999", std::string("999")));
    // Numbering goes on from the highest number present: with 999 there, round 1 gives 1000 and
    // round 7 gives 1006. Eight names are used in all, and the limit of 5 leaves 1002 to 1006.
    for (int round = 1; round <= 7; ++round) {
        ASSERT_TRUE(engine::WriteFileAtomically(file, "round " + std::to_string(round)));
        const auto kept = engine::KeepDamagedCopy(file, naming, true, 5);
        ASSERT_TRUE(kept) << kept.error;
        EXPECT_EQ(kept.path->filename().string(),
                  "games.pdn.damaged." + std::to_string(999 + round));
        EXPECT_EQ(Text(*kept.path), "round " + std::to_string(round));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{"games.pdn.damaged.1002", "games.pdn.damaged.1003",
                                        "games.pdn.damaged.1004", "games.pdn.damaged.1005",
                                        "games.pdn.damaged.1006"}));
}

TEST(KeepDamagedCopy, TheFirstNameThenNumbersAndCopiesLeaveTheFile) {
    testsupport::TempDir dir;
    const auto file = dir / "games.pdn";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string("bad")));
    const engine::DamagedCopyNaming naming{".damaged.", ".damaged"};
    // The first copy takes the bare name; the second finds it in use and starts the numbers at 1.
    EXPECT_EQ(engine::KeepDamagedCopy(file, naming, false, 5).path, dir / "games.pdn.damaged");
    EXPECT_EQ(engine::KeepDamagedCopy(file, naming, false, 5).path, dir / "games.pdn.damaged.1");
    EXPECT_EQ(Text(file), "bad");
    EXPECT_EQ(Text(dir / "games.pdn.damaged.1"), "bad");
}

}  // namespace
