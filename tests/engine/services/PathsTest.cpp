/*
 * Checks how the config and data folders are chosen, first through the pure function
 * ResolvePlayerDirectories with made-up environments, then through the process functions that read
 * the real variables and the override. The override comes first, then DRAUGHTS_HOME, then the XDG
 * variables, then the home folder. The first two hold "config" and "data" directly, while the
 * others get a "draughts" folder. The process tests change global state, which their fixture
 * resets after each one.
 */
#include "engine/services/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace {

using engine::PathEnvironment;
using engine::ResolvePlayerDirectories;

// One row of the table: the inputs, and the exact folder texts expected from them.
struct PathCase {
    const char* name;
    PathEnvironment environment;
    const char* config;
    const char* data;
};

// The starting point for the cases. Each source has a different path, so the result shows which
// one was used; the override, DRAUGHTS_HOME and XDG values are left unset.
PathEnvironment Env() {
    PathEnvironment environment;
    environment.home = "/home/ann";
    environment.passwordHome = "/home/from-passwd";
    environment.currentDirectory = "/work/here";
    return environment;
}

// Works on a copy, so each case changes a fresh Env() and cannot affect another.
PathEnvironment With(PathEnvironment environment, auto change) {
    change(environment);
    return environment;
}

TEST(ResolvePlayerDirectories, FollowsTheOverrideThenDraughtsHomeThenXdgThenHome) {
    const PathCase cases[] = {
        {"defaults under $HOME", Env(), "/home/ann/.config/draughts",
         "/home/ann/.local/share/draughts"},
        {"XDG variables",
         With(Env(),
              [](auto& e) {
                  e.xdgConfigHome = "/x/conf";
                  // The trailing separator must not leave a doubled one in the result.
                  e.xdgDataHome = "/x/data/";
              }),
         "/x/conf/draughts", "/x/data/draughts"},
        {"only one XDG variable", With(Env(), [](auto& e) { e.xdgDataHome = "/x/data"; }),
         "/home/ann/.config/draughts", "/x/data/draughts"},
        {"relative XDG variables are ignored",
         With(Env(),
              [](auto& e) {
                  // XDG paths count only when absolute. Both values here are relative, so the home
                  // folder is used as if they were unset.
                  e.xdgConfigHome = "conf";
                  e.xdgDataHome = "./data";
              }),
         "/home/ann/.config/draughts", "/home/ann/.local/share/draughts"},
        {"empty XDG variables are ignored",
         With(Env(),
              [](auto& e) {
                  // Set but empty is treated like unset.
                  e.xdgConfigHome = "";
                  e.xdgDataHome = "";
              }),
         "/home/ann/.config/draughts", "/home/ann/.local/share/draughts"},
        {"DRAUGHTS_HOME wins over XDG",
         With(Env(),
              [](auto& e) {
                  // The trailing separator goes, and the XDG values play no part although they are
                  // absolute.
                  e.draughtsHome = "/profiles/one/";
                  e.xdgConfigHome = "/x/conf";
                  e.xdgDataHome = "/x/data";
              }),
         "/profiles/one/config", "/profiles/one/data"},
        {"relative DRAUGHTS_HOME is taken from the current folder",
         With(Env(), [](auto& e) { e.draughtsHome = "p/../q"; }), "/work/here/q/config",
         "/work/here/q/data"},
        {"empty DRAUGHTS_HOME is unset", With(Env(), [](auto& e) { e.draughtsHome = ""; }),
         "/home/ann/.config/draughts", "/home/ann/.local/share/draughts"},
        {"--home wins over DRAUGHTS_HOME",
         With(Env(),
              [](auto& e) {
                  // Both are set, so this case shows their order.
                  e.homeOverride = "/cli/home";
                  e.draughtsHome = "/profiles/one";
              }),
         "/cli/home/config", "/cli/home/data"},
        {"home folder is the root", With(Env(), [](auto& e) { e.homeOverride = "/"; }), "/config",
         "/data"},
        {"relative $HOME falls back to the password database",
         With(Env(), [](auto& e) { e.home = "ann"; }), "/home/from-passwd/.config/draughts",
         "/home/from-passwd/.local/share/draughts"},
        {"no home at all uses the current folder",
         With(Env(),
              [](auto& e) {
                  // With both home sources gone, the current folder takes the place of the home
                  // folder.
                  e.home.reset();
                  e.passwordHome.reset();
              }),
         "/work/here/.config/draughts", "/work/here/.local/share/draughts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto directories = ResolvePlayerDirectories(c.environment);
        // Comparing strings rather than paths also catches doubled separators, which path
        // comparison treats as equal to single ones.
        EXPECT_EQ(directories.config.string(), c.config);
        EXPECT_EQ(directories.data.string(), c.data);
    }
}

// Restores the variables and the override that a test changes.
class ProcessPaths : public ::testing::Test {
protected:
    void SetUp() override {
        const char* home = std::getenv("DRAUGHTS_HOME");
        // Unset and empty are both saved as empty text. The resolver treats them alike, so
        // TearDown can unset the variable in either case.
        saved_ = home != nullptr ? home : "";
    }
    void TearDown() override {
        engine::SetHomeOverride({});
        if (saved_.empty()) {
            ::unsetenv("DRAUGHTS_HOME");
        } else {
            ::setenv("DRAUGHTS_HOME", saved_.c_str(), 1);
        }
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }
    std::string saved_;
};

TEST_F(ProcessPaths, ReadTheEnvironmentAndTheOverride) {
    testsupport::TempDir dir;
    ::setenv("DRAUGHTS_HOME", (dir / "env").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "xdg").c_str(), 1);
    // Both variables are set, and DRAUGHTS_HOME decides.
    EXPECT_EQ(engine::PreferencesFile(), dir / "env" / "config" / "preferences.json");
    EXPECT_EQ(engine::PersistentDataPath(), (dir / "env" / "data").string());

    // The override takes effect at once, so the folders are worked out on each call and not
    // remembered from the first.
    engine::SetHomeOverride(dir / "cli/");
    EXPECT_EQ(engine::ConfigDirectory(), dir / "cli" / "config");
    EXPECT_EQ(engine::PersistentDataPath(), (dir / "cli" / "data").string());

    engine::SetHomeOverride({});
    ::unsetenv("DRAUGHTS_HOME");
    // With the override and DRAUGHTS_HOME gone, the XDG variable set at the start finally counts,
    // and "draughts" is added to it.
    EXPECT_EQ(engine::ConfigDirectory(), dir / "xdg" / "draughts");
}

TEST_F(ProcessPaths, PersistentDataPathNeverEndsInASeparator) {
    // Three spellings of one folder: a trailing separator, a doubled one, and "." parts. All must
    // come out as /tmp/a/data.
    for (const char* home : {"/tmp/a/", "/tmp/a//", "/tmp/./a/."}) {
        SCOPED_TRACE(home);
        engine::SetHomeOverride(home);
        const std::string path = engine::PersistentDataPath();
        EXPECT_EQ(path, "/tmp/a/data");
    }
}

}  // namespace
