// States no game produces but a damaged saved game or a careless caller can: every operation
// either works or fails with an exception, and never reads outside the grid or overflows
// (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "RulesTestSupport.h"
#include "rules/CheckersLogic.h"
#include "rules/GetJumpsSequenceAgent.h"

namespace {

using namespace rulestest;

TEST(HostileState, UnknownRoleValuesBlockButAreNeverTaken) {
    CheckersLogic logic = WithPieces(8, {{0, 0, Role::KING_RED}, {2, 2, Role::RED}});
    logic.SetPieceAt(3, 3, static_cast<Role>(7));
    logic.SetPieceAt(1, 1, static_cast<Role>(-1));
    // Neither a king nor a man of either side: it captures nothing, is never captured, and
    // blocks whatever would pass it.
    EXPECT_EQ(Describe(logic.GetLegalMoves(Role::RED)), (std::vector<std::string>{"(2,2)-(1,3)"}));
    EXPECT_FALSE(logic.GetLegalMoves(Role::BLACK).has_value());
    logic.MakeMove(CheckersMove(2, 2, 3, 3, 4, 4));  // taking one changes no counter
    EXPECT_EQ(logic.RedPieces(), 2);
    EXPECT_EQ(logic.BlackPieces(), 0);
}

TEST(HostileState, DamagedHistoryRecordsFailCleanly) {
    CheckersLogic logic(8, RuleSet{});
    draughts::HistoryMove record;
    record.Side = Role::RED;
    record.from = Position(2, 2);
    record.to = Position(99, 3);
    logic.histories->push_back(record);
    EXPECT_THROW(logic.Undo(1), std::out_of_range);

    logic.histories->clear();
    record.to = Position(3, 3);
    record.killedPieces.push_back({Position(-5, INT_MAX), Role::BLACK});
    logic.histories->push_back(record);
    EXPECT_THROW(logic.Undo(1), std::out_of_range);
}

TEST(HostileState, CountersWrapInsteadOfOverflowing) {
    CheckersLogic logic = WithPieces(8, {{2, 2, Role::RED}, {3, 3, Role::BLACK}});
    logic.MakeMoveSeq({CheckersMove(2, 2, 3, 3, 4, 4)});
    logic.blackCount = INT_MAX;
    logic.Undo(1);
    EXPECT_EQ(logic.BlackPieces(), INT_MIN);

    logic.redCount = INT_MIN;
    logic.MakeMove(CheckersMove(3, 3, 2, 2, 1, 1));  // BLACK takes the RED man
    EXPECT_EQ(logic.RedPieces(), INT_MAX);
}

TEST(HostileState, SizesNoGameUses) {
    for (int size : {0, 1, 2, 3, 5, 7}) {
        SCOPED_TRACE(size);
        CheckersLogic logic(size, RuleSet{});
        (void)logic.GetLegalMoves(Role::RED);
        (void)logic.GetLegalMoves(Role::BLACK);
        (void)logic.CheckEndGameGetWinner(Role::RED);
        EXPECT_EQ(logic.redCount, logic.blackCount);
    }
    CheckersLogic logic(8, RuleSet{});
    logic.boardSize = INT_MAX;
    // (2^30 - 1) * (2^30 - 2) taken modulo 2^32, as 32-bit arithmetic gives it.
    EXPECT_EQ(logic.AllPiecesEachSide(), 1073741826);
    EXPECT_THROW((void)logic.GetLegalMoves(Role::RED), std::out_of_range);
    logic.boardSize = -8;
    EXPECT_FALSE(logic.GetLegalMoves(Role::RED).has_value());
    EXPECT_THROW((void)logic.Clone(), std::length_error);
}

TEST(HostileState, AGridLargerThanTheBoard) {
    // Copy from a smaller board leaves the larger grid in place; only the board's cells count.
    CheckersLogic big(8, RuleSet{});
    const CheckersLogic small(6, RuleSet{});
    big.Copy(small);
    EXPECT_EQ(big.BoardSize(), 6);
    EXPECT_EQ(big.Board.Width(), 8);
    EXPECT_EQ(big.PieceAt(7, 7), Role::BLACK);  // still in the grid, outside the board
    EXPECT_EQ(big.GetLegalMoves(Role::RED), small.GetLegalMoves(Role::RED));
    EXPECT_EQ(big.Clone().Board, small.Board);  // a clone takes the board's cells only
    std::vector<CheckersMove> moves;
    big.GetJumps(Role::BLACK, 7, 7, moves, std::nullopt);
    EXPECT_TRUE(moves.empty());
}

TEST(HostileState, ExtremeLastMoves) {
    const CheckersLogic logic = WithPieces(8, {{2, 2, Role::KING_RED}, {4, 4, Role::BLACK}});
    std::vector<CheckersMove> moves;
    CheckersMove last(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    logic.GetJumps(Role::RED, 2, 2, moves, last);
    EXPECT_EQ(moves.size(), 3u);  // the direction (-1, +1) is left out; it had nothing anyway
    MoveSequence path{last};
    std::vector<MoveSequence> list;
    EXPECT_THROW(
        draughts::GetJumpsSequenceAgent::getMoveSequenceRecursively(logic, list, path, last),
        std::out_of_range);
    EXPECT_EQ(path.size(), 1u);
}

}  // namespace
