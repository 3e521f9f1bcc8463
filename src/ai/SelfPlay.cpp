/*
 * Runs a game between two computer sides, one turn per call. The constructor gives each slot
 * exactly one engine, and PlayNext tells the kind by whether the slot's master pointer is set. A
 * non-empty choice goes through Play, which moves the board, the count and the turn together.
 */
#include "ai/SelfPlay.h"

#include <stdexcept>
#include <string>

#include "rules/RepetitionCheck.h"

namespace draughts {

SelfPlay::SelfPlay(std::int32_t boardSize, const RuleSet& rules, int redLevel, int blackLevel,
                   Role firstToMove)
    : logic_(boardSize, rules),
      redLevel_(redLevel),
      blackLevel_(blackLevel),
      searchDepths_{redLevel + 1, blackLevel + 1},
      sideToMove_(firstToMove == Role::BLACK ? Role::BLACK : Role::RED) {
    // This order has to match Slot(): RED is 0 and BLACK is 1.
    const std::array<Role, 2> sides = {Role::RED, Role::BLACK};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const int level = slot == 0 ? redLevel : blackLevel;
        if (level == kMasterLevel) {
            masters_[slot] = std::make_unique<MasterEngine>();
        } else if (level >= 0 && level < kMasterLevel) {
            agents_[slot].emplace(sides[slot], Opponent(sides[slot]), level);
        } else {
            throw std::out_of_range("computer level " + std::to_string(level) +
                                    " is outside 0 to 4");
        }
    }
}

bool SelfPlay::Repetition() const {
    return checkRepeatMove(*logic_.histories);
}

MoveSequence SelfPlay::PlayNext() {
    const std::size_t slot = Slot(sideToMove_);
    MoveSequence chosen;
    if (masters_[slot]) {
        chosen = masters_[slot]->Search(logic_, sideToMove_, limits_[slot]).sequence;
    } else {
        MinimaxAgents::searchDepth.store(searchDepths_[slot]);
        chosen = agents_[slot]->StartAiMakeMove(logic_, true);
        // A level-3 side starts from 4; if its search leaves 3 here, it stores 3 again before its
        // next turn, whatever the other side stored in between.
        searchDepths_[slot] = MinimaxAgents::searchDepth.load();
    }
    if (!chosen.empty()) {
        Play(chosen);
    }
    return chosen;
}

void SelfPlay::Play(const MoveSequence& sequence) {
    logic_.MakeMoveSeq(sequence);
    ++movesPlayed_;
    sideToMove_ = Opponent(sideToMove_);
}

}  // namespace draughts
