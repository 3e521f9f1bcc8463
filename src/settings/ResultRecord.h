#pragma once

#include <cstdint>

#include "settings/GameTypes.h"

namespace draughts {

// The player's record: games won, lost and drawn at each computer strength, and of two-player
// games (won: Player 1, lost: Player 2). Kept in the preference store, three keys a mode
// ("kRecordWinsEASY", "kRecordLossesEASY", "kRecordDrawsEASY"), and committed at once, as
// atomically as every preference. A count that is missing or not a count reads as 0.
enum class GameResult : std::int32_t { Win, Loss, Draw };

struct ResultCounts {
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    std::int32_t draws = 0;
    friend bool operator==(const ResultCounts&, const ResultCounts&) = default;
};

namespace ResultRecord {

ResultCounts CountsFor(GameModeType mode);
// Every mode together.
ResultCounts Total();
// One more game of `mode`; false when the store could not be written (the count holds in
// memory). A mode without a name is not counted.
bool Add(GameModeType mode, GameResult result);
// Clears every mode's counts.
bool Reset();

}  // namespace ResultRecord

}  // namespace draughts
