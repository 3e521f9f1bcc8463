/*
 * Answers a draw offer by searching ahead for the side to move and accepting when the score,
 * turned back into material, is close enough to equal.
 */
#include "game/DrawOffer.h"

#include <cmath>

#include "ai/HeuristicCalculation.h"
#include "ai/SequenceSearch.h"

namespace draughts {

bool ComputerAcceptsDraw(const CheckersLogic& logic, CheckersLogic::Role sideToMove) {
    using Role = CheckersLogic::Role;
    const std::size_t plies = logic.histories ? logic.histories->size() : 0;
    // The history is counted in plies, two to a move, so fewer than 40 entries refuse without a
    // search.
    if (plies < 2 * kDrawOfferMinimumMoves ||
        (sideToMove != Role::RED && sideToMove != Role::BLACK)) {
        return false;
    }
    CheckersLogic work = logic.Clone();
    const HeuristicCalculation heuristic;
    const SequenceSearch::Result result =
        SequenceSearch(heuristic).Run(work, sideToMove, kDrawOfferPlies);
    const std::int32_t movers = sideToMove == Role::RED ? logic.redCount : logic.blackCount;
    // With 8 pieces a score of 50 is 400 of material and is accepted; with 12 it is 600 and
    // refused. An infinite or NaN score is refused too.
    const float material = result.score * static_cast<float>(movers > 0 ? movers : 1);
    return std::isfinite(material) && std::fabs(material) <= kDrawMargin;
}

}  // namespace draughts
