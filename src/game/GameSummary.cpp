/*
 * Turns the text of a recorded game into the short strings a list row shows. SummarizeGame parses
 * the text, keeps the first game and has the helpers derive each field from its tags, its moves
 * and the setup that SetupOf reads. A missing tag or setup leads to a fallback wording; only a
 * text without games gives no summary.
 */
#include "game/GameSummary.h"

#include <vector>

#include "rules/PdnRules.h"
#include "rules/RuleFamilies.h"

namespace draughts {

namespace {

constexpr std::string_view kComputerEvent = "Against the computer (";
constexpr std::string_view kPlayer = "Player";

std::string TagOr(const PdnGame& game, std::string_view name, const std::string& fallback = {}) {
    const std::string* value = game.Tag(name);
    return value != nullptr ? *value : fallback;
}

std::string Opponent(const PdnGame& game) {
    const std::string event = TagOr(game, "Event");
    if (event.starts_with(kComputerEvent) && event.ends_with(")")) {
        // The length left is what stands between the prefix and the closing bracket: "Against the
        // computer (HARD)" has 27 characters, and 27 - 22 - 1 = 4 leaves "HARD".
        return "Computer (" +
               event.substr(kComputerEvent.size(), event.size() - kComputerEvent.size() - 1) + ")";
    }
    return event.empty() ? "Unknown opponent" : event;
}

std::string FamilyName(const RuleSet& rules) {
    if (rules == kAmericanRules) {
        return "American Standard";
    }
    if (rules == kInternationalRules) {
        return "International";
    }
    return "Custom Rules";
}

std::string Board(const PdnGame& game) {
    const PdnSetupRead read = SetupOf(game);
    if (!read.setup) {
        return "Unknown board";
    }
    const std::string size = std::to_string(read.setup->numbering.BoardSize());
    return size + "x" + size + " " + FamilyName(read.setup->rules);
}

std::string Result(const PdnGame& game) {
    const std::string marker = game.result.empty() ? TagOr(game, "Result") : game.result;
    // "1-0" is a win of the colour that opens on the record's board: Black on 6x6 and 8x8.
    const PdnSetupRead read = SetupOf(game);
    // The style settles which colour "1-0" stands for; without a setup the marker is read as
    // International.
    const NotationStyle style =
        read.setup ? read.setup->numbering.Style() : NotationStyle::International;
    std::string winner;
    switch (ClaimOfResult(marker, style)) {
        case PdnClaim::WhiteWins:
            winner = TagOr(game, "White");
            break;
        case PdnClaim::BlackWins:
            winner = TagOr(game, "Black");
            break;
        case PdnClaim::Draw:
            return "Draw";
        default:
            return "Unfinished";
    }
    // Against the computer the player is named "Player"; two players by their numbers.
    if (winner == kPlayer) {
        return "Won";
    }
    // A winner is claimed and is not "Player", so a side of that name has lost.
    if (TagOr(game, "White") == kPlayer || TagOr(game, "Black") == kPlayer) {
        return "Lost";
    }
    return (winner.empty() ? std::string("Unknown") : winner) + " won";
}

}  // namespace

std::optional<GameSummary> SummarizeGame(std::string_view text) {
    std::vector<PdnGame> games = ReadPdn(text);
    if (games.empty()) {
        return std::nullopt;
    }
    GameSummary summary;
    summary.game = std::move(games.front());
    // Bound after the move, since the parsed list's own entry has been moved from.
    const PdnGame& game = summary.game;
    summary.date = TagOr(game, "Date");
    summary.opponent = Opponent(game);
    summary.board = Board(game);
    summary.result = Result(game);
    // Rounds up so that an unpaired last move counts: 7 moves give 4, and so do 8.
    summary.moves = (game.moves.size() + 1) / 2;
    return summary;
}

}  // namespace draughts
