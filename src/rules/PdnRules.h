#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/CheckersLogic.h"
#include "rules/GameNotation.h"
#include "rules/Pdn.h"
#include "rules/RuleFamilies.h"
#include "rules/RuleSet.h"

namespace draughts {

// How a game record says its board and rules, and how a game from its opening is told apart:
//   [GameType "21"]   English checkers: 8x8, men capture forward only, no flying kings, a capture
//                     is compulsory but any capture may be chosen (Black opens). Written for
//                     every 8x8 game whose rules make each legal move such a move.
//   [GameType "20"]   10x10 with the International flags (White opens)
//   anything else:    [BoardSize "6"|"8"|"10"] and [RuleFlags "captureBackward=true,...,
//                     captureMandatoryMaxMen=false"] with all six flags, and no GameType
//   [FEN "..."]       the start, when it is not the opening of the board with the opening colour
//                     to move
// A record that names no board is 10x10 International when its FEN or its moves have a square an
// 8x8 board lacks, and otherwise 8x8 English checkers.

// The rules GameType 21 is replayed with: those of the American Standard family.
inline constexpr RuleSet kEnglishCheckersRules = kAmericanRules;

// Whether every legal move under `rules` on the board is a legal move of English checkers (any
// capture rule that keeps captures compulsory only narrows the choice).
constexpr bool MakesEnglishCheckersMoves(std::int32_t boardSize, const RuleSet& rules) {
    return boardSize == 8 && !rules.captureBackward && !rules.flyingKing && rules.captureMandatory;
}

// "English checkers rules", "International rules", or the flags of any other set.
std::string RulesName(const RuleSet& rules);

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
// moves. A draw is "1-1" on 10x10 and "1/2-1/2" otherwise; a win "2-0" (White) or "0-2" on 10x10,
// and on 6x6 and 8x8, as in checkers, "1-0" when Black (the colour that opens) won and "0-1" when
// White did; an unfinished game "*".
PdnGame MakePdnRecord(const NotatedGame& game, PdnOutcome outcome, const PdnHeader& header);

// Writes a record made by MakePdnRecord, numbering the moves in pairs of the opening colour.
std::string WritePdnRecord(const PdnGame& record, const NotatedGame& game);

// "captureBackward=true,flyingKing=false,..." in the order of RuleSet.
std::string RuleFlagsText(const RuleSet& rules);

// What a reader of records changes of their tags.
struct PdnOverride {
    // Takes the place of the rules the tags say.
    std::optional<RuleSet> rules;
    // The board of a record that names none (no GameType, no BoardSize), in place of the one its
    // squares suggest.
    std::optional<std::int32_t> boardSize;
};

// The board and the rules a record's tags say, and its start.
struct PdnSetup {
    RuleSet rules;
    SquareNumbering numbering;
    CheckersLogic start;
    // RED or BLACK. A FEN that says "?" has the colour of the first move's piece, or the second
    // colour when the moves begin with "1...".
    Role toMove;
    // When the record names no board: what was assumed and why ("8x8 with English checkers
    // rules, assumed (no GameType, no square above 32)"); empty otherwise.
    std::string assumed;
};
struct PdnSetupRead {
    std::optional<PdnSetup> setup;
    std::string error;
};
PdnSetupRead SetupOf(const PdnGame& game, const PdnOverride& override = {});

// What a result says (spaces aside) of a game on a board of `style`: "2-0" and "0-2" a win of
// White and of Black, "1-0" a win of the colour that opens there (Black in checkers, White in
// draughts) and "0-1" of the other, "1-1" and "1/2-1/2" a draw, "*" and "0-0" no outcome.
enum class PdnClaim { WhiteWins, BlackWins, Draw, None, NotAResult };
PdnClaim ClaimOfResult(std::string_view result, NotationStyle style);

}  // namespace draughts
