#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the player's files live.
//
//   with a home folder DIR (--home DIR, else $DRAUGHTS_HOME):
//     settings   DIR/config/preferences.json
//     data       DIR/data
//   otherwise (XDG base directories; a relative XDG variable is ignored):
//     settings   $XDG_CONFIG_HOME/draughts/preferences.json   (default ~/.config/draughts)
//     data       $XDG_DATA_HOME/draughts                      (default ~/.local/share/draughts)
//
// Every path is absolute and lexically normal, and none ends in a separator. Nothing here creates a
// folder: engine::WriteFileAtomically creates the missing folders of the file it writes.

// What --home does: puts every file of the player under `home` (made absolute against the current
// folder now). Wins over DRAUGHTS_HOME. An empty path removes the override.
void SetHomeOverride(std::filesystem::path home);

std::filesystem::path ConfigDirectory();
std::filesystem::path PreferencesFile();
std::filesystem::path DataDirectory();
// DataDirectory() as text, without a trailing separator. Saved games are named by appending to
// this text directly, so they lie in the folder that contains the data directory.
std::string PersistentDataPath();

// The inputs of the rules above, for tests and for the functions above, which fill it from the
// process (environment, override, password database, current folder).
struct PathEnvironment {
    std::filesystem::path homeOverride;  // empty: none
    std::optional<std::string> draughtsHome;
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;          // $HOME
    std::optional<std::string> passwordHome;  // the user's home folder in the password database
    std::filesystem::path currentDirectory;   // for a relative home folder
};

struct PlayerDirectories {
    std::filesystem::path config;
    std::filesystem::path data;
};

PlayerDirectories ResolvePlayerDirectories(const PathEnvironment& environment);
PathEnvironment CurrentPathEnvironment();

}  // namespace engine
