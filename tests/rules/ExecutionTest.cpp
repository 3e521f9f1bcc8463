// Playing sequences, crowning, the history record, undo and the end-of-game test.

#include <gtest/gtest.h>

#include <vector>

#include "RulesTestSupport.h"
#include "rules/CheckersLogic.h"

namespace {

using namespace rulestest;
using draughts::HistoryMove;

constexpr Role R = Role::RED;
constexpr Role B = Role::BLACK;
constexpr Role RK = Role::KING_RED;
constexpr Role BK = Role::KING_BLACK;

// The counters are raised by hand because SetPieceAt writes only the cell; left at zero, they
// would make CheckEndGameGetWinner call the game over whatever stands on the board. Give each cell
// once: a repeated one counts twice.
CheckersLogic Position8(const std::vector<Piece>& pieces, const RuleSet& rules = RuleSet{}) {
    CheckersLogic logic = Empty(8, rules);
    for (const Piece& p : pieces) {
        logic.SetPieceAt(p.x, p.y, p.role);
        ++(draughts::SideOf(p.role) == R ? logic.redCount : logic.blackCount);
    }
    return logic;
}

// The man goes from (2,2) over (3,3) to (4,4), then over (5,5) to (6,6). The piece on (7,7) stays,
// so three BLACK pieces become one, and the two steps share one history record.
TEST(MakeMoveSeq, RecordsAndUndoesATwoCaptureSequence) {
    CheckersLogic logic = Position8({{2, 2, R}, {3, 3, B}, {5, 5, B}, {7, 7, B}});
    const auto before = logic.Board;
    logic.MakeMoveSeq({CheckersMove(2, 2, 3, 3, 4, 4), CheckersMove(4, 4, 5, 5, 6, 6)});

    EXPECT_EQ(logic.PieceAt(2, 2), Role::NONE);
    EXPECT_EQ(logic.PieceAt(3, 3), Role::NONE);
    EXPECT_EQ(logic.PieceAt(5, 5), Role::NONE);
    EXPECT_EQ(logic.PieceAt(6, 6), R);
    EXPECT_EQ(logic.BlackPieces(), 1);
    ASSERT_EQ(logic.histories->size(), 1u);
    const HistoryMove& h = logic.histories->back();
    EXPECT_EQ(h.Side, R);
    EXPECT_EQ(h.from, Position(2, 2));
    EXPECT_EQ(h.to, Position(6, 6));
    // Captured pieces are kept in the order they fell, each with its cell and role, which is what
    // Undo needs to put them back.
    EXPECT_EQ(h.killedPieces, (std::vector<HistoryMove::KilledPiece>{{{3, 3}, B}, {{5, 5}, B}}));
    EXPECT_FALSE(h.turnedKingAfterMove);

    logic.Undo(1);
    EXPECT_EQ(logic.Board, before);
    EXPECT_EQ(logic.BlackPieces(), 3);
    EXPECT_EQ(logic.RedPieces(), 1);
    EXPECT_TRUE(logic.histories->empty());
}

TEST(MakeMoveSeq, CrownsOnlyAManEndingOnItsCrowningRow) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        MoveSequence sequence;
        Role landed;
        bool crowned;
        Role side;
    };
    // RED crowns on row 7 and BLACK on row 0, judged only after the final step. The man going
    // (3,5), (5,7), (7,5) passes row 7 and stays a man; the one that stops on (5,7) becomes a
    // king.
    const Case cases[] = {
        {"RED man stepping onto the last row",
         {{2, 6, R}},
         {CheckersMove(2, 6, 3, 7)},
         RK,
         true,
         R},
        {"BLACK man stepping onto row 0", {{3, 1, B}}, {CheckersMove(3, 1, 2, 0)}, BK, true, B},
        {"RED man capturing back onto row 0",
         {{2, 2, R}, {1, 1, B}},
         {CheckersMove(2, 2, 1, 1, 0, 0)},
         R,
         false,
         R},
        {"BLACK man capturing back onto row 7",
         {{5, 5, B}, {6, 6, R}},
         {CheckersMove(5, 5, 6, 6, 7, 7)},
         B,
         false,
         B},
        {"RED man touching the last row mid-sequence",
         {{3, 5, R}, {4, 6, B}, {6, 6, B}},
         {CheckersMove(3, 5, 4, 6, 5, 7), CheckersMove(5, 7, 6, 6, 7, 5)},
         R,
         false,
         R},
        {"RED man ending a capture on the last row",
         {{3, 5, R}, {4, 6, B}},
         {CheckersMove(3, 5, 4, 6, 5, 7)},
         RK,
         true,
         R},
        {"a king reaching a crowning row", {{1, 6, RK}}, {CheckersMove(1, 6, 0, 7)}, RK, false, R},
        {"a BLACK king", {{1, 1, BK}}, {CheckersMove(1, 1, 0, 0)}, BK, false, B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckersLogic logic = Position8(c.pieces);
        const auto before = logic.Board;
        const int red = logic.redCount;
        const int black = logic.blackCount;
        logic.MakeMoveSeq(c.sequence);
        const Position end = c.sequence.back().to;
        EXPECT_EQ(logic.PieceAt(end.x, end.y), c.landed);
        ASSERT_EQ(logic.histories->size(), 1u);
        // The flag tells of a promotion by this sequence, not of the final role, so a piece that
        // was already a king leaves it false. Undo has to turn a crowned man back into a man but
        // leave such a king alone.
        EXPECT_EQ(logic.histories->back().turnedKingAfterMove, c.crowned);
        EXPECT_EQ(logic.histories->back().Side, c.side);

        logic.Undo(1);
        EXPECT_EQ(logic.Board, before);
        EXPECT_EQ(logic.redCount, red);
        EXPECT_EQ(logic.blackCount, black);
    }
}

TEST(MakeMoveSeq, AnEmptySequenceRecordsNothing) {
    CheckersLogic logic(8, RuleSet{});
    const auto before = logic.Board;
    // With no first and last step there is no from or to that a record could hold.
    logic.MakeMoveSeq({});
    EXPECT_TRUE(logic.histories->empty());
    EXPECT_EQ(logic.Board, before);
}

TEST(Undo, AKingLoopEndingWhereItStarted) {
    // Flying is switched off so that each capture has a single landing cell, which closes the loop
    // (2,2), (4,4), (6,2), (4,0), (2,2). The second sequence runs the same loop the other way.
    CheckersLogic logic = Position8({{2, 2, RK}, {3, 3, B}, {5, 3, B}, {5, 1, B}, {3, 1, B}}, [] {
        RuleSet r;
        r.flyingKing = false;
        return r;
    }());
    const auto before = logic.Board;
    const auto moves = logic.GetLegalMoves(R);
    ASSERT_TRUE(moves && moves->size() == 2u && moves->front().size() == 4u);
    logic.MakeMoveSeq(moves->front());
    EXPECT_EQ(logic.PieceAt(2, 2), RK);
    EXPECT_EQ(logic.BlackPieces(), 0);
    // Start and end are one cell here. An undo that put the king back first and emptied the end
    // cell afterwards would erase it.
    EXPECT_EQ(logic.histories->back().from, logic.histories->back().to);

    logic.Undo(1);
    EXPECT_EQ(logic.Board, before);
    EXPECT_EQ(logic.BlackPieces(), 4);
}

TEST(Undo, ACapturedKingComesBackAsAKing) {
    CheckersLogic logic = Position8({{2, 2, R}, {3, 3, BK}});
    logic.MakeMoveSeq({CheckersMove(2, 2, 3, 3, 4, 4)});
    ASSERT_EQ(logic.histories->back().killedPieces.size(), 1u);
    EXPECT_EQ(logic.histories->back().killedPieces[0].role, BK);
    EXPECT_EQ(logic.BlackPieces(), 0);
    logic.Undo(1);
    EXPECT_EQ(logic.PieceAt(3, 3), BK);
    EXPECT_EQ(logic.BlackPieces(), 1);
}

TEST(Undo, TakesBackAtMostTheRecordedSequences) {
    const CheckersLogic start(8, RuleSet{});
    // These plies work only in this order: the third captures the BLACK man that the second put on
    // (4,4) and lands on (5,5), which the second left empty.
    const MoveSequence plies[] = {
        {CheckersMove(2, 2, 3, 3)}, {CheckersMove(5, 5, 4, 4)}, {CheckersMove(3, 3, 4, 4, 5, 5)}};
    struct Case {
        int played;
        int undo;
        int left;
    };
    // What is left is played minus undone, kept between zero and played: 3 played with Undo(7)
    // leaves 0, and Undo(-1) after 2 leaves 2.
    const Case cases[] = {{3, 1, 2}, {3, 2, 1},  {3, 3, 0}, {3, 7, 0}, {1, 2, 0},
                          {2, 0, 2}, {2, -1, 2}, {0, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.played) + " played, Undo(" + std::to_string(c.undo) + ")");
        CheckersLogic logic = start.Clone();
        // The expected board comes from replaying the first c.left plies on a second clone, so it
        // does not depend on Undo.
        CheckersLogic expected = start.Clone();
        for (int i = 0; i < c.played; ++i) {
            logic.MakeMoveSeq(plies[i]);
            if (i < c.left) {
                expected.MakeMoveSeq(plies[i]);
            }
        }
        logic.Undo(c.undo);
        EXPECT_EQ(static_cast<int>(logic.histories->size()), c.left);
        EXPECT_EQ(logic.Board, expected.Board);
        EXPECT_EQ(logic.redCount, expected.redCount);
        EXPECT_EQ(logic.blackCount, expected.blackCount);
    }
}

TEST(CheckEndGameGetWinner, Table) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;  // empty: the starting position
        int redCount;               // -1: as counted
        Role turn;
        Role winner;
    };
    // Counters are tested before mobility: with redCount forced to 0 BLACK wins though a RED man
    // stands on (3,3). In the RED blocked case the man on (0,6) has its one forward cell (1,7)
    // taken and no room behind it to capture, so BLACK wins; with turn NONE the same board has no
    // winner.
    const Case cases[] = {
        {"opening, RED to move", {}, -1, R, Role::NONE},
        {"opening, BLACK to move", {}, -1, B, Role::NONE},
        {"opening, NONE", {}, -1, Role::NONE, Role::NONE},
        {"RED has no pieces, BLACK cannot move either", {{0, 6, B}, {1, 7, B}}, -1, B, B},
        {"the counter decides, not the cells", {{3, 3, R}, {6, 6, B}}, 0, R, B},
        {"BLACK has no pieces", {{3, 3, R}}, -1, B, R},
        {"BLACK blocked", {{1, 1, R}, {2, 2, R}, {0, 0, B}}, -1, B, R},
        {"RED blocked", {{0, 6, R}, {1, 7, B}}, -1, R, B},
        {"blocked, but the turn is NONE", {{0, 6, R}, {1, 7, B}}, -1, Role::NONE, Role::NONE},
        {"RED can move", {{0, 6, R}, {1, 7, B}, {4, 4, R}}, -1, R, Role::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Position8 with no pieces would give a board with both counters at zero, so the empty
        // list is turned into the opening here.
        CheckersLogic logic = c.pieces.empty() ? CheckersLogic(8, RuleSet{}) : Position8(c.pieces);
        if (c.redCount >= 0) {
            logic.redCount = c.redCount;
        }
        EXPECT_EQ(logic.CheckEndGameGetWinner(c.turn), c.winner);
    }
}

}  // namespace
