/*
 * Draws one legal sequence by a clock-derived seed and leaves playing it to the callback, as the
 * position is const here.
 */
#include "ai/RandomAI.h"

#include <chrono>

#include "ai/RandomChoice.h"

namespace draughts {

RandomAI::RandomAI(Role aiSide, Role playerSide) : playerSide(playerSide), aiSide(aiSide) {}

void RandomAI::StartAiMakeMove(const CheckersLogic& logic) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper bits into the low 32, which alone survive the cast.
    const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    const auto legalMoves = logic.GetLegalMoves(aiSide);
    if (!legalMoves || !MakeMove) {
        return;
    }
    MakeMove((*legalMoves)[SeededRandomIndex(seed, legalMoves->size())]);
}

}  // namespace draughts
