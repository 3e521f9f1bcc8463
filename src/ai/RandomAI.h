#pragma once

#include <functional>

#include "rules/CheckersLogic.h"

namespace draughts {

// A player that hands a random legal sequence to its callback.
// Kept as the simple random player of the computer player; EASY plays through MinimaxAgents.
class RandomAI {
public:
    using Role = CheckersLogic::Role;
    using MakeMoveDelegate = std::function<void(const MoveSequence&)>;

    MakeMoveDelegate MakeMove;
    Role playerSide;
    Role aiSide;

    RandomAI(Role aiSide, Role playerSide);

    // Seeds from the system clock and passes one of `aiSide`'s legal sequences in `logic` to
    // MakeMove. Nothing is called when the side has no legal sequence or MakeMove is empty.
    void StartAiMakeMove(const CheckersLogic& logic);
};

}  // namespace draughts
