// Legal move generation: the listed sequences and their exact order, position by position.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/CheckersLogic.h"
#include "rules/GetJumpsSequenceAgent.h"
#include "rules/RuleFamilies.h"

namespace {

using namespace rulestest;

constexpr Role R = Role::RED;
constexpr Role B = Role::BLACK;
constexpr Role RK = Role::KING_RED;

// Starts from a default-constructed RuleSet, the same state as kDefault, and lets the callback
// change it in place, so a case spells out just the flags in which it departs from the defaults.
RuleSet Rules(const std::function<void(RuleSet&)>& change) {
    RuleSet rules;
    change(rules);
    return rules;
}

const RuleSet kDefault;

// Filled by position from brace lists, so the field order is part of the table's format. Because
// an empty piece list stands for the starting position, a case cannot ask for a board with no
// pieces.
struct Case {
    const char* name;
    std::vector<Piece> pieces;  // empty: the starting position
    RuleSet rules;
    Role player;
    std::vector<std::string> expected;  // empty: no legal sequence (null)
};

// With listed pieces the board from Empty is filled one piece at a time, and the side counters are
// raised along with the cells. Both paths use size 8, so coordinates in the table run from 0 to 7.
CheckersLogic Build(const Case& c) {
    if (c.pieces.empty()) {
        return CheckersLogic(8, c.rules);
    }
    CheckersLogic logic = Empty(8, c.rules);
    for (const Piece& p : c.pieces) {
        logic.SetPieceAt(p.x, p.y, p.role);
        // The conditional yields one of the two counters itself, and the increment acts on it. The
        // side is compared, not the role, because KING_RED is a different value from R. For
        // {0,0,RK}, {3,3,B}, {7,7,B} redCount is raised once and blackCount twice.
        ++(draughts::SideOf(p.role) == R ? logic.redCount : logic.blackCount);
    }
    return logic;
}

// Built on the first call and then kept, so both table tests walk the same cases. An expected
// string reads from-to, then x and the captured cell, and a space joins the steps:
// "(2,2)-(4,4)x(3,3) (4,4)-(6,6)x(5,5)" is one sequence of two captures. RED men advance toward
// higher y and BLACK men toward lower y, which decides what counts as backward in the cases below.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"opening, RED",
         {},
         kDefault,
         R,
         {"(0,2)-(1,3)", "(2,2)-(3,3)", "(2,2)-(1,3)", "(4,2)-(5,3)", "(4,2)-(3,3)", "(6,2)-(7,3)",
          "(6,2)-(5,3)"}},
        {"opening, BLACK",
         {},
         kDefault,
         B,
         {"(1,5)-(2,4)", "(1,5)-(0,4)", "(3,5)-(4,4)", "(3,5)-(2,4)", "(5,5)-(6,4)", "(5,5)-(4,4)",
          "(7,5)-(6,4)"}},
        {"NONE has no moves", {}, kDefault, Role::NONE, {}},
        {"a king value is not a side", {}, kDefault, Role::KING_RED, {}},
        {"a side without pieces", {{3, 3, B}}, kDefault, R, {}},
        {"a blocked man", {{0, 6, R}, {1, 7, B}}, kDefault, R, {}},

        // A flying king captures at a distance and lands on any empty cell behind.
        {"flying king landings",
         {{0, 0, RK}, {3, 3, B}, {7, 7, B}},
         kDefault,
         R,
         {"(0,0)-(4,4)x(3,3)", "(0,0)-(5,5)x(3,3)", "(0,0)-(6,6)x(3,3)"}},
        {"flying king stopping behind the piece",
         {{0, 0, RK}, {3, 3, B}, {7, 7, B}},
         Rules([](RuleSet& r) { r.flyingKingStopAfterCapture = true; }),
         R,
         {"(0,0)-(4,4)x(3,3)"}},
        {"king without flying steps one cell",
         {{0, 0, RK}, {3, 3, B}, {7, 7, B}},
         Rules([](RuleSet& r) { r.flyingKing = false; }),
         R,
         {"(0,0)-(1,1)"}},
        {"the stop flag alone changes nothing for short kings",
         {{2, 2, RK}, {3, 3, B}},
         Rules([](RuleSet& r) {
             // A short king has a single landing cell, directly behind the captured piece, so
             // there is nothing left for the stop flag to cut: from (2,2) over (3,3) it lands on
             // (4,4) either way.
             r.flyingKing = false;
             r.flyingKingStopAfterCapture = true;
         }),
         R,
         {"(2,2)-(4,4)x(3,3)"}},
        {"flying king slides, nearest first, directions interleaved",
         {{2, 2, RK}, {4, 4, R}, {0, 4, B}},
         kDefault,
         R,
         {"(2,2)-(3,3)", "(2,2)-(1,3)", "(2,2)-(3,1)", "(2,2)-(1,1)", "(2,2)-(4,0)", "(2,2)-(0,0)",
          "(4,4)-(5,5)", "(4,4)-(3,5)"}},

        // Sequences: longest first, equal lengths in the order they were generated.
        {"longer capture first",
         {{2, 2, R}, {3, 3, B}, {1, 3, B}, {5, 5, B}},
         kDefault,
         R,
         {"(2,2)-(4,4)x(3,3) (4,4)-(6,6)x(5,5)", "(2,2)-(0,4)x(1,3)"}},
        {"maximal capture keeps the longest",
         {{2, 2, R}, {3, 3, B}, {1, 3, B}, {5, 5, B}},
         Rules([](RuleSet& r) { r.captureMandatoryMaxMen = true; }),
         R,
         {"(2,2)-(4,4)x(3,3) (4,4)-(6,6)x(5,5)"}},
        // The two families: English checkers lets any capture be chosen, International the most.
        {"American Standard: the single capture may be chosen",
         {{2, 2, R}, {3, 3, B}, {1, 3, B}, {5, 5, B}},
         draughts::kAmericanRules,
         R,
         {"(2,2)-(4,4)x(3,3) (4,4)-(6,6)x(5,5)", "(2,2)-(0,4)x(1,3)"}},
        {"International: only the capture of the most pieces",
         {{2, 2, R}, {3, 3, B}, {1, 3, B}, {5, 5, B}},
         draughts::kInternationalRules,
         R,
         {"(2,2)-(4,4)x(3,3) (4,4)-(6,6)x(5,5)"}},
        {"equal lengths keep their order around a longer one",
         {{3, 3, R}, {4, 4, B}, {2, 4, B}, {2, 6, B}, {4, 2, B}},
         kDefault,
         R,
         {"(3,3)-(1,5)x(2,4) (1,5)-(3,7)x(2,6)", "(3,3)-(5,5)x(4,4)", "(3,3)-(5,1)x(4,2)"}},
        {"men capture backward",
         {{3, 5, R}, {4, 6, B}, {6, 6, B}},
         kDefault,
         R,
         {"(3,5)-(5,7)x(4,6) (5,7)-(7,5)x(6,6)"}},
        {"men capture forward only",
         {{3, 5, R}, {4, 6, B}, {6, 6, B}},
         Rules([](RuleSet& r) { r.captureBackward = false; }),
         R,
         {"(3,5)-(5,7)x(4,6)"}},
        {"a BLACK man may not capture backward",
         {{3, 3, B}, {4, 4, R}, {2, 2, R}},
         Rules([](RuleSet& r) { r.captureBackward = false; }),
         B,
         {"(3,3)-(1,1)x(2,2)"}},
        {"kings capture backward whatever the flag",
         {{3, 3, RK}, {2, 2, B}},
         Rules([](RuleSet& r) {
             // The piece on (2,2) lies behind a RED piece on (3,3), so a man could not take it
             // under this flag. Flying is switched off to leave one landing cell; a flying king
             // could also land on (0,0).
             r.captureBackward = false;
             r.flyingKing = false;
         }),
         R,
         {"(3,3)-(1,1)x(2,2)"}},

        // Capture obligation and king priority.
        {"king priority: only the king's captures, then every quiet move",
         {{6, 0, RK}, {2, 2, R}, {5, 1, B}, {3, 3, B}},
         Rules([](RuleSet& r) { r.captureMandatory = false; }),
         R,
         {"(6,0)-(4,2)x(5,1) (4,2)-(2,4)x(3,3)", "(6,0)-(4,2)x(5,1) (4,2)-(1,5)x(3,3)",
          "(6,0)-(4,2)x(5,1) (4,2)-(0,6)x(3,3)", "(6,0)-(7,1)", "(2,2)-(1,3)"}},
        {"no king priority: the man's capture too",
         {{6, 0, RK}, {2, 2, R}, {5, 1, B}, {3, 3, B}},
         Rules([](RuleSet& r) {
             // Without the obligation, quiet moves are listed after the captures. Without the
             // priority, the man's capture (2,2)-(4,4)x(3,3) joins the king's three, which the
             // previous case leaves out on the same position.
             r.captureMandatory = false;
             r.kingCapturePriority = false;
         }),
         R,
         {"(6,0)-(4,2)x(5,1) (4,2)-(2,4)x(3,3)", "(6,0)-(4,2)x(5,1) (4,2)-(1,5)x(3,3)",
          "(6,0)-(4,2)x(5,1) (4,2)-(0,6)x(3,3)", "(2,2)-(4,4)x(3,3)", "(6,0)-(7,1)",
          "(2,2)-(1,3)"}},
        {"mandatory capture ignores king priority",
         {{6, 0, RK}, {2, 2, R}, {5, 1, B}, {3, 3, B}},
         kDefault,
         R,
         {"(6,0)-(4,2)x(5,1) (4,2)-(2,4)x(3,3)", "(6,0)-(4,2)x(5,1) (4,2)-(1,5)x(3,3)",
          "(6,0)-(4,2)x(5,1) (4,2)-(0,6)x(3,3)", "(2,2)-(4,4)x(3,3)"}},
        {"king priority lists the kings' first steps last to first",
         {{0, 0, RK}, {4, 0, RK}, {1, 1, B}, {5, 1, B}},
         Rules([](RuleSet& r) {
             // The obligation has to be off here, since the case above shows that mandatory
             // capture ignores the priority. Short kings give one capture each, so the reversal is
             // plain to see: the king on (4,0) comes before the one on (0,0), although it was
             // placed second.
             r.captureMandatory = false;
             r.flyingKing = false;
         }),
         R,
         {"(4,0)-(6,2)x(5,1)", "(0,0)-(2,2)x(1,1)", "(4,0)-(3,1)"}},
        {"king priority without a king capture keeps the men's",
         {{0, 0, RK}, {2, 2, R}, {3, 3, B}},
         Rules([](RuleSet& r) {
             // The short king on (0,0) has an empty neighbour on (1,1) and therefore nothing to
             // capture. The priority then has no king capture to prefer, and the man's capture
             // must not be dropped with it.
             r.captureMandatory = false;
             r.flyingKing = false;
         }),
         R,
         {"(2,2)-(4,4)x(3,3)", "(0,0)-(1,1)", "(2,2)-(1,3)"}},

        // Multi-captures.
        {"a short king around a square, both ways",
         {{2, 2, RK}, {3, 3, B}, {5, 3, B}, {5, 1, B}, {3, 1, B}},
         Rules([](RuleSet& r) { r.flyingKing = false; }),
         R,
         {"(2,2)-(4,4)x(3,3) (4,4)-(6,2)x(5,3) (6,2)-(4,0)x(5,1) (4,0)-(2,2)x(3,1)",
          "(2,2)-(4,0)x(3,1) (4,0)-(6,2)x(5,1) (6,2)-(4,4)x(5,3) (4,4)-(2,2)x(3,3)"}},
        {"a flying king goes on or turns, never straight back",
         {{2, 2, RK}, {4, 4, B}, {1, 1, B}},
         kDefault,
         R,
         {"(2,2)-(5,5)x(4,4)", "(2,2)-(6,6)x(4,4)", "(2,2)-(7,7)x(4,4)", "(2,2)-(0,0)x(1,1)"}},
        {"a flying king continuing along the diagonal and turning",
         {{0, 0, RK}, {2, 2, B}, {5, 5, B}, {4, 2, B}},
         kDefault,
         R,
         {"(0,0)-(3,3)x(2,2) (3,3)-(6,6)x(5,5)", "(0,0)-(3,3)x(2,2) (3,3)-(7,7)x(5,5)",
          "(0,0)-(3,3)x(2,2) (3,3)-(5,1)x(4,2)", "(0,0)-(3,3)x(2,2) (3,3)-(6,0)x(4,2)",
          "(0,0)-(4,4)x(2,2) (4,4)-(6,6)x(5,5)", "(0,0)-(4,4)x(2,2) (4,4)-(7,7)x(5,5)"}},
        {"a flying king never jumps two pieces in a row or its own",
         {{0, 0, RK}, {2, 2, B}, {3, 3, B}, {6, 0, RK}, {5, 1, R}},
         kDefault,
         R,
         {"(0,0)-(1,1)", "(6,0)-(7,1)", "(5,1)-(6,2)", "(5,1)-(4,2)"}},
        {"a man touching the last row captures on as a man",
         {{1, 5, R}, {2, 6, B}, {5, 5, B}},
         kDefault,
         R,
         {"(1,5)-(3,7)x(2,6)"}},
        {"a capture branching after the first step",
         {{0, 0, RK}, {1, 1, B}, {3, 3, B}, {1, 3, B}},
         Rules([](RuleSet& r) { r.flyingKing = false; }),
         R,
         {"(0,0)-(2,2)x(1,1) (2,2)-(4,4)x(3,3)", "(0,0)-(2,2)x(1,1) (2,2)-(0,4)x(1,3)"}},
    };
    return cases;
}

// Runs the whole table against a const instance. The trace adds the case name to a failure
// message, which otherwise would not tell which position it came from.
TEST(GetLegalMoves, ListsTheSequencesInOrder) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const CheckersLogic logic = Build(c);
        const auto moves = logic.GetLegalMoves(c.player);
        if (c.expected.empty()) {
            // The absence of moves is signalled by an optional without a value; a list that is
            // present but empty would fail here.
            EXPECT_FALSE(moves.has_value());
        } else {
            // Guards the comparison below. A failure here leaves the test at once, so the cases
            // after it are not run.
            ASSERT_TRUE(moves.has_value());
            // Whole vectors are compared, so a missing, extra or merely misplaced sequence fails
            // the case.
            EXPECT_EQ(Describe(moves), c.expected);
        }
    }
}

// The search may try captures out, but none of that may remain visible in the cells, the counters
// or the history once it returns. The table is reused because it covers quiet moves, long captures
// and positions without moves.
TEST(GetLegalMoves, LeavesTheInstanceUnchanged) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        CheckersLogic logic = Build(c);
        // Playing the empty sequence comes before the snapshot, so whatever it does belongs to the
        // baseline. It must not count as a move either, as histories is expected to be empty at
        // the end.
        logic.MakeMoveSeq({});
        const auto cells = logic.Board;
        const int red = logic.redCount;
        const int black = logic.blackCount;
        (void)logic.GetLegalMoves(c.player);
        EXPECT_EQ(logic.Board, cells);
        EXPECT_EQ(logic.redCount, red);
        EXPECT_EQ(logic.blackCount, black);
        EXPECT_TRUE(logic.histories->empty());
    }
}

// Compare works on the number of steps: the one-step list against the two-step list gives 1,
// meaning it goes later, and the reverse gives -1. The call operator is true just when its first
// argument goes earlier. It has to be false for equal arguments, as the standard sorting functions
// require of a comparison.
TEST(GetLegalMoves, MoveListCompareOrdersLongerFirst) {
    const CheckersLogic::MoveListCompare compare;
    const MoveSequence one{CheckersMove(0, 0, 1, 1, 2, 2)};
    const MoveSequence two{CheckersMove(0, 0, 1, 1, 2, 2), CheckersMove(2, 2, 3, 3, 4, 4)};
    EXPECT_EQ(compare.Compare(one, two), 1);
    EXPECT_EQ(compare.Compare(two, one), -1);
    EXPECT_EQ(compare.Compare(one, one), 0);
    EXPECT_TRUE(compare(two, one));
    EXPECT_FALSE(compare(one, one));
}

// Checks the single capture steps of one piece, before they are joined into sequences. The king on
// (2,2) finds three landings beyond (4,4) and one beyond (1,1); its other two diagonals are empty.
// The pieces on (5,1) and (6,2) serve the man's check at the end.
TEST(GetJumps, StepsOfOnePiece) {
    const CheckersLogic logic =
        WithPieces(8, {{2, 2, RK}, {4, 4, B}, {1, 1, B}, {5, 1, R}, {6, 2, B}});
    std::vector<CheckersMove> moves{CheckersMove(7, 7, 6, 6)};  // appended to, never cleared
    logic.GetJumps(R, 2, 2, moves, std::nullopt);
    std::vector<std::string> described;
    for (const auto& m : moves) {
        described.push_back(Describe(m));
    }
    EXPECT_EQ(described,
              (std::vector<std::string>{"(7,7)-(6,6)", "(2,2)-(5,5)x(4,4)", "(2,2)-(6,6)x(4,4)",
                                        "(2,2)-(7,7)x(4,4)", "(2,2)-(0,0)x(1,1)"}));

    // After arriving along (+1, +1) the direction (-1, -1) is not searched.
    moves.clear();
    // Of the four captures found above, (2,2)-(0,0)x(1,1) drops out and the three beyond (4,4)
    // remain. The previous step ends on (1,1) and not on (2,2), so what counts here is its
    // direction.
    logic.GetJumps(R, 2, 2, moves, CheckersMove(0, 0, 1, 1));
    EXPECT_EQ(moves.size(), 3u);

    // A piece of the other side, an empty cell: nothing.
    moves.clear();
    // Both calls append to the same list, so one check at the end covers them: the first names the
    // wrong side for the king's cell, the second an empty cell.
    logic.GetJumps(B, 2, 2, moves, std::nullopt);
    logic.GetJumps(R, 3, 3, moves, std::nullopt);
    EXPECT_TRUE(moves.empty());

    // A man: short captures only.
    logic.GetJumps(R, 5, 1, moves, std::nullopt);
    // The list was still empty before this call, so the single entry is the man's. The size is
    // asserted first because the next line reads moves[0].
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], CheckersMove(5, 1, 6, 2, 7, 3));
}

// Feeds the agent first steps directly, on the position of the "longer capture first" case, and
// then calls its recursive part alone.
TEST(GetJumpsSequenceAgent, ExpandsGivenFirstSteps) {
    const CheckersLogic logic = WithPieces(8, {{2, 2, R}, {3, 3, B}, {1, 3, B}, {5, 5, B}});
    const auto before = logic.Board;
    // The position passed in is the one before the first steps are played. The results follow the
    // order of the given steps, so the single capture stays ahead of the double one; the
    // longest-first order seen in GetLegalMoves is not applied here.
    const auto sequences = draughts::GetJumpsSequenceAgent::getAllJumpSequences(
        {CheckersMove(2, 2, 1, 3, 0, 4), CheckersMove(2, 2, 3, 3, 4, 4)}, logic);
    ASSERT_EQ(sequences.size(), 2u);
    EXPECT_EQ(Describe(sequences[0]), "(2,2)-(0,4)x(1,3)");
    EXPECT_EQ(Describe(sequences[1]), "(2,2)-(4,4)x(3,3) (4,4)-(6,6)x(5,5)");
    EXPECT_EQ(logic.Board, before);

    // The recursive step from a position where the first step has been played already.
    CheckersLogic after = logic.Clone();
    // Played on a clone, because the original position is needed again for the last check.
    after.MakeMove(CheckersMove(2, 2, 3, 3, 4, 4));
    // The empty sequence placed in the list beforehand shows that the recursion appends its
    // results and leaves earlier entries alone.
    std::vector<MoveSequence> list{MoveSequence{}};
    MoveSequence path{CheckersMove(2, 2, 3, 3, 4, 4)};
    draughts::GetJumpsSequenceAgent::getMoveSequenceRecursively(after, list, path, path.back());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].empty());
    EXPECT_EQ(Describe(list[1]), "(2,2)-(4,4)x(3,3) (4,4)-(6,6)x(5,5)");
    // The recursion lengthens the path while it searches and must take its steps back, so the
    // caller finds the one step it passed in.
    EXPECT_EQ(path.size(), 1u);

    // The captured cell (9,9) lies outside the 8x8 board, whose indexes end at 7, so the step is
    // refused with an exception.
    EXPECT_THROW((void)draughts::GetJumpsSequenceAgent::getAllJumpSequences(
                     {CheckersMove(2, 2, 9, 9, 4, 4)}, logic),
                 std::out_of_range);
}

}  // namespace
