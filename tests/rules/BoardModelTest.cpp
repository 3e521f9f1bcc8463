// The board model: value types, the starting layouts, copying, cell access and MakeMove.

#include <gtest/gtest.h>

#include <stdexcept>

#include "RulesTestSupport.h"
#include "rules/CheckersLogic.h"
#include "rules/GetJumpsSequenceAgent.h"

namespace {

using namespace rulestest;

// The numbers are pinned as well as the names, because code may cast between Role and int; putting
// an enumerator in another place fails here.
TEST(Role, HasTheRecordedValues) {
    EXPECT_EQ(static_cast<int>(Role::NONE), 0);
    EXPECT_EQ(static_cast<int>(Role::BLACK), 1);
    EXPECT_EQ(static_cast<int>(Role::RED), 2);
    EXPECT_EQ(static_cast<int>(Role::KING_BLACK), 3);
    EXPECT_EQ(static_cast<int>(Role::KING_RED), 4);
    // Checked at compile time, so a change of the underlying type to another width stops the
    // build.
    static_assert(sizeof(Role) == 4);
}

TEST(Position, ComparesByValue) {
    EXPECT_EQ(Position(3, 4), Position(3, 4));
    EXPECT_NE(Position(3, 4), Position(4, 3));
    // An unset Position is (-1, -1), which lies off every board and so cannot be mistaken for the
    // real corner cell (0, 0).
    EXPECT_EQ(Position(), Position(-1, -1));
}

TEST(CheckersMove, Constructors) {
    // The captured cell comes in the middle: the numbers read as from (1,2), over (2,3), to (3,4).
    const CheckersMove six(1, 2, 2, 3, 3, 4);
    EXPECT_EQ(six.from, Position(1, 2));
    EXPECT_EQ(six.killedPieces, Position(2, 3));
    EXPECT_EQ(six.to, Position(3, 4));
    EXPECT_TRUE(six.IsJump());

    // Without a captured cell killedPieces keeps (-1, -1), and that is what makes IsJump false.
    const CheckersMove four(1, 2, 2, 3);
    EXPECT_EQ(four.from, Position(1, 2));
    EXPECT_EQ(four.to, Position(2, 3));
    EXPECT_EQ(four.killedPieces, Position(-1, -1));
    EXPECT_FALSE(four.IsJump());

    const CheckersMove two(Position(5, 5), Position(4, 4));
    EXPECT_EQ(two.from, Position(5, 5));
    EXPECT_EQ(two.to, Position(4, 4));
    EXPECT_FALSE(two.IsJump());
}

TEST(CheckersMove, IsJumpNeedsBothCoordinates) {
    struct Case {
        Position killed;
        bool jump;
    };
    // A coordinate of exactly -1 in either place means no capture, so (-1,3) and (3,-1) are quiet.
    // The test is not whether the cell is on the board: (-2,-2) still counts as a jump.
    const Case cases[] = {
        {{-1, -1}, false}, {{-1, 3}, false}, {{3, -1}, false}, {{0, 0}, true}, {{-2, -2}, true},
    };
    for (const Case& c : cases) {
        CheckersMove m(0, 0, 2, 2);
        // The move is built quiet and only this field is changed, so IsJump can depend on nothing
        // else here.
        m.killedPieces = c.killed;
        EXPECT_EQ(m.IsJump(), c.jump) << c.killed.x << "," << c.killed.y;
    }
}

TEST(RuleSet, Defaults) {
    // Tests that pass RuleSet{} rely on these defaults for the move lists they expect; a changed
    // default alters those lists too.
    const RuleSet rules;
    EXPECT_TRUE(rules.captureBackward);
    EXPECT_TRUE(rules.flyingKing);
    EXPECT_FALSE(rules.flyingKingStopAfterCapture);
    EXPECT_TRUE(rules.kingCapturePriority);
    EXPECT_TRUE(rules.captureMandatory);
    EXPECT_FALSE(rules.captureMandatoryMaxMen);
}

TEST(HistoryMove, StartsEmpty) {
    const draughts::HistoryMove h;
    EXPECT_EQ(h.Side, Role::NONE);
    EXPECT_EQ(h.from, Position(-1, -1));
    EXPECT_EQ(h.to, Position(-1, -1));
    EXPECT_TRUE(h.killedPieces.empty());
    EXPECT_FALSE(h.turnedKingAfterMove);
    const draughts::HistoryMove::KilledPiece k(Position(2, 3), Role::KING_BLACK);
    EXPECT_EQ(k.position, Position(2, 3));
    EXPECT_EQ(k.role, Role::KING_BLACK);
}

TEST(CheckersLogic, StartingLayouts) {
    struct Case {
        int size;
        int lastRedRow;
        int firstBlackRow;
        int pieces;
    };
    // Each size leaves two empty rows between the sides. For size 10 the RED rows 0 to 3 hold 5
    // playable cells each, which makes 20 pieces, and BLACK starts at row 6.
    const Case cases[] = {{6, 1, 4, 6}, {8, 2, 5, 12}, {10, 3, 6, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const CheckersLogic logic(c.size, RuleSet{});
        EXPECT_EQ(logic.BoardSize(), c.size);
        EXPECT_EQ(logic.Board.Width(), c.size);
        EXPECT_EQ(logic.Board.Height(), c.size);
        EXPECT_EQ(logic.RedPieces(), c.pieces);
        EXPECT_EQ(logic.BlackPieces(), c.pieces);
        EXPECT_EQ(logic.AllPiecesEachSide(), c.pieces);
        EXPECT_TRUE(logic.histories && logic.histories->empty());
        // Recounted from the cells, so that counters which are right beside a wrongly filled grid,
        // or the reverse, are noticed.
        int red = 0;
        int black = 0;
        for (int x = 0; x < c.size; ++x) {
            for (int y = 0; y < c.size; ++y) {
                Role expected = Role::NONE;
                // Playable cells are those where x + y is even; on the others no piece may stand,
                // whatever the row.
                if ((x + y) % 2 == 0 && y <= c.lastRedRow) {
                    expected = Role::RED;
                } else if ((x + y) % 2 == 0 && y >= c.firstBlackRow) {
                    expected = Role::BLACK;
                }
                EXPECT_EQ(logic.PieceAt(x, y), expected) << x << "," << y;
                red += logic.PieceAt(x, y) == Role::RED;
                black += logic.PieceAt(x, y) == Role::BLACK;
            }
        }
        EXPECT_EQ(red, c.pieces);
        EXPECT_EQ(black, c.pieces);
    }
}

TEST(CheckersLogic, EightByEightPiecesExactly) {
    const CheckersLogic logic(8, RuleSet{});
    // Written out by hand as x, y rather than computed, so a mistake in the parity rule cannot
    // hide by being repeated in the test. Row 0 starts at x = 0 and row 1 at x = 1.
    const Position red[] = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {1, 1}, {3, 1},
                            {5, 1}, {7, 1}, {0, 2}, {2, 2}, {4, 2}, {6, 2}};
    const Position black[] = {{1, 5}, {3, 5}, {5, 5}, {7, 5}, {0, 6}, {2, 6},
                              {4, 6}, {6, 6}, {1, 7}, {3, 7}, {5, 7}, {7, 7}};
    for (Position p : red) {
        EXPECT_EQ(logic.PieceAt(p.x, p.y), Role::RED);
    }
    for (Position p : black) {
        EXPECT_EQ(logic.PieceAt(p.x, p.y), Role::BLACK);
    }
}

TEST(CheckersLogic, AllPiecesEachSide) {
    // The results follow (size / 2) * (size / 2 - 1): size 10 gives 5 * 4 = 20, size 2 gives 1 * 0
    // = 0. Sizes without a normal game must still give a number rather than fail.
    const std::pair<int, int> cases[] = {{6, 6}, {8, 12}, {10, 20}, {4, 2}, {2, 0}, {0, 0}};
    for (auto [size, pieces] : cases) {
        EXPECT_EQ(CheckersLogic(size, RuleSet{}).AllPiecesEachSide(), pieces) << size;
    }
}

TEST(CheckersLogic, ConstructorCopiesTheFlags) {
    // Every flag is the opposite of its default, so one that the constructor forgot to copy would
    // show.
    const RuleSet rules{false, false, true, false, false, true};
    const CheckersLogic logic(8, rules);
    EXPECT_FALSE(logic.rules.captureBackward);
    EXPECT_FALSE(logic.rules.flyingKing);
    EXPECT_TRUE(logic.rules.flyingKingStopAfterCapture);
    EXPECT_FALSE(logic.rules.kingCapturePriority);
    EXPECT_FALSE(logic.rules.captureMandatory);
    EXPECT_TRUE(logic.rules.captureMandatoryMaxMen);
}

TEST(CheckersLogic, NegativeSizeFails) {
    EXPECT_THROW(CheckersLogic(-2, RuleSet{}), std::length_error);
}

TEST(CheckersLogic, CloneIsIndependentAndStartsWithoutHistory) {
    CheckersLogic logic(8, RuleSet{false, true, true, false, true, true});
    // Played with MakeMoveSeq because it adds a record to histories, which MakeMove does not.
    logic.MakeMoveSeq({CheckersMove(2, 2, 3, 3)});
    ASSERT_EQ(logic.histories->size(), 1u);

    CheckersLogic clone = logic.Clone();
    EXPECT_EQ(clone.Board, logic.Board);
    EXPECT_EQ(clone.redCount, logic.redCount);
    EXPECT_EQ(clone.blackCount, logic.blackCount);
    EXPECT_EQ(clone.boardSize, 8);
    EXPECT_FALSE(clone.rules.captureBackward);
    EXPECT_TRUE(clone.rules.flyingKingStopAfterCapture);
    EXPECT_TRUE(clone.rules.captureMandatoryMaxMen);
    // The clone has a list of its own and none of the earlier records, so it cannot take back the
    // moves that led to its position.
    EXPECT_TRUE(clone.histories->empty());
    EXPECT_NE(clone.histories, logic.histories);

    // The clone is changed both by a recorded move and by a direct write; neither may reach the
    // original's cells or its list.
    clone.MakeMoveSeq({CheckersMove(5, 5, 4, 4)});
    clone.SetPieceAt(0, 0, Role::NONE);
    EXPECT_EQ(logic.PieceAt(5, 5), Role::BLACK);
    EXPECT_EQ(logic.PieceAt(0, 0), Role::RED);
    EXPECT_EQ(logic.histories->size(), 1u);
}

TEST(CheckersLogic, CopySharesTheHistoryListButNotTheCells) {
    CheckersLogic a(8, RuleSet{});
    // All flags are false here, so the flags found in a after the copy can only have come from b.
    CheckersLogic b(8, RuleSet{false, false, false, false, false, false});
    b.MakeMoveSeq({CheckersMove(2, 2, 3, 3)});
    // Kept from before the copy, to tell a grid refilled in place from a newly allocated one.
    const auto gridBefore = a.Board.Data();

    a.Copy(b);
    EXPECT_EQ(a.histories, b.histories);
    EXPECT_EQ(a.Board.Data(), gridBefore);  // the grid is refilled, not replaced
    EXPECT_EQ(a.Board, b.Board);
    EXPECT_FALSE(a.rules.captureBackward);
    EXPECT_FALSE(a.rules.captureMandatory);

    // The move is recorded in the shared list, so a now holds a record of a move that its own
    // cells never saw.
    b.MakeMoveSeq({CheckersMove(5, 5, 4, 4)});
    ASSERT_EQ(a.histories->size(), 2u);
    EXPECT_EQ(a.histories->back().from, Position(5, 5));
    EXPECT_EQ(a.PieceAt(5, 5), Role::BLACK);  // a's cells did not move
    EXPECT_EQ(a.PieceAt(4, 4), Role::NONE);

    // Only a's cells are written back. b keeps its man on (4,4) and no longer has the record
    // needed to take that move back.
    a.Undo(1);  // undone through either instance, gone from both lists
    EXPECT_EQ(b.histories->size(), 1u);
}

TEST(CheckersLogic, CopyIntoASmallerGridFails) {
    CheckersLogic small(6, RuleSet{});
    const CheckersLogic big(8, RuleSet{});
    // Copy writes into the grid that is already there, and a cell such as (7,7) has no place in a
    // 6x6 grid. The opposite direction, small into large, works.
    EXPECT_THROW(small.Copy(big), std::out_of_range);
}

TEST(CheckersLogic, SetPieceAtLeavesTheCounters) {
    CheckersLogic logic(8, RuleSet{});
    // SetPieceAt writes the cell only; whoever sets up a position with it must keep redCount and
    // blackCount in step.
    logic.SetPieceAt(3, 3, Role::KING_RED);
    logic.SetPieceAt(0, 0, Role::NONE);
    EXPECT_EQ(logic.PieceAt(3, 3), Role::KING_RED);
    EXPECT_EQ(logic.RedPieces(), 12);
    EXPECT_EQ(logic.BlackPieces(), 12);
}

TEST(CheckersLogic, MakeMoveOverAKing) {
    CheckersLogic logic = WithPieces(8, {{2, 6, Role::RED}, {3, 7, Role::KING_BLACK}});
    // The king was counted when the position was built. Moving it by hand keeps blackCount at 1,
    // which the capture below brings to 0: a king lowers the same counter as a man.
    logic.SetPieceAt(3, 7, Role::NONE);
    logic.SetPieceAt(3, 5, Role::KING_BLACK);
    logic.MakeMove(CheckersMove(2, 6, 3, 5, 4, 4));
    EXPECT_EQ(logic.PieceAt(2, 6), Role::NONE);
    EXPECT_EQ(logic.PieceAt(3, 5), Role::NONE);
    EXPECT_EQ(logic.PieceAt(4, 4), Role::RED);
    EXPECT_EQ(logic.BlackPieces(), 0);
    EXPECT_EQ(logic.RedPieces(), 1);
    EXPECT_TRUE(logic.histories->empty());

    // A man landing on its crowning row stays a man: MakeMove never crowns.
    CheckersLogic crown = WithPieces(8, {{5, 5, Role::RED}, {6, 6, Role::KING_BLACK}});
    crown.MakeMove(CheckersMove(5, 5, 6, 6, 7, 7));
    EXPECT_EQ(crown.PieceAt(7, 7), Role::RED);
    EXPECT_EQ(crown.BlackPieces(), 0);
}

TEST(CheckersLogic, MakeMoveOverAnEmptyCellChangesNoCounter) {
    CheckersLogic logic = WithPieces(8, {{2, 2, Role::RED}, {7, 7, Role::BLACK}});
    // MakeMove does not ask whether the move is legal: it moves the piece, and with nothing on
    // (3,3) there is no counter to lower.
    logic.MakeMove(CheckersMove(2, 2, 3, 3, 4, 4));
    EXPECT_EQ(logic.PieceAt(4, 4), Role::RED);
    EXPECT_EQ(logic.RedPieces(), 1);
    EXPECT_EQ(logic.BlackPieces(), 1);
}

TEST(CheckersLogic, ApplyRuleSetChangesTheNextMovesOnly) {
    CheckersLogic logic = WithPieces(8, {{2, 2, Role::RED}, {3, 3, Role::BLACK}});
    const auto before = logic.Board;
    ASSERT_EQ(Describe(logic.GetLegalMoves(Role::RED)),
              (std::vector<std::string>{"(2,2)-(4,4)x(3,3)"}));
    RuleSet relaxed;
    relaxed.captureMandatory = false;
    logic.ApplyRuleSet(relaxed);
    EXPECT_FALSE(logic.rules.captureMandatory);
    EXPECT_EQ(logic.Board, before);
    // The quiet move now joins the list, after the capture. The other forward step, to (3,3), is
    // blocked by the BLACK man.
    EXPECT_EQ(Describe(logic.GetLegalMoves(Role::RED)),
              (std::vector<std::string>{"(2,2)-(4,4)x(3,3)", "(2,2)-(1,3)"}));
}

TEST(CheckersLogic, CellsOutsideTheBoardFail) {
    // One step past each edge, then past two edges at once at opposite corners.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {8, 0}, {0, 8}, {8, 8}, {-1, -1}};
    CheckersLogic logic(8, RuleSet{});
    std::vector<CheckersMove> moves;
    for (auto [x, y] : outside) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_THROW((void)logic.PieceAt(x, y), std::out_of_range);
        EXPECT_THROW(logic.SetPieceAt(x, y, Role::RED), std::out_of_range);
        EXPECT_THROW(logic.MakeMove(CheckersMove(x, y, 3, 3)), std::out_of_range);
        // The start (2,2) is a valid cell here, so the failure has to come from the destination.
        EXPECT_THROW(logic.MakeMove(CheckersMove(2, 2, x, y)), std::out_of_range);
        EXPECT_THROW(logic.GetJumps(Role::RED, x, y, moves, std::nullopt), std::out_of_range);
        EXPECT_THROW(logic.MakeMoveSeq({CheckersMove(x, y, 3, 3)}), std::out_of_range);
    }
    EXPECT_EQ(logic.RedPieces(), 12);
    EXPECT_EQ(logic.BlackPieces(), 12);
}

TEST(CheckersLogic, ABoardSizeLargerThanTheGridFailsInsteadOfReadingOutside) {
    CheckersLogic logic(6, RuleSet{});
    // boardSize is a field apart from the grid, so the two can disagree: loops now run to 7 while
    // the grid ends at 5.
    logic.boardSize = 8;
    EXPECT_THROW((void)logic.GetLegalMoves(Role::RED), std::out_of_range);
    EXPECT_THROW((void)logic.CheckEndGameGetWinner(Role::RED), std::out_of_range);
    // Even with no first jumps to extend the call throws, so the mismatch does not depend on a
    // jump touching a missing cell.
    EXPECT_THROW((void)draughts::GetJumpsSequenceAgent::getAllJumpSequences({}, logic),
                 std::out_of_range);
}

TEST(CheckersLogic, NullHistoryFailsCleanly) {
    CheckersLogic logic(8, RuleSet{});
    logic.histories.reset();
    EXPECT_THROW(logic.MakeMoveSeq({CheckersMove(2, 2, 3, 3)}), std::logic_error);
    EXPECT_THROW(logic.Undo(1), std::logic_error);
    // Clone makes a new list instead of copying the pointer, so it works even when the source has
    // none.
    EXPECT_TRUE(logic.Clone().histories);
}

}  // namespace
