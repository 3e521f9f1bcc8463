/*
 * Turns the history of a game into move texts by going through it twice. NotateGame first undoes
 * the records on a private copy, newest to oldest, keeping the position before each one. It then
 * goes forward, looks each record up among the legal sequences of its position and takes the text
 * of the match. A record that is out of turn or matches nothing gets a plain text of its end
 * squares, and the first such case is described in `problem`.
 */
#include "rules/GameNotation.h"

#include <exception>

#include "rules/MoveNotation.h"
#include "rules/PdnRules.h"

namespace draughts {
namespace {

// A record holds no intermediate landing cells, so two routes with the same ends and the same
// captures in the same order both match; the callers take the first one listed.
bool SequenceMatches(const MoveSequence& sequence, const HistoryMove& record) {
    if (sequence.empty() || sequence.front().from != record.from ||
        sequence.back().to != record.to) {
        return false;
    }
    std::size_t next = 0;
    for (const CheckersMove& step : sequence) {
        if (!step.IsJump()) {
            continue;
        }
        if (next >= record.killedPieces.size() ||
            record.killedPieces[next].position != step.killedPieces) {
            return false;
        }
        ++next;
    }
    // Rejects a sequence that agrees so far but captures fewer pieces than the record.
    return next == record.killedPieces.size();
}

// The text of a record that matches no listed sequence: its first and last squares.
std::string RecordText(const HistoryMove& record, const SquareNumbering& numbering) {
    // A cell without a square number is written as 0.
    const auto from = numbering.NumberOf(record.from).value_or(0);
    const auto to = numbering.NumberOf(record.to).value_or(0);
    return std::to_string(from) + (record.killedPieces.empty() ? "-" : "x") + std::to_string(to);
}

// The text of the record among the sequences of English checkers, which hold every sequence of
// the narrower rules of `position`.
std::string WiderText(const CheckersLogic& position, const HistoryMove& record,
                      const SquareNumbering& numbering) {
    // The rules are changed on a clone, since `position` must keep its own.
    CheckersLogic wider = position.Clone();
    wider.ApplyRuleSet(kEnglishCheckersRules);
    const auto legal = wider.GetLegalMoves(record.Side);
    for (std::size_t i = 0; legal && i < legal->size(); ++i) {
        if (SequenceMatches((*legal)[i], record)) {
            return MoveText(*legal, i, numbering);
        }
    }
    return RecordText(record, numbering);
}

}  // namespace

NotatedGame NotateGame(const CheckersLogic& logic, Role sideToMove) {
    const std::vector<HistoryMove> records =
        logic.histories ? *logic.histories : std::vector<HistoryMove>();
    Role opener = sideToMove;
    // The side of the first record takes precedence over `sideToMove`, which counts when the
    // history is empty or that side is neither RED nor BLACK.
    if (!records.empty() &&
        (records.front().Side == Role::RED || records.front().Side == Role::BLACK)) {
        opener = records.front().Side;
    }
    // `start` holds the current position for now, and that is what the caller gets if the undoing
    // fails.
    NotatedGame game{
        SquareNumbering::ForGame(logic.boardSize, opener), logic.Clone(), opener, {}, {}};

    // The position before each record, from the newest back to the first.
    std::vector<CheckersLogic> before;
    before.reserve(records.size());
    CheckersLogic work = logic.Clone();
    // A clone begins with an empty history, so it is given its own copy of the records; sharing
    // the list of `logic` would let Undo remove the live game's records.
    work.histories = std::make_shared<CheckersLogic::HistoryList>(records);
    try {
        for (std::size_t i = records.size(); i > 0; --i) {
            work.Undo(1);
            before.push_back(work.Clone());
        }
    } catch (const std::exception&) {
        game.problem = "the history cannot be taken back to its start";
        return game;
    }
    game.start = work.Clone();
    // A record read back as English checkers has the wider choice of those rules: its text must
    // name one sequence among theirs.
    const RuleSet& rules = logic.rules;
    const bool readWider =
        MakesEnglishCheckersMoves(logic.boardSize, rules) && rules != kEnglishCheckersRules;

    for (std::size_t k = 0; k < records.size(); ++k) {
        const HistoryMove& record = records[k];
        // `before` runs from newest to oldest: with 3 records, k = 0 reads before[2] and k = 2
        // reads before[0].
        const CheckersLogic& position = before[records.size() - 1 - k];
        std::string text;
        // After the first record the sides must alternate, judged against the previous record even
        // if that one matched nothing.
        const bool inTurn =
            k == 0 ? record.Side == opener : record.Side == Opponent(records[k - 1].Side);
        if (inTurn) {
            if (const auto legal = position.GetLegalMoves(record.Side)) {
                for (std::size_t i = 0; i < legal->size(); ++i) {
                    if (SequenceMatches((*legal)[i], record)) {
                        text = readWider ? WiderText(position, record, game.numbering)
                                         : MoveText(*legal, i, game.numbering);
                        break;
                    }
                }
            }
        }
        if (text.empty()) {
            text = RecordText(record, game.numbering);
            // Keeps the first problem; later records still get their text, so `moves` ends with
            // one entry per record.
            if (game.problem.empty()) {
                game.problem = "move " + std::to_string(k + 1) + " of the history (" +
                               std::string(RoleName(record.Side)) + " " + text + ") is " +
                               (inTurn ? "not a legal move of its position under the game's rules"
                                       : "not that side's turn");
            }
        }
        game.moves.push_back(std::move(text));
    }
    return game;
}

}  // namespace draughts
