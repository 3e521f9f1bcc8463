/*
 * Pins the evaluation's weights and its exact scores on small diagrams and on the openings. The
 * expected values show the rule: RED's material minus BLACK's, divided by the piece count of the
 * side to move, with a fixed score of 100000 against a mover that has no move or no pieces.
 */
#include "ai/HeuristicCalculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPositions.h"

namespace draughts {
namespace {

using testing::Diagram;
using Role = CheckersLogic::Role;

// Both expectations are for the same diagram and are seen from RED's side: a positive score
// favours RED whoever moves.
struct EvaluationCase {
    std::string name;
    std::vector<std::string_view> rows;
    float redToMove;
    float blackToMove;
};

// The scores expected in the next test follow from the first three weights alone, so a change to
// one of the other five shows up here.
TEST(HeuristicCalculation, ConstantsKeepTheirPublishedValues) {
    const HeuristicCalculation heuristic;
    EXPECT_EQ(heuristic.POINT_WON, 100000);
    EXPECT_EQ(heuristic.POINT_KING, 2000);
    EXPECT_EQ(heuristic.POINT_NORMAL, 1000);
    EXPECT_EQ(heuristic.POINT_CENTRAL_PIECE, 100);
    EXPECT_EQ(heuristic.POINT_END_PIECE, 50);
    EXPECT_EQ(heuristic.POINT_DEFENCE, 50);
    EXPECT_EQ(heuristic.POINT_ATTACK_NORMAL, 30);
    EXPECT_EQ(heuristic.POINT_ATTACK_KING, 60);
}

// RED's king and three men make 5000 against 4000; the lead of 1000 over four pieces is 250 for
// either mover. Five men against three lead by 2000, which gives 400 over RED's five and about
// 666.67 over BLACK's three. A side that is blocked or empty but not on move brings no fixed
// score: BLACK without pieces is worth 1000 with RED to move.
TEST(HeuristicCalculation, ScoresMaterialOverTheMoversCountAndOnlyTheMoversLoss) {
    // Exact float equality on purpose: these are the values the search compares.
    const std::vector<EvaluationCase> cases = {
        {"king and three men against four men",
         {".b.b.b.b", "........", "........", "........", "...R....", "........", "........",
          "r.r.r..."},
         250.0f,
         250.0f},
        {"five men against three",
         {".b.b.b..", "........", "........", "........", "........", "........", ".r......",
          "r.r.r.r."},
         400.0f,
         2000.0f / 3.0f},
        {"RED blocked in the corner",
         {"........", "........", "........", "........", "........", "..b.....", ".b......",
          "r......."},
         -100000.0f,
         -500.0f},
        {"BLACK blocked in the corner",
         {".......b", "......r.", ".....r..", "........", "........", "........", "........",
          "........"},
         500.0f,
         100000.0f},
        {"BLACK without pieces",
         {"........", "........", "........", "........", "........", "........", "........",
          "r......."},
         1000.0f,
         100000.0f},
        {"RED without pieces",
         {".b.b.b..", "........", "........", "........", "........", "........", "........",
          "........"},
         -100000.0f,
         -1000.0f},
    };
    const HeuristicCalculation heuristic;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckersLogic logic = Diagram(c.rows);
        EXPECT_EQ(heuristic.evaluateBoard(logic, Role::RED), c.redToMove);
        EXPECT_EQ(heuristic.evaluateBoard(logic, Role::BLACK), c.blackToMove);
        EXPECT_EQ(heuristic.evaluateBoard(logic, Role::NONE), 0.0f);
    }
    // Neighbouring floats are about 0.00006 apart at this size, so the quotient and the short
    // decimal round to the same value.
    EXPECT_EQ(2000.0f / 3.0f, 666.6667f);
}

// Equal material makes the difference zero, whatever the number of pieces it is divided by.
TEST(HeuristicCalculation, OpeningIsEvenOnEveryBoardSize) {
    const HeuristicCalculation heuristic;
    for (int size : {6, 8, 10}) {
        const CheckersLogic logic(size, RuleSet{});
        EXPECT_EQ(heuristic.evaluateBoard(logic, Role::RED), 0.0f) << size;
        EXPECT_EQ(heuristic.evaluateBoard(logic, Role::BLACK), 0.0f) << size;
    }
}

}  // namespace
}  // namespace draughts
