#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "ai/MasterEngine.h"
#include "ai/MinimaxAgents.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// A game between two computer players, one move at a time. Levels 0 to 3 are MinimaxAgents;
// level 4 is a MasterEngine of the side's own, thinking for the side's time budget.
//
// The depth limit of MinimaxAgents is one value for the process, and a level-1 or level-3
// player lowers it on its first turn without a capture. Two players in one process would lower
// it for each other, so each side here keeps its own value: it is put in place before the side
// searches and read back after, and each side plays exactly as it would in a game of its own.
// Games of levels 1 to 3 on two threads at once would still disturb each other.
class SelfPlay {
public:
    static constexpr int kMasterLevel = 4;

    // A level outside 0 to 4 fails with std::out_of_range.
    SelfPlay(std::int32_t boardSize, const RuleSet& rules, int redLevel, int blackLevel,
             Role firstToMove);

    const CheckersLogic& Logic() const { return logic_; }
    Role SideToMove() const { return sideToMove_; }
    int MovesPlayed() const { return movesPlayed_; }
    int LevelOf(Role side) const { return side == Role::RED ? redLevel_ : blackLevel_; }

    // The time budget of a level-4 side (1000 ms unless set).
    void SetThinkMs(Role side, int thinkMs) { limits_[Slot(side)].thinkMs = thinkMs; }

    // NONE while the side to move can play, otherwise the winner.
    Role Winner() const { return logic_.CheckEndGameGetWinner(sideToMove_); }
    // The side that moved last has played its seven newest moves on two from-to pairs.
    bool Repetition() const;

    // Plays the choice of the side to move and passes the turn. A side without a legal sequence
    // gets an empty one and nothing changes.
    MoveSequence PlayNext();
    // Plays `sequence` (one of the legal sequences of the side to move) for it and passes the
    // turn, as an opening is set up.
    void Play(const MoveSequence& sequence);

private:
    std::size_t Slot(Role side) const { return side == Role::RED ? 0 : 1; }

    CheckersLogic logic_;
    int redLevel_;
    int blackLevel_;
    std::array<std::optional<MinimaxAgents>, 2> agents_;
    std::array<std::unique_ptr<MasterEngine>, 2> masters_;
    std::array<MasterLimits, 2> limits_{};
    std::array<std::int32_t, 2> searchDepths_;
    Role sideToMove_;
    int movesPlayed_ = 0;
};

}  // namespace draughts
