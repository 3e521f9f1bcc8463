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
    // is no result (a match score, read as an unknown result), or a result other than the one a
    // finished final position gives; and moves the file leaves out ("...").
    std::vector<std::string> warnings;
    // The winner of the final position (CheckEndGameGetWinner), NONE while the game could go on.
    Role winner = Role::NONE;
};

// A placeholder move ("...") passes the turn with a warning: the sides stay in step. So does a
// game that begins with the second of a pair ("1...") where its FEN has the opening colour to
// move. A move written with "x" that no capture fits is the step of that route, if there is one.
PdnReplay ReplayPdn(const PdnGame& game, const PdnOverride& override = {});

// "move 12, White" for the ply-th move (from 0) of a game whose first move is made by
// `firstColour`.
std::string MoveLabel(std::size_t ply, PdnColour firstColour, NotationStyle style);

}  // namespace draughts
