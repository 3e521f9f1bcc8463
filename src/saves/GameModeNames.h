#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "saves/GameMode.h"

namespace draughts {

// The names of the modes as the menu's buttons send them and the game screen shows them, indexed
// by the mode's number.
inline constexpr std::string_view kGameModeNames[] = {"EASY",   "MEDIUM",    "HARD",
                                                      "EXPERT", "TWOPLAYER", "MASTER"};

// The computer's strengths, weakest first: the index of each is its level, which names its
// unfinished-game file and tells the computer player how to search.
inline constexpr GameModeType kComputerStrengths[] = {GameModeType::EASY, GameModeType::MEDIUM,
                                                      GameModeType::HARD, GameModeType::EXPERT,
                                                      GameModeType::MASTER};
inline constexpr std::int32_t kComputerLevelCount =
    static_cast<std::int32_t>(std::size(kComputerStrengths));

// The name of a mode; empty for a value outside the enumeration.
constexpr std::string_view GameModeName(GameModeType mode) {
    const auto index = static_cast<std::int32_t>(mode);
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kGameModeNames))) {
        return {};
    }
    return kGameModeNames[index];
}

// The mode of a name, exactly as spelt above.
constexpr std::optional<GameModeType> GameModeNamed(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kGameModeNames); ++i) {
        if (kGameModeNames[i] == name) {
            return static_cast<GameModeType>(i);
        }
    }
    return std::nullopt;
}

// The level of a computer strength, 0 (EASY) to 4 (MASTER); none for the two-player mode or a
// value outside the enumeration.
constexpr std::optional<std::int32_t> ComputerLevel(GameModeType mode) {
    for (std::int32_t level = 0; level < kComputerLevelCount; ++level) {
        if (kComputerStrengths[level] == mode) {
            return level;
        }
    }
    return std::nullopt;
}

// The strength of a level; none outside 0 to 4.
constexpr std::optional<GameModeType> StrengthOfLevel(std::int32_t level) {
    if (level < 0 || level >= kComputerLevelCount) {
        return std::nullopt;
    }
    return kComputerStrengths[level];
}

// The strength after `mode` (EASY to MEDIUM, ..., EXPERT to MASTER); none after MASTER and for
// anything that is not a computer strength.
constexpr std::optional<GameModeType> NextStrength(GameModeType mode) {
    const std::optional<std::int32_t> level = ComputerLevel(mode);
    return level ? StrengthOfLevel(*level + 1) : std::nullopt;
}

}  // namespace draughts
