#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace draughts::cli {

// The options that name computer players and numbers, shared by play and match.

// EASY, MEDIUM, HARD, EXPERT, MASTER for 0 to 4.
std::string_view LevelName(int level);

// A level by name in any case (easy ... master) or as 0 to 4.
std::optional<int> ParseLevel(std::string_view text);

// A whole decimal number that fills `text`.
std::optional<int> ParseInt(std::string_view text);

std::string Lower(std::string_view text);

}  // namespace draughts::cli
