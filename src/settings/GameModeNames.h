#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "settings/GameTypes.h"

namespace draughts {

// The names of the modes as the menu's buttons send them and the game screen shows them.
inline constexpr std::string_view kGameModeNames[] = {"EASY", "MEDIUM", "HARD", "EXPERT",
                                                      "TWOPLAYER"};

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

}  // namespace draughts
