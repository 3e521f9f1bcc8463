/*
 * Turns a game into a PDN record and reads the board, rules and side to move back out of one.
 * MakePdnRecord writes either GameType or BoardSize with RuleFlags, plus a FEN when the start is
 * not the standard one. SetupOf reads the same tags and settles size, rules, numbering and
 * position in that order, since each step needs the ones before. ResultText and ClaimOfResult also
 * form a pair: both take "1-0" by the notation style, so a change to one needs the other.
 */
#include "rules/PdnRules.h"

#include <array>
#include <cctype>
#include <utility>

#include "rules/PdnFen.h"
#include "rules/PdnMoveText.h"
#include "rules/PdnText.h"
#include "rules/RuleFamilies.h"

namespace draughts {
namespace {

// Index i here and in Flags must mean the same flag, because reading and writing pair them by
// position. The names are also the text stored in RuleFlags tags, so renaming one makes older
// records unreadable.
constexpr std::array<std::string_view, 6> kFlagNames = {
    "captureBackward",     "flyingKing",       "flyingKingStopAfterCapture",
    "kingCapturePriority", "captureMandatory", "captureMandatoryMaxMen"};

// The pointers lead into `rules`, which has to outlive the array.
std::array<bool*, 6> Flags(RuleSet& rules) {
    return {&rules.captureBackward,     &rules.flyingKing,       &rules.flyingKingStopAfterCapture,
            &rules.kingCapturePriority, &rules.captureMandatory, &rules.captureMandatoryMaxMen};
}

// Returns a view into the same characters, so the caller's string must stay alive. The cast
// matters because std::isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The GameType of a standard game, or nothing.
std::optional<std::int32_t> StandardGameType(std::int32_t boardSize, const RuleSet& rules) {
    if (MakesEnglishCheckersMoves(boardSize, rules)) {
        return 21;
    }
    // International needs every flag equal as well as the size. Any other variant gets no number,
    // and MakePdnRecord then spells out its size and flags.
    if (boardSize == 10 && rules == kInternationalRules) {
        return 20;
    }
    return std::nullopt;
}

// Compares pieces cell by cell with a fresh board of the same size; the rules and the side to move
// are left to the caller.
bool IsOpening(const CheckersLogic& start) {
    const CheckersLogic opening(start.boardSize, RuleSet{});
    for (std::int32_t x = 0; x < start.boardSize; ++x) {
        for (std::int32_t y = 0; y < start.boardSize; ++y) {
            if (start.PieceAt(x, y) != opening.PieceAt(x, y)) {
                return false;
            }
        }
    }
    return true;
}

std::string ResultText(PdnOutcome outcome, const SquareNumbering& numbering) {
    const bool international = numbering.Style() == NotationStyle::International;
    if (outcome == PdnOutcome::Unfinished) {
        return "*";
    }
    if (outcome == PdnOutcome::Draw) {
        return international ? "1-1" : "1/2-1/2";
    }
    const Role winner = outcome == PdnOutcome::RedWins ? Role::RED : Role::BLACK;
    const PdnColour colour = numbering.ColourOf(winner);
    if (international) {
        return colour == PdnColour::White ? "2-0" : "0-2";
    }
    // Outside the international style the opening colour's score comes first: where Black opens, a
    // Black win is "1-0" and a White win "0-1". The international form above puts White first.
    return colour == OpeningColour(numbering.Style()) ? "1-0" : "0-1";
}

// The flags of a RuleFlags value, each name=true|false, separated by commas or spaces, on top of
// `base`.
std::optional<RuleSet> ReadRuleFlags(std::string_view text, RuleSet base, std::string& error) {
    RuleSet rules = base;
    // These point into the local `rules`, so `base` itself stays untouched and flags the text does
    // not name keep its values. A flag given twice takes the last value.
    const auto flags = Flags(rules);
    while (true) {
        text = Trimmed(text);
        if (text.empty()) {
            return rules;
        }
        // "flyingKing=true, captureMandatory=false" is cut at the comma, and the space left in
        // front of the rest goes in the next Trimmed. Two commas in a row give an empty item,
        // which is skipped.
        const std::size_t end = text.find_first_of(", ");
        const std::string_view item = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (item.empty()) {
            continue;
        }
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        // A name without "=" gets an empty value and fails below as neither true nor false. So
        // does "flyingKing = true", because the space already ends the item.
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        std::size_t index = 0;
        while (index < kFlagNames.size() && kFlagNames[index] != name) {
            ++index;
        }
        if (index == kFlagNames.size()) {
            error = "RuleFlags names no flag \"" + PdnExcerpt(name, 30) + "\"";
            return std::nullopt;
        }
        if (value == "true" || value == "1") {
            *flags[index] = true;
        } else if (value == "false" || value == "0") {
            *flags[index] = false;
        } else {
            error = "RuleFlags gives " + std::string(name) + " neither true nor false";
            return std::nullopt;
        }
    }
}

// Whether the FEN or a move of the game has a square that an 8x8 board lacks.
bool SquaresNeedTenByTen(const PdnGame& game) {
    if (const std::string* fen = game.Tag("FEN"); fen && FenNeedsTenByTen(*fen)) {
        return true;
    }
    for (const PdnGame::Move& move : game.moves) {
        // Text that does not read as a move says nothing about the board size and is passed over;
        // the replay reports it later if it gets that far.
        if (const auto text = ReadPdnMoveText(move.text)) {
            for (const PdnSquare& square : text->squares) {
                if (square.NeedsTenByTen()) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The side whose piece stands on the first square of the game's first move, if any.
std::optional<Role> FirstMoversSide(const PdnGame& game, const CheckersLogic& board,
                                    const SquareNumbering& numbering) {
    for (const PdnGame::Move& move : game.moves) {
        const auto text = ReadPdnMoveText(move.text);
        // The first readable move decides alone. If its square is empty or not on the board, there
        // is no answer and SetupOf falls back on the opening side.
        if (!text) {
            continue;
        }
        const auto number = NumberOfPdnSquare(text->squares.front(), numbering).number;
        const auto cell = number ? numbering.CellOf(*number) : std::nullopt;
        if (!cell) {
            return std::nullopt;
        }
        const Role side = SideOf(board.PieceAt(cell->x, cell->y));
        return side == Role::NONE ? std::nullopt : std::optional<Role>(side);
    }
    return std::nullopt;
}

}  // namespace

std::string RuleFlagsText(const RuleSet& rules) {
    // Flags needs a RuleSet it may point into for writing, hence the copy. All the flags are
    // written, true or false, so the text reads back the same whatever base ReadRuleFlags starts
    // from.
    RuleSet copy = rules;
    const auto flags = Flags(copy);
    std::string text;
    for (std::size_t i = 0; i < kFlagNames.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::string(kFlagNames[i]) + (*flags[i] ? "=true" : "=false");
    }
    return text;
}

PdnGame MakePdnRecord(const NotatedGame& game, PdnOutcome outcome, const PdnHeader& header) {
    const SquareNumbering& numbering = game.numbering;
    const std::int32_t size = numbering.BoardSize();
    const RuleSet& rules = game.start.rules;
    PdnGame record;
    // Names are kept by side, red or black, while the tags go by PDN colour, and the numbering
    // decides which side is White.
    const bool redIsWhite = numbering.SideOf(PdnColour::White) == Role::RED;
    record.SetTag("Event", header.event);
    record.SetTag("Date", header.date);
    record.SetTag("White", redIsWhite ? header.redName : header.blackName);
    record.SetTag("Black", redIsWhite ? header.blackName : header.redName);
    record.result = ResultText(outcome, numbering);
    record.SetTag("Result", record.result);
    if (const auto type = StandardGameType(size, rules)) {
        record.SetTag("GameType", std::to_string(*type));
    } else {
        record.SetTag("BoardSize", std::to_string(size));
        record.SetTag("RuleFlags", RuleFlagsText(rules));
    }
    const bool openingColourMoves =
        numbering.ColourOf(game.firstToMove) == OpeningColour(numbering.Style());
    // Without a FEN, SetupOf assumes the standard position with the opening colour to move, so a
    // difference in either one has to be written.
    if (!IsOpening(game.start) || !openingColourMoves) {
        record.SetTag("FEN", FenOf(game.start, game.firstToMove, numbering));
    }
    for (const std::string& move : game.moves) {
        record.moves.push_back({move, 0});
    }
    return record;
}

// `game` must be the one the record was made from: MakePdnRecord does not store in the record
// whether the first move is the second of a pair, so it is worked out again here.
std::string WritePdnRecord(const PdnGame& record, const NotatedGame& game) {
    const bool second =
        game.numbering.ColourOf(game.firstToMove) != OpeningColour(game.numbering.Style());
    return WritePdn(record, second);
}

std::string RulesName(const RuleSet& rules) {
    if (rules == kEnglishCheckersRules) {
        return "English checkers rules";
    }
    if (rules == kInternationalRules) {
        return "International rules";
    }
    return "the rules " + RuleFlagsText(rules);
}

// BoardSize overrides the size that GameType implies but not its rules: GameType 20 with BoardSize
// 8 is an 8x8 board with International rules. `override.boardSize` counts only when both tags are
// absent. RuleFlags then changes single flags, and `override.rules` replaces the whole set.
PdnSetupRead SetupOf(const PdnGame& game, const PdnOverride& override) {
    const auto fail = [](std::string why) { return PdnSetupRead{std::nullopt, std::move(why)}; };
    // These defaults are what GameType 20 means, so the branch for "20" has nothing to set.
    std::int32_t size = 10;
    RuleSet rules = kInternationalRules;
    const std::string* type = game.Tag("GameType");
    const std::string* boardSize = game.Tag("BoardSize");
    std::string assumedWhy;
    if (type) {
        // Only the part before the first comma counts, so a longer value that starts with "20," is
        // still read as 20.
        const std::string_view number = Trimmed(std::string_view(*type).substr(0, type->find(',')));
        if (number == "21") {
            size = 8;
            rules = kEnglishCheckersRules;
        } else if (number != "20") {
            return fail("GameType \"" + PdnExcerpt(*type) +
                        "\" is not one this game plays (20 International draughts, 21 English "
                        "checkers)");
        }
    }
    if (boardSize) {
        const std::string_view value = Trimmed(*boardSize);
        if (value != "6" && value != "8" && value != "10") {
            return fail("BoardSize \"" + PdnExcerpt(*boardSize) + "\" is not 6, 8 or 10");
        }
        size = value == "6" ? 6 : value == "8" ? 8 : 10;
        if (!type) {
            rules = size == 10 ? kInternationalRules : kEnglishCheckersRules;
        }
    }
    if (!type && !boardSize) {
        if (override.boardSize) {
            size = *override.boardSize;
        } else {
            // The size is guessed from the squares used, since an 8x8 board has only 32. Setting
            // `assumedWhy` marks the guess, and later messages then mention it.
            size = SquaresNeedTenByTen(game) ? 10 : 8;
            assumedWhy =
                size == 10 ? "no GameType, a square above 32" : "no GameType, no square above 32";
        }
        rules = size == 10 ? kInternationalRules : kEnglishCheckersRules;
    }
    // Applied once the base rules are settled, because flags the tag omits keep their base values.
    // A tag that cannot be read fails the setup even when `override.rules` would replace it.
    if (const std::string* flags = game.Tag("RuleFlags")) {
        std::string error;
        const auto read = ReadRuleFlags(*flags, rules, error);
        if (!read) {
            return fail(error);
        }
        rules = *read;
    }
    if (override.rules) {
        rules = *override.rules;
    }
    std::string assumed;
    if (!assumedWhy.empty()) {
        assumed = std::to_string(size) + "x" + std::to_string(size) + " with " + RulesName(rules) +
                  ", assumed (" + assumedWhy + ")";
    }
    const SquareNumbering numbering(size, false);
    const Role opener = numbering.SideOf(OpeningColour(numbering.Style()));
    if (const std::string* fen = game.Tag("FEN")) {
        FenRead read = ReadFen(*fen, rules, numbering);
        if (!read.position) {
            return fail("FEN \"" + PdnExcerpt(*fen) + "\": " + read.error);
        }
        Role toMove = read.position->toMove;
        // A FEN that does not name the side leaves it to the moves: "1..." means the opener's
        // opponent, otherwise the piece on the first move's starting square tells. Choosing the
        // opponent here also keeps ReplayPdn from warning about a left-out move.
        if (!read.position->toMoveKnown) {
            toMove = game.firstIsSecondOfPair
                         ? Opponent(opener)
                         : FirstMoversSide(game, read.position->board, numbering).value_or(opener);
        }
        return PdnSetupRead{
            PdnSetup{rules, numbering, std::move(read.position->board), toMove, std::move(assumed)},
            {}};
    }
    return PdnSetupRead{
        PdnSetup{rules, numbering, CheckersLogic(size, rules), opener, std::move(assumed)}, {}};
}

// Blanks are dropped first, so "1 - 0" reads as "1-0". "2-0" and "0-2" put White first in any
// style, while "1-0" is a win for the colour that opens: Black where `blackOpens` holds.
PdnClaim ClaimOfResult(std::string_view written, NotationStyle style) {
    std::string result;
    for (const char c : written) {
        if (c != ' ' && c != '\t') {
            result += c;
        }
    }
    const bool blackOpens = OpeningColour(style) == PdnColour::Black;
    if (result == "2-0") {
        return PdnClaim::WhiteWins;
    }
    if (result == "0-2") {
        return PdnClaim::BlackWins;
    }
    if (result == "1-0") {
        return blackOpens ? PdnClaim::BlackWins : PdnClaim::WhiteWins;
    }
    if (result == "0-1") {
        return blackOpens ? PdnClaim::WhiteWins : PdnClaim::BlackWins;
    }
    if (result == "1-1" || result == "1/2-1/2" || result == "\xC2\xBD-\xC2\xBD") {
        return PdnClaim::Draw;
    }
    if (result == "*" || result == "0-0") {
        return PdnClaim::None;
    }
    // A match score such as "12-8" ends here, and so does an empty text, which is why CheckResult
    // tests the marker for being empty itself.
    return PdnClaim::NotAResult;
}

}  // namespace draughts
