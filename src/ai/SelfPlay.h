#pragma once

#include <array>
#include <cstdint>

#include "ai/MinimaxAgents.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// A game between two computer players, one move at a time.
//
// The depth limit of MinimaxAgents is one value for the process, and a level-1 or level-3
// player lowers it on its first turn without a capture. Two players in one process would lower
// it for each other, so each side here keeps its own value: it is put in place before the side
// searches and read back after, and each side plays exactly as it would in a game of its own.
class SelfPlay {
public:
    SelfPlay(std::int32_t boardSize, const RuleSet& rules, int redLevel, int blackLevel,
             Role firstToMove);

    const CheckersLogic& Logic() const { return logic_; }
    Role SideToMove() const { return sideToMove_; }
    int MovesPlayed() const { return movesPlayed_; }
    int LevelOf(Role side) const { return side == Role::RED ? redLevel_ : blackLevel_; }

    // NONE while the side to move can play, otherwise the winner.
    Role Winner() const { return logic_.CheckEndGameGetWinner(sideToMove_); }
    // The side that moved last has played its seven newest moves on two from-to pairs.
    bool Repetition() const;

    // Plays the choice of the side to move and passes the turn. A side without a legal sequence
    // gets an empty one and nothing changes.
    MoveSequence PlayNext();

private:
    std::size_t Slot(Role side) const { return side == Role::RED ? 0 : 1; }

    CheckersLogic logic_;
    int redLevel_;
    int blackLevel_;
    std::array<MinimaxAgents, 2> agents_;
    std::array<std::int32_t, 2> searchDepths_;
    Role sideToMove_;
    int movesPlayed_ = 0;
};

}  // namespace draughts
