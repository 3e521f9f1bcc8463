/*
 * Checks that a preference store keeps typed values in memory, writes them to its JSON file at a
 * commit, and survives files it cannot read. Most tests follow one path: put a file in a temporary
 * folder, open a store on it, change values, commit, then open a second store on the same path to
 * see what really reached the disk. Failures are brought about through switches in
 * engine::testing. Those switches, the home override and the process-wide store are shared by the
 * whole test process, so a test that sets one has to set it back before it ends.
 */
#include "engine/services/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/DamagedCopies.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Paths.h"
#include "support/TempDir.h"

namespace {

using engine::PreferenceStore;

// Reads at most 4 << 20 = 4194304 bytes. A file that cannot be read gives "<missing>" instead of
// an empty optional, so a comparison with the expected text fails in the normal way.
std::string FileText(const std::filesystem::path& path) {
    return engine::ReadFileText(path, 4 << 20).value_or("<missing>");
}

// Records the warnings and errors logged while it lives.
class LogRecorder {
public:
    // The sink captures this, so a recorder has to stay at one address while it is registered. The
    // message arrives as a view and is stored as a string of its own, which keeps the line
    // readable after the log call has returned.
    LogRecorder() {
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) {
                lines.emplace_back(message);
            }
        });
    }
    // The body of a destructor runs before the members are destroyed, so the sink is gone before
    // lines is.
    ~LogRecorder() { engine::Log::RemoveSink(id_); }
    std::vector<std::string> lines;

private:
    int id_;
};

TEST(PreferenceStore, ValuesSurviveARestartOnlyOnceCommitted) {
    testsupport::TempDir dir;
    // The test does not create the config folder, so the commit below succeeds only if the store
    // makes it.
    const auto file = dir / "config" / "preferences.json";
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.LoadResult(), PreferenceStore::LoadState::Missing);
        store.SetString("kBoardSize", "2");
        store.SetString("kEmpty", "");
        // A multi-byte UTF-8 character, quotes and a line break: the last two have to be escaped
        // in JSON and come back unchanged.
        store.SetString("kUnicode", "Dame \xE2\x99\x9B \"quoted\"\n");
        store.SetInt("Mute", 1);
        store.SetInt("kMin", std::numeric_limits<std::int32_t>::min());
        store.SetInt("kBestTimeEasy", std::numeric_limits<std::int32_t>::max());
        ASSERT_TRUE(store.Commit());
        store.SetInt("CanShowProm", 1);  // never committed
    }
    // The first store has been destroyed by now. Its destructor must not write pending values, or
    // CanShowProm would turn up here.
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.LoadResult(), PreferenceStore::LoadState::Loaded);
    EXPECT_EQ(reopened.GetString("kBoardSize"), "2");
    EXPECT_TRUE(reopened.HasKey("kEmpty"));
    // An empty text is a stored value, not a missing one, so the default is not returned.
    EXPECT_EQ(reopened.GetString("kEmpty", "default"), "");
    EXPECT_EQ(reopened.GetString("kUnicode"), "Dame \xE2\x99\x9B \"quoted\"\n");
    EXPECT_EQ(reopened.GetInt("Mute"), 1);
    EXPECT_EQ(reopened.GetInt("kMin"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("kBestTimeEasy"), 2147483647);
    EXPECT_FALSE(reopened.HasKey("CanShowProm"));
    // Three texts and three integers were committed; the seventh value, set after the commit, is
    // not among them.
    EXPECT_EQ(reopened.Values().size(), 6u);
}

TEST(PreferenceStore, TextsAndIntegersAreKeptApart) {
    testsupport::TempDir dir;
    PreferenceStore store(dir / "p.json");
    store.SetString("kShowHint", "1");
    store.SetInt("Mute", 1);
    // Asking for the wrong kind gives the caller's default. The text "1" is not converted to the
    // integer 1, nor the integer to a text.
    EXPECT_EQ(store.GetInt("kShowHint", 7), 7);
    EXPECT_EQ(store.GetString("Mute", "none"), "none");

    // A key holds one value: storing the other kind replaces it.
    store.SetInt("kShowHint", 0);
    EXPECT_EQ(store.GetString("kShowHint", "gone"), "gone");
    // The default 7 differs from the stored 0, so a result of 0 can only come from the store.
    EXPECT_EQ(store.GetInt("kShowHint", 7), 0);

    // The kinds are told apart in the file too.
    ASSERT_TRUE(store.Commit());
    PreferenceStore reopened(dir / "p.json");
    EXPECT_EQ(reopened.GetString("Mute", "none"), "none");
    EXPECT_EQ(reopened.GetInt("Mute", 5), 1);
}

TEST(PreferenceStore, DeleteKeyAndDeleteAll) {
    testsupport::TempDir dir;
    PreferenceStore store(dir / "p.json");
    store.SetString("a", "x");
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing: "b" is still there below.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.Commit());
    // A temporary store reads the file afresh, so this counts what was written, not what the first
    // store holds in memory.
    EXPECT_EQ(PreferenceStore(dir / "p.json").Values().size(), 1u);

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(PreferenceStore(dir / "p.json").Values().empty());
}

TEST(PreferenceStore, DamagedFileLoadsEmptyWithOneWarningAndIsKeptUntilTheNextCommit) {
    // The value alone is as long as the limit. The nine characters of JSON around it take the file
    // past kMaxFileBytes, so this otherwise valid document is refused for its size.
    const std::string hugeValue(PreferenceStore::kMaxFileBytes, 'x');
    // A file that exists but is empty counts as damaged, not as missing. The two integers lie one
    // step outside the 32-bit range, which runs from -2147483648 to 2147483647; a reader that
    // wrapped or clamped them would load a wrong value without a warning.
    const std::string damagedFiles[] = {
        "",
        "{\"kBoardSize\": \"1\"",          // cut short
        "{\"Mute\": 1} trailing",          // more than one document
        "[\"kBoardSize\", \"1\"]",         // not an object
        "{\"Mute\": 1.5}",                 // fraction
        "{\"Mute\": 2147483648}",          // past 32 bits
        "{\"Mute\": -2147483649}",         // past 32 bits
        "{\"Mute\": true}",                // boolean
        "{\"Mute\": null}",                // null
        "{\"skin\": {\"board\": 1}}",      // nested
        "{\"a\": \"\xff\xfe\"}",           // not UTF-8
        "{\"a\": \"" + hugeValue + "\"}",  // larger than the limit
        std::string(100000, '[')           // deep nesting
    };
    for (const auto& content : damagedFiles) {
        SCOPED_TRACE(content.substr(0, 40));
        testsupport::TempDir dir;
        const auto file = dir / "preferences.json";
        ASSERT_TRUE(engine::WriteFileAtomically(file, content));

        // The recorder has to exist before the store, because the file is loaded, and the warning
        // logged, while the store is constructed.
        LogRecorder log;
        PreferenceStore store(file);
        EXPECT_EQ(store.LoadResult(), PreferenceStore::LoadState::Damaged);
        EXPECT_TRUE(store.Values().empty());
        // An ASSERT, since the next line reads the first element.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(file.string()), std::string::npos);

        // Reading and changing values leaves the file alone; the commit replaces it and keeps
        // the damaged text beside it.
        store.SetInt("Mute", 1);
        EXPECT_EQ(store.GetInt("Mute"), 1);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure, and
        // one of these is larger than the store's size limit.
        EXPECT_TRUE(FileText(file) == content);
        ASSERT_TRUE(store.Commit());
        EXPECT_EQ(PreferenceStore(file).GetInt("Mute"), 1);
        auto kept = file;
        kept += ".damaged-1";
        EXPECT_TRUE(FileText(kept) == content);
    }
}

// The += operator appends to the file name itself, giving "preferences.json.damaged-1"; the /
// operator would name an entry inside a folder called preferences.json.
std::filesystem::path Beside(const std::filesystem::path& file, const std::string& suffix) {
    auto path = file;
    path += suffix;
    return path;
}

TEST(PreferenceStore, EveryDamagedFileKeepsACopyOfItsOwnAndOnlyTheNewestAreKept) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.json";
    // An older build's single copy is not one of ours to replace or to remove.
    ASSERT_TRUE(engine::WriteFileAtomically(Beside(file, ".damaged"), std::string("old build")));
    // Two rounds more than are kept, so the two oldest copies have to go. The names expected below
    // belong to a limit of 5: seven rounds make copies 1 to 7, and 3 to 7 remain.
    const std::size_t rounds = PreferenceStore::kKeptDamagedCopies + 2;
    for (std::size_t round = 1; round <= rounds; ++round) {
        // The closing brace is left out, which makes the text damaged, and the round number makes
        // it different each time, so a copy can be matched to its round.
        const std::string damaged = "{\"damaged\": " + std::to_string(round);
        ASSERT_TRUE(engine::WriteFileAtomically(file, damaged));
        PreferenceStore store(file);
        ASSERT_EQ(store.LoadResult(), PreferenceStore::LoadState::Damaged);
        store.SetInt("Mute", 1);
        ASSERT_TRUE(store.Commit());
        // A second commit keeps no second copy of the same file.
        ASSERT_TRUE(store.Commit());
        // The number goes on rising after old copies are removed. A freed number is not used
        // again, so a higher number means a newer copy.
        EXPECT_EQ(FileText(Beside(file, ".damaged-" + std::to_string(round))), damaged);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no particular order. Sorting as text matches the
    // numbers here because they have one digit.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"preferences.json", "preferences.json.damaged",
                                        "preferences.json.damaged-3", "preferences.json.damaged-4",
                                        "preferences.json.damaged-5", "preferences.json.damaged-6",
                                        "preferences.json.damaged-7"}));
    EXPECT_EQ(FileText(Beside(file, ".damaged")), "old build");
}

TEST(PreferenceStore, ADamagedFileWhoseCopyFailsIsNotReplacedUntilACopyIsMade) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.json";
    const std::string damaged = "{\"kBoardSize\": ";
    ASSERT_TRUE(engine::WriteFileAtomically(file, damaged));
    // The copy cannot be made, as on a full disk.
    engine::testing::SetDamagedCopyFailure(true);

    LogRecorder log;
    PreferenceStore store(file);
    store.SetString("kBoardSize", "2");
    EXPECT_FALSE(store.Commit());
    // Switched off before the checks that follow. The failed commit is tested with EXPECT, which
    // lets the test go on, so this line is reached whatever the commit returned.
    engine::testing::SetDamagedCopyFailure(false);
    EXPECT_EQ(FileText(file), damaged);
    EXPECT_EQ(store.GetString("kBoardSize"), "2");
    // One line comes from loading the damaged file and one from the failed commit, in that order,
    // so index 1 is the commit's message.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("cannot keep a copy"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[1].find("in memory"), std::string::npos) << log.lines[1];

    // Once the copy can be made, the next commit makes it and replaces the damaged file.
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(FileText(Beside(file, ".damaged-1")), damaged);
    EXPECT_EQ(PreferenceStore(file).GetString("kBoardSize"), "2");
}

// Names the store did not write never stop it: a folder, or numbers at the end of the range, in
// the way of the next copy are passed over, and the copy takes the next free number.
TEST(PreferenceStore, NamesInTheWayOfADamagedCopyAreSkipped) {
    struct Case {
        std::vector<std::string> inTheWay;
        bool folders;
        const char* copy;
    };
    // In the last case text order would mislead: eighteen nines sort after the longer
    // 1000000000000000000. Taken as numbers, the second name is the highest, and the copy gets the
    // number after it.
    const Case cases[] = {
        {{".damaged-1"}, true, ".damaged-2"},
        {{".damaged-1", ".damaged-2", ".damaged-3"}, true, ".damaged-4"},
        {{".damaged-999999999999999999", ".damaged-1000000000000000000"},
         false,
         ".damaged-1000000000000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        testsupport::TempDir dir;
        const auto file = dir / "preferences.json";
        for (const auto& name : c.inTheWay) {
            if (c.folders) {
                std::filesystem::create_directory(Beside(file, name));
            } else {
                ASSERT_TRUE(engine::WriteFileAtomically(Beside(file, name), std::string("old")));
            }
        }
        const std::string damaged = "not json";
        ASSERT_TRUE(engine::WriteFileAtomically(file, damaged));
        // The file is damaged again after each commit, so the second store meets the copy made in
        // the first round as well as the names in the way, and its commit has to succeed too.
        for (int round = 0; round < 2; ++round) {
            PreferenceStore store(file);
            store.SetInt("Mute", round);
            ASSERT_TRUE(store.Commit());
            ASSERT_TRUE(engine::WriteFileAtomically(file, damaged));
        }
        EXPECT_EQ(FileText(Beside(file, c.copy)), damaged);
        for (const auto& name : c.inTheWay) {
            EXPECT_TRUE(std::filesystem::exists(Beside(file, name))) << name;
        }
    }
}

// A named pipe in the file's place is never waited on: it is damage, moved aside at the commit.
TEST(PreferenceStore, APipeInPlaceOfTheFileIsDamageAndMovedAside) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.json";
    // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
    // test in the store's constructor instead of failing it.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    PreferenceStore store(file);
    EXPECT_EQ(store.LoadResult(), PreferenceStore::LoadState::Damaged);
    store.SetInt("Mute", 1);
    ASSERT_TRUE(store.Commit());
    // The kept entry is still a pipe, which shows that it was renamed and not read and copied.
    EXPECT_EQ(std::filesystem::status(Beside(file, ".damaged-1")).type(),
              std::filesystem::file_type::fifo);
    EXPECT_EQ(PreferenceStore(file).GetInt("Mute"), 1);
}

TEST(PreferenceStore, AFailedFolderFlushFailsTheCommitButTheDamagedFileIsCopiedOnce) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.json";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string("not json")));
    PreferenceStore store(file);
    store.SetInt("Mute", 1);
    // The error hits the flush of the folder, which comes after the new file has taken its place.
    // The result is held in a variable so that the switch is reset before anything is checked.
    engine::testing::SetFolderSyncError(EIO);
    const bool committed = store.Commit();
    engine::testing::SetFolderSyncError(0);
    EXPECT_FALSE(committed);
    // A false result here does not mean that the old file is still there: the new value can
    // already be read back.
    EXPECT_EQ(PreferenceStore(file).GetInt("Mute"), 1);
    // The file written is sound: the next commit does not keep it as a damaged copy.
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(std::filesystem::exists(Beside(file, ".damaged-1")));
    EXPECT_FALSE(std::filesystem::exists(Beside(file, ".damaged-2")));
}

TEST(PreferenceStore, OpeningRemovesTheLeftoversOfInterruptedCommits) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.json";
    {
        PreferenceStore store(file);
        store.SetInt("Mute", 1);
        ASSERT_TRUE(store.Commit());
        engine::testing::SetInterruptBeforeRename(true);
        store.SetInt("Mute", 0);
        EXPECT_FALSE(store.Commit());
        EXPECT_FALSE(store.Commit());
        engine::testing::SetInterruptBeforeRename(false);
    }
    // The committed file plus one leftover for each of the two interrupted commits, so the second
    // attempt did not reuse the first one's temporary name. The {} is the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
    PreferenceStore reopened(file);
    // The leftovers hold Mute as 0. Opening removes them and does not take their values over.
    EXPECT_EQ(reopened.GetInt("Mute"), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PreferenceStore, UnreadableFileCountsAsDamaged) {
    testsupport::TempDir dir;
    // Makes a folder with the name of the preferences file, so the path exists but cannot be read
    // as a file.
    std::filesystem::create_directories(dir / "preferences.json");
    LogRecorder log;
    PreferenceStore store(dir / "preferences.json");
    EXPECT_EQ(store.LoadResult(), PreferenceStore::LoadState::Damaged);
    EXPECT_EQ(log.lines.size(), 1u);
    // A folder cannot be replaced by a file: the commit fails as a result, with an error logged.
    EXPECT_FALSE(store.Commit());
    EXPECT_GE(log.lines.size(), 2u);
}

TEST(PreferenceStore, CommitInterruptedBeforeRenameKeepsTheOldFile) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.json";
    PreferenceStore store(file);
    store.SetString("kRule", "0");
    ASSERT_TRUE(store.Commit());
    const std::string committed = FileText(file);

    store.SetString("kRule", "2");
    store.SetInt("Mute", 1);
    engine::testing::SetInterruptBeforeRename(true);
    const bool interrupted = store.Commit();
    engine::testing::SetInterruptBeforeRename(false);
    EXPECT_FALSE(interrupted);

    EXPECT_EQ(FileText(file), committed);
    // A second store on the same path stands for the program started again. The first store still
    // holds its uncommitted changes, which the last commit of this test writes.
    PreferenceStore afterCrash(file);
    EXPECT_EQ(afterCrash.LoadResult(), PreferenceStore::LoadState::Loaded);
    EXPECT_EQ(afterCrash.GetString("kRule"), "0");
    // Neither change of the interrupted commit arrived: a commit is applied as a whole or not at
    // all.
    EXPECT_FALSE(afterCrash.HasKey("Mute"));

    // The next commit succeeds and writes everything.
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(PreferenceStore(file).GetString("kRule"), "2");
}

TEST(PreferenceStore, ProcessStoreOpensThePreferencesFileOfTheCurrentHome) {
    testsupport::TempDir dir;
    engine::SetHomeOverride(dir / "one");
    // The process keeps one store object, so a change of home takes effect only after this reset
    // makes the next Preferences() call open the file of the new home.
    engine::testing::ResetPreferences();
    engine::Preferences().SetInt("Mute", 1);
    EXPECT_EQ(&engine::Preferences(), &engine::Preferences());
    ASSERT_TRUE(engine::Preferences().Commit());
    EXPECT_TRUE(std::filesystem::exists(dir / "one" / "config" / "preferences.json"));

    engine::SetHomeOverride(dir / "two");
    engine::testing::ResetPreferences();
    EXPECT_FALSE(engine::Preferences().HasKey("Mute"));

    // Going back to the first home has to read the value from disk, since the store that set it
    // was dropped by the reset.
    engine::SetHomeOverride(dir / "one");
    engine::testing::ResetPreferences();
    EXPECT_EQ(engine::Preferences().GetInt("Mute"), 1);

    // Puts the shared state back, so that later tests in this process do not go on with a store
    // under this test's temporary folder.
    engine::SetHomeOverride({});
    engine::testing::ResetPreferences();
}

}  // namespace
