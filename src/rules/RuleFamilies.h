#pragma once

#include "rules/RuleSet.h"

namespace draughts {

// The flags a new game of each rule family gets from the settings page. Custom Rules has no
// preset of its own: its flags are the player's, each set on the page.

// American Standard, English checkers: men move and capture forward only, kings step one square,
// and a capture is compulsory but any capture may be chosen.
inline constexpr RuleSet kAmericanRules{
    .captureBackward = false,
    .flyingKing = false,
    .flyingKingStopAfterCapture = false,
    .kingCapturePriority = true,
    .captureMandatory = true,
    .captureMandatoryMaxMen = false,
};

// International draughts: men capture backward too, kings fly, and the capture that takes the
// most pieces is compulsory.
inline constexpr RuleSet kInternationalRules{
    .captureBackward = true,
    .flyingKing = true,
    .flyingKingStopAfterCapture = false,
    .kingCapturePriority = true,
    .captureMandatory = true,
    .captureMandatoryMaxMen = true,
};

}  // namespace draughts
