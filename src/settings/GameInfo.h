#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "settings/GameTypes.h"

namespace engine {
class PreferenceStore;
}

namespace draughts {

// The player's settings: side, board size, rule family and options, skins, hints and the best
// winning time of each computer strength. Every field but CurrentMode is kept in the preference
// store as the decimal text of its integer value. Frame thread only.
struct GameInfo {
    static constexpr std::int32_t kNoBestTime = std::numeric_limits<std::int32_t>::max();

    // Chosen in the menu for this run; not kept.
    GameModeType CurrentMode = GameModeType::EASY;
    GameRuleType CurrentRule = GameRuleType::International;
    GameBoardSizeType CurrentBoardSize = GameBoardSizeType::Size8x8;
    GameKingType CurrentKingType = GameKingType::FlyingKing;
    GameCaptureType CurrentCaptureType = GameCaptureType::Mandatory;
    PlayAsType CurrentPlayAsType = PlayAsType::Red;
    std::int32_t SkinId = 0;
    std::int32_t SkinBoard = 0;
    std::int32_t SkinPlayer = 0;
    std::int32_t SkinOpponent = 1;
    // The three switches hold 0 or 1.
    std::int32_t ShowHint = 1;
    std::int32_t MenCanCaptureBackward = 1;
    std::int32_t KingPriority = 1;
    // Milliseconds; kNoBestTime until the first win at that strength.
    std::int32_t BestTimeEasy = kNoBestTime;
    std::int32_t BestTimeMedium = kNoBestTime;
    std::int32_t BestTimeHard = kNoBestTime;
    std::int32_t BestTimeExpert = kNoBestTime;
    std::int32_t BestTimeMaster = kNoBestTime;

    // Reads every kept field from the process's preference store (or `store`): decimal texts, as
    // the game writes them, or JSON integers. A missing key gives the field's default, and so does
    // a text that is not a decimal 32-bit integer (with a warning in the log). Values are not
    // checked against their enums, except that a negative skin index can only come from a damaged
    // store and loads as 0. When a value was not taken, the store keeps a copy of its file before
    // its next commit replaces it.
    void LoadData();
    void LoadData(engine::PreferenceStore& store);

    // Brings the two sides' piece skins within the `skins` there are and apart: the player's
    // stays, the opponent's moves to the next one (round to the first).
    void KeepSkinsApart(std::size_t skins);

    // Writes all seventeen kept fields and commits the store to disk at once. False when the write
    // failed (the store's file then still holds the previous commit).
    bool SaveData() const;
    bool SaveData(engine::PreferenceStore& store) const;
};

}  // namespace draughts
