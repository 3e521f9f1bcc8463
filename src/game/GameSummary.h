#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "rules/Pdn.h"

namespace draughts {

// What the Games page shows of one recorded game.
struct GameSummary {
    PdnGame game;
    std::string date;       // "2027.01.02", "" when not recorded
    std::string opponent;   // "Computer (HARD)", "Two players", or the record's event
    std::string board;      // "8x8 American Standard", "10x10 International", "8x8 Custom Rules"
    std::string result;     // "Won", "Lost", "Draw", "Player 1 won", "Player 2 won", "Unfinished"
    std::size_t moves = 0;  // numbered moves (pairs), as the move list counts them
};

// The summary of the first game of a PDN text; nothing when it holds no game.
std::optional<GameSummary> SummarizeGame(std::string_view text);

}  // namespace draughts
