#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace draughts {

struct ScriptedTap {
    int frame = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const ScriptedTap&, const ScriptedTap&) = default;
};

struct Options {
    bool help = false;
    int width = 540;
    int height = 960;
    bool headless = false;
    int frames = 0;  // 0: until the window closes
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> home;
    // Scripted input, for headless runs: taps (a mouse click at window pixels) and presses of the
    // back key, each in the frame given (counted from 1).
    std::vector<ScriptedTap> taps;
    std::vector<int> backPresses;
    // --skins: the board, player and opponent skins of this run (the stored settings keep theirs).
    std::optional<std::array<int, 3>> skins;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // when there are no options
};

// The command line of `draughts` (without the program name).
ParsedOptions ParseOptions(std::span<const char* const> args);
std::string UsageText();

}  // namespace draughts
