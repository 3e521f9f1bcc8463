#pragma once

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

}  // namespace draughts
