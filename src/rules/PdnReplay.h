#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rules/Pdn.h"
#include "rules/PdnRules.h"

namespace draughts {

// A PDN game played against the rules from its start.
struct PdnReplay {
    // Nothing when the tags cannot be used (the error says why).
    std::optional<PdnSetup> setup;
    // The position after the last move that could be played, and the side to move there.
    std::optional<CheckersLogic> final;
    Role toMove = Role::NONE;
    std::size_t played = 0;
    // The first move that could not be played ("move 12, White 32x23: ..."), a read error of the
    // file, or a tag that cannot be used; empty when the whole game was played.
    std::string error;
    // Results that do not fit: a Result tag and a termination marker that differ, a result that
    // is no result, or a result other than the one a finished final position gives.
    std::vector<std::string> warnings;
    // The winner of the final position (CheckEndGameGetWinner), NONE while the game could go on.
    Role winner = Role::NONE;
};

PdnReplay ReplayPdn(const PdnGame& game, const std::optional<RuleSet>& rulesOverride = {});

// "move 12, White" for the ply-th move (from 0) of a game whose first move is made by
// `firstColour`.
std::string MoveLabel(std::size_t ply, PdnColour firstColour, NotationStyle style);

}  // namespace draughts
