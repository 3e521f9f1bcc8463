#pragma once

#include <cstddef>

#include "rules/CheckersLogic.h"

namespace draughts {

// The computer's answer to a draw offered by the player: it accepts a game of at least
// kDrawOfferMinimumMoves moves (each side's, as the move list numbers them) whose position its
// own search, kDrawOfferPlies plies deep from `sideToMove`, scores within kDrawMargin of equal.
// The search's score is material over the piece count of the side to move; the margin is in
// material (a man is 1000), so the score is scaled back by that count.
inline constexpr std::size_t kDrawOfferMinimumMoves = 20;
inline constexpr int kDrawOfferPlies = 4;
inline constexpr float kDrawMargin = 500.0F;

bool ComputerAcceptsDraw(const CheckersLogic& logic, CheckersLogic::Role sideToMove);

}  // namespace draughts
