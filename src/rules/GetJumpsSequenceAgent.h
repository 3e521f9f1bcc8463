#pragma once

#include <vector>

#include "rules/CheckersLogic.h"
#include "rules/CheckersMove.h"

namespace draughts {

// Expands first capturing steps into complete capture sequences: a captured piece stays on its
// cell until the sequence ends (no later step passes over it, lands on it or takes it again),
// nothing is crowned, and the piece captures on until it cannot. The sequences come out
// depth-first: the first steps in the given order, the continuations in GetJumps order. `logic`
// itself is never changed.
// Kept as the named capture expansion of the rules; GetLegalMoves expands inside the generators.
class GetJumpsSequenceAgent {
public:
    static std::vector<MoveSequence> getAllJumpSequences(
        const std::vector<CheckersMove>& possibleJumps, const CheckersLogic& logic);

    // The recursive step: `logic` is the position after `lastJump`, the last step of
    // `jumpsSequence` (the pieces that sequence took may be off its board already; they still
    // block the continuations). Appends every completion of `jumpsSequence` to `jumpsSequenceList`;
    // `jumpsSequence` is as it was on return.
    static void getMoveSequenceRecursively(const CheckersLogic& logic,
                                           std::vector<MoveSequence>& jumpsSequenceList,
                                           MoveSequence& jumpsSequence,
                                           const CheckersMove& lastJump);
};

}  // namespace draughts
