/*
 * Checks that an open log file copies what is logged through engine::Log, and that opening appends
 * to a small file but first moves a large one aside. The object returned by Open controls the
 * copying: destroying it ends it, which is why the tests close it in a scope before reading.
 */
#include "engine/services/LogFile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Paths.h"
#include "support/TempDir.h"

namespace {

// Reads at most 8 MiB; a failed read gives a marker text, so comparisons fail instead of the test
// crashing.
std::string Text(const std::filesystem::path& file) {
    return engine::ReadFileText(file, 8 << 20).value_or("<missing>");
}

TEST(LogFile, CopiesLinesWhileOpenAndAppendsAcrossRuns) {
    testsupport::TempDir dir;
    const auto file = dir / "data" / "draughts.log";
    {
        auto log = engine::LogFile::Open(file);
        ASSERT_NE(log, nullptr);
        engine::Log::Warning("first run");
    }
    // No log file object is alive here, so this line must not reach the file.
    engine::Log::Info("while closed");
    {
        auto log = engine::LogFile::Open(file);
        ASSERT_NE(log, nullptr);
        engine::Log::Error("second run");
    }
    const std::string text = Text(file);
    EXPECT_NE(text.find("[warning] first run\n"), std::string::npos);
    EXPECT_NE(text.find("[error] second run\n"), std::string::npos);
    EXPECT_EQ(text.find("while closed"), std::string::npos);
    EXPECT_LT(text.find("first run"), text.find("second run"));
}

TEST(LogFile, MovesALargeFileAsideWhenOpened) {
    testsupport::TempDir dir;
    const auto file = dir / "draughts.log";
    // One byte past the limit, enough to have the file moved on opening.
    const std::string old(engine::LogFile::kRotateBytes + 1, 'o');
    ASSERT_TRUE(engine::WriteFileAtomically(file, old));
    {
        auto log = engine::LogFile::Open(file);
        ASSERT_NE(log, nullptr);
        engine::Log::Info("fresh");
    }
    EXPECT_EQ(Text(dir / "draughts.log.1").size(), old.size());
    EXPECT_NE(Text(file).find("[info] fresh"), std::string::npos);
    // The 'o' text is gone from the new file, which holds little more than the fresh line.
    EXPECT_LT(Text(file).size(), 200u);
}

TEST(LogFile, AFileThatCannotBeOpenedGivesNone) {
    testsupport::TempDir dir;
    // A folder already has the file's name, so opening it for writing fails.
    std::filesystem::create_directories(dir / "draughts.log");
    EXPECT_EQ(engine::LogFile::Open(dir / "draughts.log"), nullptr);
}

TEST(LogFile, DefaultLivesInTheDataDirectory) {
    engine::SetHomeOverride("/profiles/p");
    EXPECT_EQ(engine::DefaultLogFile(), std::filesystem::path("/profiles/p/data/draughts.log"));
    // The override is process-wide; clearing it keeps it from later tests.
    engine::SetHomeOverride({});
}

}  // namespace
