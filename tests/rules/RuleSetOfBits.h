#pragma once

#include "rules/RuleSet.h"

namespace draughts::testing {

// One of the 64 flag sets, a bit a flag in the order RuleSet declares them (bit 0:
// captureBackward ... bit 5: captureMandatoryMaxMen), for tests that go through them all.
inline RuleSet RuleSetOfBits(int bits) {
    RuleSet rules;
    rules.captureBackward = (bits & 1) != 0;
    rules.flyingKing = (bits & 2) != 0;
    rules.flyingKingStopAfterCapture = (bits & 4) != 0;
    rules.kingCapturePriority = (bits & 8) != 0;
    rules.captureMandatory = (bits & 16) != 0;
    rules.captureMandatoryMaxMen = (bits & 32) != 0;
    return rules;
}

}  // namespace draughts::testing
