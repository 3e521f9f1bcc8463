#pragma once

#include <cstdint>

namespace draughts {

// The computer's five strengths and the two-player mode, as the settings, the unfinished-game
// files and the game records store them, so every value is fixed. The first four numbers are also
// the strengths' levels; MASTER came after TWOPLAYER had taken 4, so it is 5 and its level is 4
// (GameModeNames.h maps modes and levels).
enum class GameModeType : std::int32_t {
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
    EXPERT = 3,
    TWOPLAYER = 4,
    MASTER = 5,
};

}  // namespace draughts
