/*
 * Plays a read PDN game move by move and reports how far it got, who won and what does not fit.
 * ReplayPdn takes the rules, numbering and start from SetupOf, matches each move text to one legal
 * sequence through FindPlayed, and plays it on the board held in the result. The first failure
 * stops the loop and leaves the position before it. CheckResult comes last, and only after a
 * replay without errors, because it needs the setup and the winner filled in.
 */
#include "rules/PdnReplay.h"

#include "rules/MoveNotation.h"
#include "rules/PdnMoveText.h"
#include "rules/PdnText.h"

namespace draughts {
namespace {

std::string_view ColourName(PdnColour colour) {
    return colour == PdnColour::White ? "White" : "Black";
}

// At most a dozen of the listed sequences, for a message.
std::string LegalList(const std::vector<MoveSequence>& legal, const SquareNumbering& numbering) {
    std::string text;
    for (std::size_t i = 0; i < legal.size() && i < 12; ++i) {
        text += (i == 0 ? "" : ", ") + MoveText(legal, i, numbering);
    }
    // With 15 legal sequences the text names twelve and ends in " and 3 more".
    if (legal.size() > 12) {
        text += " and " + std::to_string(legal.size() - 12) + " more";
    }
    return text;
}

// Adds warnings, not errors. The Result tag takes precedence over the marker that ends the moves,
// which is judged alone only when there is no tag.
void CheckResult(const PdnGame& game, PdnReplay& replay) {
    const NotationStyle style = replay.setup->numbering.Style();
    const std::string* tag = game.Tag("Result");
    if (tag && ClaimOfResult(*tag, style) == PdnClaim::NotAResult) {
        replay.warnings.push_back("the Result tag \"" + PdnExcerpt(*tag) + "\" is not a result");
        return;
    }
    if (!tag && ClaimOfResult(game.result, style) == PdnClaim::NotAResult && !game.result.empty()) {
        replay.warnings.push_back("the result " + game.result + " is not a result");
        return;
    }
    // Claims are compared, not spellings: where White opens, "2-0" and "1-0" both mean a White win
    // and pass. A marker that is no result differs from a readable tag, so it is reported here.
    if (tag && !game.result.empty() &&
        ClaimOfResult(*tag, style) != ClaimOfResult(game.result, style)) {
        replay.warnings.push_back("the Result tag says " + PdnExcerpt(*tag) +
                                  " but the moves end with " + game.result);
    }
    const std::string claimed = tag ? *tag : game.result;
    // A game may end before the board is decided, so a claimed win or draw stands while the winner
    // is NONE.
    if (replay.winner == Role::NONE || claimed.empty() ||
        ClaimOfResult(claimed, style) == PdnClaim::None) {
        return;
    }
    const PdnColour winner = replay.setup->numbering.ColourOf(replay.winner);
    const PdnClaim expected =
        winner == PdnColour::White ? PdnClaim::WhiteWins : PdnClaim::BlackWins;
    if (ClaimOfResult(claimed, style) != expected) {
        replay.warnings.push_back(
            "the result is " + PdnExcerpt(claimed) + " but " +
            std::string(ColourName(OtherColour(winner))) +
            " has no move left after the last move: " + std::string(ColourName(winner)) + " won");
    }
}

// The legal sequence a move text names, or why there is none.
struct Played {
    std::optional<std::size_t> index;
    std::string error;
};

Played FindPlayed(const std::vector<MoveSequence>& legal, const std::string& text,
                  const PdnSetup& setup) {
    const SquareNumbering& numbering = setup.numbering;
    const auto written = ReadPdnMoveText(text);
    if (!written) {
        return {std::nullopt, "not a move"};
    }
    const PdnMoveNumbers numbered = NumberPdnMove(*written, numbering);
    if (!numbered.move) {
        return {std::nullopt, numbered.error};
    }
    MoveLookup found = FindMove(legal, *numbered.move, numbering);
    // Only an illegal capture is tried again as a step; an ambiguous one keeps its status and is
    // reported as such. The second lookup replaces the first and goes through the same switch.
    if (found.status == MoveLookup::Status::Illegal && numbered.move->capture) {
        // Some collections write every step with "x".
        ParsedMove step = *numbered.move;
        step.capture = false;
        found = FindMove(legal, step, numbering);
    }
    switch (found.status) {
        case MoveLookup::Status::Found:
            return {found.index, {}};
        case MoveLookup::Status::NoSuchSquare:
            return {std::nullopt, found.detail};
        case MoveLookup::Status::Ambiguous:
            return {std::nullopt, "ambiguous, it could be " + found.detail};
        case MoveLookup::Status::Illegal:
            break;
    }
    // `assumed` is filled only when the board size was guessed, so the message shows that the
    // guess may be why the move does not fit.
    const std::string under = setup.assumed.empty() ? "" : " on " + setup.assumed;
    return {std::nullopt,
            "not a legal move" + under + "; the legal moves are " + LegalList(legal, numbering)};
}

}  // namespace

std::string MoveLabel(std::size_t ply, PdnColour firstColour, NotationStyle style) {
    // When the other colour starts, its first move is the second half of pair 1, so the count
    // shifts by one ply: plies 0, 1, 2 give numbers 1, 2, 2, against 1, 1, 2 when the opening
    // colour starts.
    const bool firstIsOpening = firstColour == OpeningColour(style);
    const std::size_t number = firstIsOpening ? ply / 2 + 1 : (ply + 1) / 2 + 1;
    const PdnColour colour = ply % 2 == 0 ? firstColour : OtherColour(firstColour);
    return "move " + std::to_string(number) + ", " + std::string(ColourName(colour));
}

PdnReplay ReplayPdn(const PdnGame& game, const PdnOverride& override) {
    PdnReplay replay;
    PdnSetupRead read = SetupOf(game, override);
    if (!read.setup) {
        replay.error = read.error;
        return replay;
    }
    replay.setup = std::move(read.setup);
    const SquareNumbering& numbering = replay.setup->numbering;
    // The clone keeps `setup->start` as the start position while `board`, a reference into the
    // result, takes the moves.
    replay.final.emplace(replay.setup->start.Clone());
    CheckersLogic& board = *replay.final;
    replay.toMove = replay.setup->toMove;
    // Taken before `toMove` can be flipped below, because MoveLabel counts from ply 0 even when
    // that ply is left out.
    PdnColour firstColour = numbering.ColourOf(replay.toMove);
    // Plies passed or played, for the labels: a left-out first move counts.
    std::size_t ply = 0;
    const PdnColour opening = OpeningColour(numbering.Style());
    if (game.firstIsSecondOfPair && firstColour == opening) {
        replay.warnings.push_back(MoveLabel(0, opening, numbering.Style()) +
                                  " is left out (\"1...\"); the replay goes on with " +
                                  std::string(ColourName(OtherColour(opening))) +
                                  " to move on the same board");
        replay.toMove = Opponent(replay.toMove);
        ply = 1;
    }
    for (const PdnGame::Move& move : game.moves) {
        const std::string label = MoveLabel(ply, firstColour, numbering.Style()) + " " +
                                  PdnExcerpt(move.text, 20) + " (line " +
                                  std::to_string(move.line) + ")";
        // Asked before each entry, placeholders included, so anything written after a decided
        // position is an error.
        if (board.CheckEndGameGetWinner(replay.toMove) != Role::NONE) {
            replay.error = label + ": the game was already over";
            break;
        }
        if (move.text == PdnGame::kPlaceholder) {
            replay.warnings.push_back(label +
                                      ": the move is left out; the replay goes on with the other "
                                      "side to move on the same board");
        } else {
            const auto legal = board.GetLegalMoves(replay.toMove);
            const std::vector<MoveSequence> none;
            const Played played = FindPlayed(legal ? *legal : none, move.text, *replay.setup);
            if (!played.index) {
                replay.error = label + ": " + played.error;
                break;
            }
            board.MakeMoveSeq((*legal)[*played.index]);
        }
        replay.toMove = Opponent(replay.toMove);
        // Counts placeholders too, but not a first move left out by "1...", which only `ply`
        // includes.
        ++replay.played;
        ++ply;
    }
    // An error from a move comes earlier in the game than the read error, so it is kept.
    if (replay.error.empty() && game.readError) {
        replay.error = *game.readError;
    }
    replay.winner = board.CheckEndGameGetWinner(replay.toMove);
    if (replay.error.empty()) {
        CheckResult(game, replay);
    }
    return replay;
}

}  // namespace draughts
