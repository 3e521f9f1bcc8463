/*
 * Plays the moves of a record one by one on a real board and reports how far they go. The tags
 * give the start; each move text is then parsed, matched against the legal moves of the side to
 * move and made, and the first failure stops the replay with a labelled error. Only a replay
 * without errors has its stated result compared with the final position, and a mismatch there is a
 * warning, not an error.
 */
#include "rules/PdnReplay.h"

#include "rules/MoveNotation.h"

namespace draughts {
namespace {

std::string_view ColourName(PdnColour colour) {
    return colour == PdnColour::White ? "White" : "Black";
}

// The outcome a result text claims: the winner's colour, a draw, or nothing for "*" and "0-0".
enum class Claim { WhiteWins, BlackWins, Draw, None, NotAResult };

// Different spellings of one outcome give the same claim, so results can be compared by meaning:
// "2-0" and "1-0" both say that White won.
Claim ClaimOf(std::string_view result) {
    if (result == "2-0" || result == "1-0") {
        return Claim::WhiteWins;
    }
    if (result == "0-2" || result == "0-1") {
        return Claim::BlackWins;
    }
    if (result == "1-1" || result == "1/2-1/2") {
        return Claim::Draw;
    }
    if (result == "*" || result == "0-0") {
        return Claim::None;
    }
    return Claim::NotAResult;
}

// At most a dozen of the listed sequences, for a message.
std::string LegalList(const std::vector<MoveSequence>& legal, const SquareNumbering& numbering) {
    std::string text;
    for (std::size_t i = 0; i < legal.size() && i < 12; ++i) {
        text += (i == 0 ? "" : ", ") + MoveText(legal, i, numbering);
    }
    if (legal.size() > 12) {
        text += " and " + std::to_string(legal.size() - 12) + " more";
    }
    return text;
}

// Needs replay.setup and the final winner to be filled in, as it turns the winning side into a
// colour through the numbering.
void CheckResult(const PdnGame& game, PdnReplay& replay) {
    const std::string* tag = game.Tag("Result");
    if (tag && ClaimOf(*tag) == Claim::NotAResult) {
        replay.warnings.push_back("the Result tag \"" + *tag + "\" is not a result");
        return;
    }
    // A tag "1-0" with moves ending in "2-0" passes, since both make the same claim.
    if (tag && !game.result.empty() && *tag != game.result &&
        ClaimOf(*tag) != ClaimOf(game.result)) {
        replay.warnings.push_back("the Result tag says " + *tag + " but the moves end with " +
                                  game.result);
    }
    // The tag takes precedence over the marker after the moves.
    const std::string claimed = tag ? *tag : game.result;
    // Without a winner on the board the result cannot be checked: a game may end by agreement or
    // resignation while moves are left.
    if (replay.winner == Role::NONE || claimed.empty() || ClaimOf(claimed) == Claim::None) {
        return;
    }
    const PdnColour winner = replay.setup->numbering.ColourOf(replay.winner);
    const Claim expected = winner == PdnColour::White ? Claim::WhiteWins : Claim::BlackWins;
    if (ClaimOf(claimed) != expected) {
        replay.warnings.push_back(
            "the result is " + claimed + " but " + std::string(ColourName(OtherColour(winner))) +
            " has no move left after the last move: " + std::string(ColourName(winner)) + " won");
    }
}

}  // namespace

// When the opening colour starts, plies 0, 1, 2 are numbered 1, 1, 2. When the other colour
// starts, ply 0 is the second half of pair 1, so they are numbered 1, 2, 2.
std::string MoveLabel(std::size_t ply, PdnColour firstColour, NotationStyle style) {
    const bool firstIsOpening = firstColour == OpeningColour(style);
    const std::size_t number = firstIsOpening ? ply / 2 + 1 : (ply + 1) / 2 + 1;
    const PdnColour colour = ply % 2 == 0 ? firstColour : OtherColour(firstColour);
    return "move " + std::to_string(number) + ", " + std::string(ColourName(colour));
}

PdnReplay ReplayPdn(const PdnGame& game, const std::optional<RuleSet>& rulesOverride) {
    PdnReplay replay;
    PdnSetupRead read = SetupOf(game, rulesOverride);
    if (!read.setup) {
        replay.error = read.error;
        return replay;
    }
    replay.setup = std::move(read.setup);
    const SquareNumbering& numbering = replay.setup->numbering;
    const PdnColour firstColour = numbering.ColourOf(replay.setup->toMove);
    // Played on a clone, so that setup->start still holds the starting position afterwards.
    replay.final.emplace(replay.setup->start.Clone());
    CheckersLogic& board = *replay.final;
    replay.toMove = replay.setup->toMove;
    for (const PdnGame::Move& move : game.moves) {
        const std::string label = MoveLabel(replay.played, firstColour, numbering.Style()) + " " +
                                  move.text + " (line " + std::to_string(move.line) + ")";
        const auto parsed = ParseMoveText(move.text);
        if (!parsed) {
            replay.error = label + ": not a move";
            break;
        }
        // Asked before the move is looked up, so that a move after the end gets its own message
        // instead of an empty list of legal moves.
        if (board.CheckEndGameGetWinner(replay.toMove) != Role::NONE) {
            replay.error = label + ": the game was already over";
            break;
        }
        const auto legal = board.GetLegalMoves(replay.toMove);
        const std::vector<MoveSequence> none;
        const MoveLookup found = FindMove(legal ? *legal : none, *parsed, numbering);
        if (found.status == MoveLookup::Status::NoSuchSquare) {
            replay.error = label + ": " + found.detail;
            break;
        }
        if (found.status == MoveLookup::Status::Ambiguous) {
            replay.error = label + ": ambiguous, it could be " + found.detail;
            break;
        }
        if (found.status == MoveLookup::Status::Illegal) {
            replay.error = label + ": not a legal move; the legal moves are " +
                           LegalList(legal ? *legal : none, numbering);
            break;
        }
        // The three failures have left the loop by now, so the index refers to the list given to
        // FindMove.
        board.MakeMoveSeq((*legal)[found.index]);
        replay.toMove = Opponent(replay.toMove);
        ++replay.played;
    }
    // The moves before the damage are played first. An illegal move among them is reported in
    // preference to the read error, since it comes earlier in the game.
    if (replay.error.empty() && game.readError) {
        replay.error = *game.readError;
    }
    // Set even after an error, for the position reached by then.
    replay.winner = board.CheckEndGameGetWinner(replay.toMove);
    if (replay.error.empty()) {
        CheckResult(game, replay);
    }
    return replay;
}

}  // namespace draughts
