#pragma once

namespace draughts {

// The "Coordinates" switch: whether the board shows each playable square's number. Kept in the
// preference store under its own key (0 or 1, off when missing), written at once when changed.
namespace BoardCoordinates {

inline constexpr const char* kKey = "kCoordinates";

bool Shown();
// Stores the switch; false when the store could not be written (the value still holds in memory).
bool SetShown(bool shown);

}  // namespace BoardCoordinates

}  // namespace draughts
