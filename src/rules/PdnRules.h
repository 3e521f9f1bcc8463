#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/CheckersLogic.h"
#include "rules/GameNotation.h"
#include "rules/Pdn.h"
#include "rules/RuleSet.h"

namespace draughts {

// How a game record says its board and rules, and how a game from its opening is told apart:
//   [GameType "21"]   8x8 with the American Standard flags (English checkers numbering, Black
//   opens) [GameType "20"]   10x10 with the International flags (White opens) anything else:
//   [BoardSize "6"|"8"|"10"] and [RuleFlags "captureBackward=true,...,
//   captureMandatoryMaxMen=false"] with all six flags, and no GameType
//   [FEN "..."]       the start, when it is not the opening of the board with the opening colour
//                     to move

// How the game came out.
enum class PdnOutcome { Unfinished, RedWins, BlackWins, Draw };

// The names and the event of a record.
struct PdnHeader {
    std::string event;
    // "YYYY.MM.DD"
    std::string date;
    std::string redName;
    std::string blackName;
};

// Event, Date, White, Black, Result, then the board and rule tags and the FEN as above, and the
// moves. A draw is "1-1" on 10x10 and "1/2-1/2" otherwise; a win "2-0" or "0-2" on 10x10 and "1-0"
// or "0-1" otherwise; an unfinished game "*".
PdnGame MakePdnRecord(const NotatedGame& game, PdnOutcome outcome, const PdnHeader& header);

// Writes a record made by MakePdnRecord, numbering the moves in pairs of the opening colour.
std::string WritePdnRecord(const PdnGame& record, const NotatedGame& game);

// "captureBackward=true,flyingKing=false,..." in the order of RuleSet.
std::string RuleFlagsText(const RuleSet& rules);

// The board and the rules a record's tags say, and its start. `rulesOverride`, when given, takes
// the place of the rules the tags say.
struct PdnSetup {
    RuleSet rules;
    SquareNumbering numbering;
    CheckersLogic start;
    // RED or BLACK.
    Role toMove;
};
struct PdnSetupRead {
    std::optional<PdnSetup> setup;
    std::string error;
};
PdnSetupRead SetupOf(const PdnGame& game, const std::optional<RuleSet>& rulesOverride = {});

}  // namespace draughts
