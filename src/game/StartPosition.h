#pragma once

#include <optional>

#include "rules/CheckersLogic.h"
#include "rules/RuleSet.h"

namespace draughts {

// A position handed from the Games page to the next game screen: "Play from here" starts a
// two-player game on it, under its own rules, with its side to move. Frame thread only.
struct StartPosition {
    CheckersLogic logic;
    CheckersLogic::Role toMove;
    RuleSet rules;
};

void OfferStartPosition(StartPosition start);
// The position offered last, once; nothing when none is waiting.
std::optional<StartPosition> TakeStartPosition();

}  // namespace draughts
