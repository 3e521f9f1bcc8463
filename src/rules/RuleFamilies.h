#pragma once

#include "rules/RuleSet.h"

namespace draughts {

// The flags a new game gets from the settings of each rule family: capture of the most pieces
// compulsory and king priority on; American without flying kings or backward captures of men.
inline constexpr RuleSet kAmericanRules{false, false, false, true, true, true};
inline constexpr RuleSet kInternationalRules{true, true, false, true, true, true};

}  // namespace draughts
