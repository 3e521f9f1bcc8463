#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "saves/GameProgressUtils.h"

namespace snapshottest {

using GameSnapshot = draughts::GameProgressUtils::GameSnapshot;

// Plays `plies` random legal sequences from the current position, RED first when `redFirst`.
// Stops early when the side to move has no sequence; returns the number played.
int PlayRandomPlies(draughts::CheckersLogic& logic, int plies, std::uint32_t seed, bool redFirst);

// A record as the game screen keeps it after `plies` plies of an 8 x 8 game: refilled with Copy,
// so it shares the live game's whole history.
GameSnapshot PlayedSnapshot(int plies, std::uint32_t seed, std::int32_t size = 8);

// The encoded file of `snapshot`; fails the test when it cannot be encoded.
std::vector<std::uint8_t> EncodeOrFail(const GameSnapshot& snapshot);

// Whether two records hold the same game: fields, grid, counters, flags and history.
bool SameGame(const GameSnapshot& a, const GameSnapshot& b, std::string* why);

}  // namespace snapshottest
