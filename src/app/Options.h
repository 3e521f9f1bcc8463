#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace draughts {

struct Options {
    bool help = false;
    int width = 540;
    int height = 960;
    bool headless = false;
    int frames = 0;  // 0: until the window closes
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> home;
    int board = 0;
    int player = 0;
    int opponent = 1;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // when there are no options
};

// The command line of `draughts` (without the program name).
ParsedOptions ParseOptions(std::span<const char* const> args);
std::string UsageText();

}  // namespace draughts
