#pragma once

#include <cstdint>

// GameModeType lives with the saved games, which store it too.
#include "saves/GameMode.h"

// The enumerations the whole game shares. The settings store them as integers, so every value is
// fixed.
namespace draughts {

enum class GameRuleType : std::int32_t {
    AmericanStandard = 0,
    International = 1,
    Custom = 2,
};

enum class GameBoardSizeType : std::int32_t {
    Size6x6 = 0,
    Size8x8 = 1,
    Size10x10 = 2,
};

enum class GameCaptureType : std::int32_t {
    Mandatory = 0,
    MandatoryChooseAny = 1,
    NotMandatory = 2,
};

enum class GameKingType : std::int32_t {
    NoFlying = 0,
    FlyingKing = 1,
    FlyingKingButStop = 2,
};

enum class PlayAsType : std::int32_t {
    Red = 0,
    Black = 1,
};

// The screens of the application state's scene table (there is no 3).
enum class SceneName : std::int32_t {
    MainMenu = 0,
    StageGame = 1,  // kept: its number is the scene table's and no screen is loaded under it
    Settings = 2,
    MainPlayGame = 4,
};

}  // namespace draughts
