#pragma once

#include <vector>

#include "rules/CheckersLogic.h"
#include "rules/CheckersMove.h"

namespace draughts {

// Expands first capturing steps into complete capture sequences: after each step the captured
// piece is gone at once, nothing is crowned, and the piece captures on until it cannot. The
// sequences come out depth-first: the first steps in the given order, the continuations in
// GetJumps order. `logic` itself is never changed.
class GetJumpsSequenceAgent {
public:
    static std::vector<MoveSequence> getAllJumpSequences(
        const std::vector<CheckersMove>& possibleJumps, const CheckersLogic& logic);

    // The recursive step: `logic` is the position after `lastJump`, the last step of
    // `jumpsSequence`. Appends every completion of `jumpsSequence` to `jumpsSequenceList`;
    // `jumpsSequence` is as it was on return.
    static void getMoveSequenceRecuresively(const CheckersLogic& logic,
                                            std::vector<MoveSequence>& jumpsSequenceList,
                                            MoveSequence& jumpsSequence,
                                            const CheckersMove& lastJump);
};

}  // namespace draughts
