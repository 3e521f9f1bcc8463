#pragma once

#include "rules/RuleSet.h"

namespace draughts {

// The flags a new game gets from the settings of each rule family, king priority on in both.
// American Standard (English checkers): capture compulsory but any capture may be chosen, no
// flying kings, men capture forward only. International: the capture taking the most pieces is
// compulsory, flying kings, men capture backward too.
inline constexpr RuleSet kAmericanRules{false, false, false, true, true, false};
inline constexpr RuleSet kInternationalRules{true, true, false, true, true, true};

}  // namespace draughts
