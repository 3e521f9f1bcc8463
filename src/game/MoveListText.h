#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rules/GameNotation.h"

namespace draughts {

// The moves of a game numbered in pairs as a score sheet has them, "1. 11-15 23-19", the opening
// colour's move first; "1... 23-19" when the first move is the second of its pair.
std::vector<std::string> MovePairs(const NotatedGame& game);

// About how wide `text` is drawn at `fontSize`, from the advances of the game's type (DejaVu
// Sans) for figures, signs and the letter x; other letters count as wide ones.
float EstimatedTextWidth(std::string_view text, float fontSize);

// The pairs set in lines no wider than `width` (in the units of `fontSize`), as many to a line
// as fit, three spaces apart; a pair wider than a line has a line of its own.
std::vector<std::string> WrapPairs(const std::vector<std::string>& pairs, float width,
                                   float fontSize);

// One move on a line of the list: its index among the game's moves, the number of its pair, and
// where its text starts and ends along the line (the units of `fontSize`).
struct MoveSpan {
    std::size_t move = 0;
    int number = 0;
    float left = 0.0F;
    float right = 0.0F;
};

// The moves of `line`, a line of WrapPairs over MovePairs, its first move being the game's
// `firstMove`: every word but the numbers ("12.", "12...") is a move.
std::vector<MoveSpan> MoveSpans(std::string_view line, std::size_t firstMove, float fontSize);

// The banner over a view of the position after a move: "Viewing move 12 - tap to return".
std::string ViewingBanner(int moveNumber);

}  // namespace draughts
