#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/BoardGrid.h"
#include "rules/CheckersMove.h"
#include "rules/Position.h"
#include "rules/RuleSet.h"

namespace draughts {

struct HistoryMove;

// One draughts position with its rules: the grid of cells indexed [x, y], the rule flags, the
// piece counters and the undo history.
//
// Board geometry: (0, 0) is a playable corner and a cell is playable when x + y is even. RED men
// start on the low rows, move toward increasing y and are crowned on row boardSize - 1; BLACK men
// start on the high rows, move toward decreasing y and are crowned on row 0.
//
// Every cell access outside the grid fails with std::out_of_range; no operation has undefined
// behaviour on any input. Not safe for use by two threads at once.
class CheckersLogic {
public:
    // The content of one cell. A side is named by its man: BLACK or RED.
    enum class Role : std::int32_t {
        NONE = 0,
        BLACK = 1,
        RED = 2,
        KING_BLACK = 3,
        KING_RED = 4,
    };

    // Compares two sequences by length, longer first: y.size() - x.size().
    // Kept as the rules' order of sequences; the generators sort by the same length themselves.
    class MoveListCompare {
    public:
        std::int32_t Compare(const MoveSequence& x, const MoveSequence& y) const;
        // As a strict weak order for the standard algorithms: x sorts before y.
        bool operator()(const MoveSequence& x, const MoveSequence& y) const {
            return Compare(x, y) < 0;
        }
    };

    using RoleGrid = BoardGrid<Role>;
    using HistoryList = std::vector<HistoryMove>;

    // ---- state, public and in this order ----
    std::int32_t boardSize = 0;
    // The six flags that govern move generation.
    RuleSet rules;
    // boardSize x boardSize cells, indexed [x, y].
    RoleGrid Board;
    // Pieces (men and kings) of each side on the board.
    std::int32_t redCount = 0;
    std::int32_t blackCount = 0;
    // The executed sequences, oldest first. Copy() makes two instances share one list object.
    std::shared_ptr<HistoryList> histories;

    // A new game: stores the size and the rules, lays out the starting position, empty history.
    // A negative size fails with std::length_error.
    CheckersLogic(std::int32_t boardSize, const RuleSet& rule);
    // The one copy of a CheckersLogic, also spelt Clone(): the same size, rules, cells and
    // counters in a new grid, with a new history that starts empty. Explicit, so that nothing is
    // copied by accident.
    explicit CheckersLogic(const CheckersLogic& logic);
    CheckersLogic(CheckersLogic&&) noexcept = default;
    // No copy assignment: assign a Clone(), or refill with Copy(), which also shares the history.
    CheckersLogic& operator=(const CheckersLogic&) = delete;
    CheckersLogic& operator=(CheckersLogic&&) noexcept = default;
    ~CheckersLogic();

    // The copy: a new instance made with the constructor above.
    CheckersLogic Clone() const;
    // Not a copy but a refill that joins the history of `logic`: size, rules, the very history
    // list object of `logic` (shared from then on), the cells into this instance's existing grid,
    // the counters. The stored unfinished game follows the live one this way. Meant for instances
    // of the same size; when this grid is smaller it fails with std::out_of_range part-way through.
    void Copy(const CheckersLogic& logic);
    // Replaces the rules; cells, counters and history are untouched.
    void ApplyRuleSet(const RuleSet& ruleSet);

    Role PieceAt(std::int32_t x, std::int32_t y) const;
    // Writes the cell; the counters are not changed.
    void SetPieceAt(std::int32_t x, std::int32_t y, Role p);

    // Plays one step: the piece on `from` goes to `to`, and the captured piece, if any, leaves the
    // board with its side's counter lowered. No legality test, no crowning, no history.
    void MakeMove(const CheckersMove& move);

    std::int32_t RedPieces() const { return redCount; }
    std::int32_t BlackPieces() const { return blackCount; }
    std::int32_t BoardSize() const { return boardSize; }
    // (boardSize / 2) * (boardSize / 2 - 1): the pieces each side starts with.
    std::int32_t AllPiecesEachSide() const;

    // ---- move generation ----

    // Every sequence `player` may play: capture sequences first, longest first (equal lengths in
    // the order they were generated), then the non-capturing moves the flags allow, in board
    // order. Nothing when the side has no move or `player` is neither BLACK nor RED; never an
    // empty list. Leaves the instance unchanged. The one way into move generation: the bit
    // layout answers wherever it holds the position, the grid generator everywhere else, and the
    // two list the same sequences in the same order (Generators.h).
    LegalMoveList GetLegalMoves(Role player) const;
    // Appends to `moves` every capturing step the piece on [x, y] can make next, if it belongs to
    // `player`. `lastMove` is the previous step of the sequence being built, or empty for a first
    // step (a flying king never continues straight back along it).
    // Kept as the single-step capture query of the rules; only tests call it.
    void GetJumps(Role player, std::int32_t x, std::int32_t y, std::vector<CheckersMove>& moves,
                  const std::optional<CheckersMove>& lastMove) const;

    // ---- execution ----

    // Plays a whole sequence with MakeMove, crowns a man that ends on its crowning row and appends
    // one HistoryMove. An empty sequence changes nothing.
    void MakeMoveSeq(const MoveSequence& moves);
    // Takes back the newest min(numTurns, records) sequences, newest first.
    void Undo(std::int32_t numTurns);
    // NONE while the game goes on, otherwise the winner: the side left with pieces, or the
    // opponent of `currentTurn` when the side to move has no legal sequence.
    Role CheckEndGameGetWinner(Role currentTurn) const;

private:
    void InitBoard();
    void PlacePiece(std::int32_t x, std::int32_t y, Role role);
    HistoryList& History() const;
};

using Role = CheckersLogic::Role;

// The undo record of one executed sequence.
struct HistoryMove {
    // One captured piece: its cell and what stood there.
    struct KilledPiece {
        Position position;
        Role role = Role::NONE;

        KilledPiece() = default;
        KilledPiece(Position position, Role role) : position(position), role(role) {}

        friend bool operator==(const KilledPiece&, const KilledPiece&) = default;
    };

    // The side that moved, RED or BLACK.
    Role Side = Role::NONE;
    // Origin of the first step; landing cell of the last step ((-1, -1) until set).
    Position from;
    Position to;
    // The captured pieces in the order they were taken; empty for a non-capturing move.
    std::vector<KilledPiece> killedPieces;
    // The moving man was crowned at the end of the sequence.
    bool turnedKingAfterMove = false;

    HistoryMove() = default;

    friend bool operator==(const HistoryMove&, const HistoryMove&) = default;
};

// The side of a piece: RED for RED and KING_RED, BLACK for BLACK and KING_BLACK, NONE otherwise.
constexpr Role SideOf(Role piece) {
    switch (piece) {
        case Role::RED:
        case Role::KING_RED:
            return Role::RED;
        case Role::BLACK:
        case Role::KING_BLACK:
            return Role::BLACK;
        default:
            return Role::NONE;
    }
}

// The other side: RED for BLACK, BLACK for RED, NONE otherwise.
constexpr Role Opponent(Role side) {
    return side == Role::RED ? Role::BLACK : side == Role::BLACK ? Role::RED : Role::NONE;
}

// The enumerator's name, "NONE" to "KING_RED"; "?" for a value outside the enumeration.
constexpr std::string_view RoleName(Role role) {
    switch (role) {
        case Role::NONE:
            return "NONE";
        case Role::BLACK:
            return "BLACK";
        case Role::RED:
            return "RED";
        case Role::KING_BLACK:
            return "KING_BLACK";
        case Role::KING_RED:
            return "KING_RED";
    }
    return "?";
}

}  // namespace draughts
