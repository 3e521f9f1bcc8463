/*
 * Checks how the asset folder is located and how files in it are looked up, using real files in
 * temporary folders. The FindAssetRoot cases each build a small tree, describe it in an
 * AssetSearch and compare the folder returned. The AssetFolder tests hand a filled folder to
 * Resources and ask for names without extensions, for whole folders and for paths it must refuse.
 * The last test goes through the shared Assets(), which depends on an environment variable and is
 * reset after each change to it.
 */
#include "engine/services/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

namespace {

using engine::AssetSearch;
using engine::FindAssetRoot;
using engine::Resources;
namespace fs = std::filesystem;

// Callers pass paths whose folders do not exist yet, such as build/assets in a new test folder, so
// the write has to create them. A failed ASSERT returns from this helper only; the calling test
// goes on.
void Touch(const fs::path& file) {
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string("x")));
}

// One case below spells the marker's name out to make a folder of it. It has to change along with
// kAssetMarker, or it would still pass without testing anything.
void MarkAssets(const fs::path& folder) {
    Touch(folder / std::string(engine::kAssetMarker));
}

TEST(FindAssetRoot, SearchesTheOverrideTheInstallThenUpwardsForTheMarker) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> layout;
        const char* executable;  // folder of the program, under the test folder
        const char* override;    // DRAUGHTS_ASSETS under the test folder, or null
        const char* expected;    // under the test folder, or null for none
    };
    // The upward search starts in the program's own folder and accepts an assets folder only with
    // the marker. The install and override folders are accepted here without one.
    const Case cases[] = {
        {"program in the build tree", [](const fs::path& t) { MarkAssets(t / "build/assets"); },
         "build/src/app", nullptr, "build/assets"},
        {"test program deeper down", [](const fs::path& t) { MarkAssets(t / "build/assets"); },
         "build/tests/engine/services", nullptr, "build/assets"},
        {"program right beside its assets",
         [](const fs::path& t) { MarkAssets(t / "build/assets"); }, "build", nullptr,
         "build/assets"},
        {"an assets folder without the marker is passed over",
         [](const fs::path& t) {
             // This unmarked folder is nearer to build/src/app than the marked one, so a search
             // that ignored the marker would stop here.
             fs::create_directories(t / "build/src/assets");
             MarkAssets(t / "build/assets");
         },
         "build/src/app", nullptr, "build/assets"},
        {"a marker that is a folder does not count",
         [](const fs::path& t) { fs::create_directories(t / "build/assets/.draughts-assets"); },
         "build/src/app", nullptr, nullptr},
        {"install",
         [](const fs::path& t) { fs::create_directories(t / "usr/share/draughts/assets"); },
         "usr/bin", nullptr, "usr/share/draughts/assets"},
        {"install wins over a marked folder above it",
         [](const fs::path& t) {
             // Without the install step, the upward search from usr/bin would reach the marked
             // assets folder at the top of the tree.
             fs::create_directories(t / "usr/share/draughts/assets");
             MarkAssets(t / "assets");
         },
         "usr/bin", nullptr, "usr/share/draughts/assets"},
        {"override wins",
         [](const fs::path& t) {
             MarkAssets(t / "build/assets");
             fs::create_directories(t / "mine");
         },
         "build/src/app", "mine", "mine"},
        {"override that is no folder falls back",
         [](const fs::path& t) { MarkAssets(t / "build/assets"); }, "build/src/app", "missing",
         "build/assets"},
        {"nothing found", [](const fs::path&) {}, "build/src/app", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        c.layout(dir.path());
        // The program's folder has to exist before the search, because the system can only resolve
        // a path such as usr/bin/../share if usr/bin is there.
        fs::create_directories(dir / c.executable);
        AssetSearch search;
        search.executableDirectory = dir / c.executable;
        // From usr/bin this leads to usr/share/draughts/assets. From build/src/app it leads to
        // build/src/share/draughts/assets, which no case creates, so the search moves on.
        search.installedFromExecutable = "../share/draughts/assets";
        if (c.override != nullptr) {
            search.overrideRoot = (dir / c.override).string();
        }
        const auto root = FindAssetRoot(search);
        if (c.expected == nullptr) {
            // The message is evaluated only when the check fails, which is when root holds a value
            // to print.
            EXPECT_FALSE(root) << *root;
        } else {
            ASSERT_TRUE(root);
            // Paths compare element by element, not by the folder they reach, so the result must
            // not keep a step such as usr/bin/.. in it.
            EXPECT_EQ(*root, dir / c.expected);
        }
    }
}

TEST(FindAssetRoot, ThisProcessSearchesFromItsOwnFolder) {
    ::setenv("DRAUGHTS_ASSETS", "/somewhere", 1);
    const auto search = engine::CurrentAssetSearch();
    ::unsetenv("DRAUGHTS_ASSETS");
    EXPECT_EQ(search.overrideRoot, "/somewhere");
    // Ties the test to the name of its own program: renaming the test executable means changing
    // this string.
    EXPECT_TRUE(fs::is_regular_file(search.executableDirectory / "engine_services_tests"));
    EXPECT_TRUE(search.installedFromExecutable.is_relative());
    EXPECT_EQ(search.installedFromExecutable.filename(), "assets");
}

class AssetFolder : public ::testing::Test {
protected:
    // Every file holds just "x", so lookups have to go by name and kind of file, never by picture
    // or sound content.
    void SetUp() override {
        for (const char* file :
             {"Sounds/click.wav", "Sounds/music.ogg", "Sounds/both.ogg", "Sounds/both.wav",
              "skin/hints/error.png", "skin/board/b.png", "skin/board/a.png", "skin/board/10.png",
              "skin/board/2.png", "skin/board/D.PNG", "skin/board/c.jpg", "skin/board/notes.txt",
              "ui/photo.jpg", "ui/both.png", "ui/both.jpg", "skin/board/.hidden.png",
              "skin/board/sub/c.png"}) {
            Touch(dir_ / file);
        }
    }
    // Has to stay declared before resources_, which is built from its path; members are
    // initialised in order of declaration.
    testsupport::TempDir dir_;
    Resources resources_{dir_.path()};
};

TEST_F(AssetFolder, ResolvesExtensionsByKind) {
    EXPECT_EQ(resources_.Sound("Sounds/click"), dir_ / "Sounds/click.wav");
    EXPECT_EQ(resources_.Sound("Sounds/music"), dir_ / "Sounds/music.ogg");
    // With both files present the .wav is chosen over the .ogg, as the .png is over the .jpg for
    // ui/both below.
    EXPECT_EQ(resources_.Sound("Sounds/both"), dir_ / "Sounds/both.wav");
    EXPECT_EQ(resources_.Picture("skin/hints/error"), dir_ / "skin/hints/error.png");
    EXPECT_EQ(resources_.Picture("ui/photo"), dir_ / "ui/photo.jpg");
    EXPECT_EQ(resources_.Picture("ui/both"), dir_ / "ui/both.png");
    EXPECT_FALSE(resources_.Picture("Sounds/click"));
    EXPECT_FALSE(resources_.Sound("Sounds/missing"));
    EXPECT_FALSE(resources_.Picture("skin/board"));  // a folder is no picture
}

TEST_F(AssetFolder, ListsAFoldersPicturesInFileNameOrder) {
    // Names sort by character code, not by number or alphabet: "10" comes before "2", and the
    // capital D before a. The upper-case extension counts as a picture, while the text file, the
    // hidden file and the picture in the subfolder are left out.
    const std::vector<fs::path> expected = {dir_ / "skin/board/10.png", dir_ / "skin/board/2.png",
                                            dir_ / "skin/board/D.PNG",  dir_ / "skin/board/a.png",
                                            dir_ / "skin/board/b.png",  dir_ / "skin/board/c.jpg"};
    EXPECT_EQ(resources_.Pictures("skin/board"), expected);
    EXPECT_TRUE(resources_.Pictures("skin/missing").empty());
    EXPECT_TRUE(resources_.Pictures("Sounds/click.wav").empty());
}

TEST_F(AssetFolder, RefusesPathsThatCouldLeaveTheAssetFolder) {
    // Something outside the root that a bad path would reach.
    Touch(dir_.path().parent_path() / (dir_.path().filename().string() + "-outside.png"));
    // Has no extension because Picture adds it. With .png this path reaches the file just written,
    // so an empty result means the path was refused, not that the file was missing.
    const std::string outside = "../" + dir_.path().filename().string() + "-outside";

    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    // The explicit length 3 keeps the zero character and the b after it; built from the literal
    // alone, the string would end after a.
    const std::string bad[] = {
        outside,       "/etc/passwd",         "", "skin/../skin/board", "./skin", "skin//board",
        "skin/board/", std::string("a\0b", 3)};
    for (const auto& path : bad) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::IsSafePath(path));
        // Cleared after IsSafePath, so that only the two lookups count: together they must log
        // exactly two errors.
        errors.clear();
        EXPECT_FALSE(resources_.Picture(path));
        EXPECT_TRUE(resources_.Pictures(path).empty());
        EXPECT_EQ(errors.size(), 2u);
    }
    // The sink refers to the local errors vector, so it has to be removed before the test returns.
    engine::Log::RemoveSink(sink);
    fs::remove(dir_.path().parent_path() / (dir_.path().filename().string() + "-outside.png"));

    EXPECT_TRUE(Resources::IsSafePath("skin/board"));
    // Two dots inside a longer name are no step to the parent folder, and a leading dot is allowed
    // as well.
    EXPECT_TRUE(Resources::IsSafePath("a..b/.c"));
}

TEST(Assets, FollowsDraughtsAssetsAndFindsNothingWithoutARoot) {
    testsupport::TempDir dir;
    Touch(dir / "Sounds/click.wav");
    ::setenv("DRAUGHTS_ASSETS", dir.path().c_str(), 1);
    // Makes Assets() follow the variable just set. The reset at the end does the same after the
    // variable is gone, so later tests do not get a root that is deleted with dir.
    engine::testing::ResetAssets();
    EXPECT_EQ(engine::Assets().Root(), dir.path());
    EXPECT_EQ(engine::Assets().Sound("Sounds/click"), dir / "Sounds/click.wav");
    ::unsetenv("DRAUGHTS_ASSETS");
    engine::testing::ResetAssets();

    const Resources none(std::nullopt);
    EXPECT_FALSE(none.Sound("Sounds/click"));
    EXPECT_TRUE(none.Pictures("skin/board").empty());
}

}  // namespace
