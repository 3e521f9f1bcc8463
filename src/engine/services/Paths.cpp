/*
 * Works out where settings and data live in two steps: CurrentPathEnvironment gathers the inputs
 * from the process, and ResolvePlayerDirectories turns them into two folders without consulting
 * the process itself. The public directory functions run both steps at each call, so a changed
 * variable or override takes effect at the next one. The home override is the only state kept
 * here, and a mutex guards it.
 */
#include "engine/services/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr const char* kAppFolder = "draughts";

std::mutex overrideMutex;
std::filesystem::path homeOverride;

std::optional<std::string> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> PasswordDatabaseHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, and the fixed size is used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error for getpwuid_r: it returns 0 and leaves `found`
    // null, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    // pw_dir points into the local buffer, so the text is copied out before the buffer goes.
    return std::string(found->pw_dir);
}

// Lexical normalization keeps a trailing separator: "/a/./b/" becomes "/a/b/", whose file name is
// empty, and the parent path then gives "/a/b". The root "/" has no relative part and stays as it
// is.
std::filesystem::path Normal(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

std::filesystem::path MadeAbsolute(const std::filesystem::path& path,
                                   const std::filesystem::path& current) {
    return Normal(path.is_absolute() ? path : current / path);
}

// An XDG base directory counts only when it is set, not empty and absolute.
std::optional<std::filesystem::path> XdgBase(const std::optional<std::string>& value) {
    if (!value || value->empty() || !std::filesystem::path(*value).is_absolute()) {
        return std::nullopt;
    }
    return Normal(*value);
}

// Takes the first absolute path of $HOME and the password database, and falls back to the current
// folder when neither has one.
std::filesystem::path UserHome(const PathEnvironment& environment) {
    for (const auto* candidate : {&environment.home, &environment.passwordHome}) {
        if (*candidate && std::filesystem::path(**candidate).is_absolute()) {
            return Normal(**candidate);
        }
    }
    return Normal(environment.currentDirectory);
}

}  // namespace

PlayerDirectories ResolvePlayerDirectories(const PathEnvironment& environment) {
    // The override is looked at first and the variable only when there is none. Either may be
    // relative here and is resolved against the current folder.
    std::filesystem::path profile;
    if (!environment.homeOverride.empty()) {
        profile = MadeAbsolute(environment.homeOverride, environment.currentDirectory);
    } else if (environment.draughtsHome && !environment.draughtsHome->empty()) {
        profile = MadeAbsolute(*environment.draughtsHome, environment.currentDirectory);
    }
    if (!profile.empty()) {
        // A home folder of the player's choosing gets no application subfolder, unlike the shared
        // XDG folders below.
        return {profile / "config", profile / "data"};
    }

    // The two folders are settled independently: with XDG_CONFIG_HOME at /c, no XDG_DATA_HOME and
    // home /h, the result is /c/draughts and /h/.local/share/draughts.
    const auto config = XdgBase(environment.xdgConfigHome);
    const auto data = XdgBase(environment.xdgDataHome);
    const bool needsHome = !config || !data;
    const std::filesystem::path home = needsHome ? UserHome(environment) : std::filesystem::path();
    return {(config ? *config : home / ".config") / kAppFolder,
            (data ? *data : home / ".local" / "share") / kAppFolder};
}

PathEnvironment CurrentPathEnvironment() {
    PathEnvironment environment;
    {
        std::lock_guard lock(overrideMutex);
        environment.homeOverride = homeOverride;
    }
    environment.draughtsHome = NonEmptyVariable("DRAUGHTS_HOME");
    environment.xdgConfigHome = NonEmptyVariable("XDG_CONFIG_HOME");
    environment.xdgDataHome = NonEmptyVariable("XDG_DATA_HOME");
    environment.home = NonEmptyVariable("HOME");
    // The password database is asked only when $HOME cannot be used, the one case in which
    // UserHome would turn to it.
    if (!environment.home || !std::filesystem::path(*environment.home).is_absolute()) {
        environment.passwordHome = PasswordDatabaseHome();
    }
    std::error_code ec;
    environment.currentDirectory = std::filesystem::current_path(ec);
    if (ec) {
        // The current folder may have been deleted; the root keeps the resolved paths absolute.
        environment.currentDirectory = "/";
    }
    return environment;
}

void SetHomeOverride(std::filesystem::path home) {
    if (!home.empty() && !home.is_absolute()) {
        std::error_code ec;
        home = std::filesystem::absolute(home, ec);
    }
    // Taken only for the assignment, after the file system call above, so readers do not wait for
    // that.
    std::lock_guard lock(overrideMutex);
    homeOverride = home.empty() ? home : Normal(home);
}

std::filesystem::path ConfigDirectory() {
    return ResolvePlayerDirectories(CurrentPathEnvironment()).config;
}

std::filesystem::path PreferencesFile() {
    return ConfigDirectory() / "preferences.json";
}

std::filesystem::path DataDirectory() {
    return ResolvePlayerDirectories(CurrentPathEnvironment()).data;
}

std::string PersistentDataPath() {
    return DataDirectory().string();
}

}  // namespace engine
