/*
 * Carries out the state changes of one draughts position: the starting layout, single steps, whole
 * sequences, their undoing and the test for a finished game. The grid and the two piece counters
 * are separate state, kept in step by InitBoard, MakeMove and Undo, whereas SetPieceAt writes a
 * cell alone. MakeMoveSeq records what the cells lose and Undo rebuilds them from that record, so
 * Undo needs the grid as the newest recorded sequence left it. Questions about legal moves go to
 * the generators.
 */
#include "rules/CheckersLogic.h"

#include <stdexcept>

#include "rules/Generators.h"
#include "rules/MoveGenerator.h"

namespace draughts {
namespace {

// Counter changes wrap like the 32-bit arithmetic they model instead of overflowing, whatever
// counts a caller has written.
void Increment(std::int32_t& counter) {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 becomes
    // -2147483648.
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}
void Decrement(std::int32_t& counter) {
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) - 1u);
}

}  // namespace

std::int32_t CheckersLogic::MoveListCompare::Compare(const MoveSequence& x,
                                                     const MoveSequence& y) const {
    // The sizes are unsigned, so they are made signed before subtracting: lengths 3 and 1 give 1 -
    // 3 = -2, which puts the longer x first.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(y.size()) -
                                     static_cast<std::int64_t>(x.size()));
}

CheckersLogic::CheckersLogic(std::int32_t boardSize, const RuleSet& rule)
    : boardSize(boardSize), rules(rule), histories(std::make_shared<HistoryList>()) {
    // Counts up from the zero defaults of both counters; a second run would add to the old counts.
    InitBoard();
}

CheckersLogic::CheckersLogic(const CheckersLogic& logic)
    : boardSize(logic.boardSize),
      rules(logic.rules),
      redCount(logic.redCount),
      blackCount(logic.blackCount),
      histories(std::make_shared<HistoryList>()) {
    // Board and boardSize are public and can disagree. The cell-by-cell path then builds a
    // boardSize x boardSize grid, cropping a larger source and failing with std::out_of_range on a
    // smaller one.
    if (logic.Board.Width() == boardSize && logic.Board.Height() == boardSize) {
        Board = logic.Board;
    } else {
        Board = RoleGrid(boardSize, boardSize);
        for (std::int32_t i = 0; i < boardSize; ++i) {
            for (std::int32_t j = 0; j < boardSize; ++j) {
                Board.Set(i, j, logic.Board.At(i, j));
            }
        }
    }
}

CheckersLogic::~CheckersLogic() = default;

CheckersLogic CheckersLogic::Clone() const {
    return CheckersLogic(*this);
}

void CheckersLogic::Copy(const CheckersLogic& logic) {
    if (&logic == this) {
        return;
    }
    boardSize = logic.boardSize;
    rules = logic.rules;
    // The list is shared but the cells are not: a sequence played later on one instance is
    // recorded for both, yet moves pieces on that instance's grid alone.
    histories = logic.histories;
    for (std::int32_t i = 0; i < boardSize; ++i) {
        for (std::int32_t j = 0; j < boardSize; ++j) {
            Board.Set(i, j, logic.Board.At(i, j));
        }
    }
    redCount = logic.redCount;
    blackCount = logic.blackCount;
}

void CheckersLogic::ApplyRuleSet(const RuleSet& ruleSet) {
    rules = ruleSet;
}

CheckersLogic::Role CheckersLogic::PieceAt(std::int32_t x, std::int32_t y) const {
    return Board.At(x, y);
}

void CheckersLogic::SetPieceAt(std::int32_t x, std::int32_t y, Role p) {
    Board.Set(x, y, p);
}

void CheckersLogic::MakeMove(const CheckersMove& move) {
    Board.Set(move.to.x, move.to.y, Board.At(move.from.x, move.from.y));
    Board.Set(move.from.x, move.from.y, Role::NONE);
    if (move.IsJump()) {
        // Read before the cell is emptied, because the role decides which counter drops; an empty
        // cell lowers neither.
        const Role killed = Board.At(move.killedPieces.x, move.killedPieces.y);
        if (killed == Role::RED || killed == Role::KING_RED) {
            Decrement(redCount);
        } else if (killed == Role::BLACK || killed == Role::KING_BLACK) {
            Decrement(blackCount);
        }
        Board.Set(move.killedPieces.x, move.killedPieces.y, Role::NONE);
    }
}

std::int32_t CheckersLogic::AllPiecesEachSide() const {
    // Size 8 gives 4 * 3 = 12 and size 10 gives 5 * 4 = 20.
    const std::int64_t half = boardSize / 2;
    // Wraps like 32-bit arithmetic for sizes no caller uses, instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(half * (half - 1)));
}

void CheckersLogic::InitBoard() {
    Board = RoleGrid(boardSize, boardSize, Role::NONE);
    for (std::int32_t y = 0; y < boardSize; ++y) {
        // Starting at y % 2 keeps x + y even. For size 8, rows 0 to 2 become RED, 3 and 4 stay
        // empty and 5 to 7 become BLACK; at 4 cells a row that is 12 pieces a side.
        for (std::int32_t x = y % 2; x < boardSize; x += 2) {
            if (y < boardSize / 2 - 1) {
                PlacePiece(x, y, Role::RED);
            } else if (y < boardSize - boardSize / 2 + 1) {
                // the two middle rows stay empty
            } else {
                PlacePiece(x, y, Role::BLACK);
            }
        }
    }
}

void CheckersLogic::PlacePiece(std::int32_t x, std::int32_t y, Role role) {
    Board.Set(x, y, role);
    if (role == Role::RED || role == Role::KING_RED) {
        Increment(redCount);
    } else {
        // Whatever is not red counts as black here, NONE included, so the caller must pass a real
        // piece.
        Increment(blackCount);
    }
}

CheckersLogic::HistoryList& CheckersLogic::History() const {
    if (!histories) {
        throw std::logic_error("CheckersLogic: histories is null");
    }
    return *histories;
}

LegalMoveList CheckersLogic::GetLegalMoves(Role player) const {
    // A side is named by its man, so the king roles get no answer either.
    if (player != Role::RED && player != Role::BLACK) {
        return std::nullopt;
    }
    return WithGenerator(
        *this,
        [&](const bitboard::Board& board, auto size) {
            // The type of `size` carries the board size, which lets it serve as a template
            // argument.
            return bitboard::LegalMoves<decltype(size)::value>(board, player == Role::RED, rules);
        },
        [&] { return movegen::GetLegalMoves(*this, player); });
}

void CheckersLogic::GetJumps(Role player, std::int32_t x, std::int32_t y,
                             std::vector<CheckersMove>& moves,
                             const std::optional<CheckersMove>& lastMove) const {
    const movegen::BoardView board = movegen::ReadView(*this);
    (void)Board.At(x, y);  // a cell outside the grid fails here with std::out_of_range
    movegen::GetJumps(board, rules, player, x, y, moves, lastMove ? &*lastMove : nullptr);
}

void CheckersLogic::MakeMoveSeq(const MoveSequence& moves) {
    if (moves.empty()) {
        return;
    }
    // Fetched before the first step, so that a null history fails while the board is still
    // untouched.
    HistoryList& list = History();
    HistoryMove record;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const CheckersMove& step = moves[i];
        if (i == 0) {
            const Role mover = PieceAt(step.from.x, step.from.y);
            record.Side = (mover == Role::RED || mover == Role::KING_RED) ? Role::RED : Role::BLACK;
            record.from = step.from;
        }
        if (step.IsJump()) {
            // Must come before MakeMove, which empties the cell; the stored role tells Undo
            // whether to put back a man or a king.
            record.killedPieces.emplace_back(step.killedPieces,
                                             PieceAt(step.killedPieces.x, step.killedPieces.y));
        }
        MakeMove(step);
    }
    const CheckersMove& last = moves.back();
    record.to = last.to;
    const Role landed = PieceAt(last.to.x, last.to.y);
    // Crowning is tested once, after the last step, so a man that merely touches its crowning row
    // in mid-capture stays a man. A piece that was already a king fails the role test, which
    // leaves the flag false and keeps Undo from demoting it.
    if (last.to.y == 0 && landed == Role::BLACK) {
        SetPieceAt(last.to.x, last.to.y, Role::KING_BLACK);
        record.turnedKingAfterMove = true;
    } else if (last.to.y == std::int64_t{boardSize} - 1 && landed == Role::RED) {
        SetPieceAt(last.to.x, last.to.y, Role::KING_RED);
        record.turnedKingAfterMove = true;
    }
    list.push_back(std::move(record));
}

void CheckersLogic::Undo(std::int32_t numTurns) {
    HistoryList& list = History();
    if (numTurns <= 0 || list.empty()) {
        return;
    }
    while (true) {
        const HistoryMove& record = list.back();
        const Role piece = PieceAt(record.to.x, record.to.y);
        // Clearing `to` before writing `from` matters when a sequence ends where it began: in the
        // other order the piece would be erased.
        SetPieceAt(record.to.x, record.to.y, Role::NONE);
        SetPieceAt(record.from.x, record.from.y, piece);
        for (const HistoryMove::KilledPiece& killed : record.killedPieces) {
            SetPieceAt(killed.position.x, killed.position.y, killed.role);
            if (killed.role == Role::BLACK || killed.role == Role::KING_BLACK) {
                Increment(blackCount);
            } else if (killed.role == Role::RED || killed.role == Role::KING_RED) {
                Increment(redCount);
            }
        }
        if (record.turnedKingAfterMove) {
            SetPieceAt(record.from.x, record.from.y, record.Side);
        }
        list.pop_back();
        // Asked for 5 turns with 2 records, the second pass empties the list and stops here.
        if (numTurns == 1 || list.empty()) {
            return;
        }
        --numTurns;
    }
}

CheckersLogic::Role CheckersLogic::CheckEndGameGetWinner(Role currentTurn) const {
    // The counters decide, not the cells, so a position set up through SetPieceAt needs its
    // counters set as well. With both at zero the answer is BLACK.
    if (redCount <= 0) {
        return Role::BLACK;
    }
    if (blackCount <= 0) {
        return Role::RED;
    }
    // The grid's test stops at the first piece that can move, before the bit layout would have
    // read the whole board.
    if (movegen::HasLegalMove(*this, currentTurn)) {
        return Role::NONE;
    }
    return Opponent(currentTurn);
}

}  // namespace draughts
