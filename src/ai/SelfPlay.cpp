/*
 * Advances one shared game a turn at a time: the mover's saved depth limit goes into the
 * process-wide one, its agent searches, and the chosen sequence is played before the turn passes.
 */
#include "ai/SelfPlay.h"

#include "rules/RepetitionCheck.h"

namespace draughts {

SelfPlay::SelfPlay(std::int32_t boardSize, const RuleSet& rules, int redLevel, int blackLevel,
                   Role firstToMove)
    : logic_(boardSize, rules),
      redLevel_(redLevel),
      blackLevel_(blackLevel),
      agents_{MinimaxAgents(Role::RED, Role::BLACK, redLevel),
              MinimaxAgents(Role::BLACK, Role::RED, blackLevel)},
      searchDepths_{redLevel + 1, blackLevel + 1},
      sideToMove_(firstToMove == Role::BLACK ? Role::BLACK : Role::RED) {}

bool SelfPlay::Repetition() const {
    return checkRepeatMove(*logic_.histories);
}

MoveSequence SelfPlay::PlayNext() {
    const std::size_t slot = Slot(sideToMove_);
    MinimaxAgents::searchDepth.store(searchDepths_[slot]);
    MoveSequence chosen = agents_[slot].StartAiMakeMove(logic_, true);
    // The search may have lowered the limit: level 3 starts at 4, and its first turn without a
    // capture builds a level-2 fallback that leaves 3.
    searchDepths_[slot] = MinimaxAgents::searchDepth.load();
    if (chosen.empty()) {
        return chosen;
    }
    logic_.MakeMoveSeq(chosen);
    ++movesPlayed_;
    sideToMove_ = Opponent(sideToMove_);
    return chosen;
}

}  // namespace draughts
