// A captured piece stays on its square until the whole capture is over: no later step of the
// same capture passes over it or lands on it, and no piece is taken twice. Each case gives the
// whole legal list in order, which the bit-layout generator (behind GetLegalMoves), the grid
// generator and the counting without listing all give.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/BitboardLogic.h"
#include "rules/GetJumpsSequenceAgent.h"
#include "rules/MoveGenerator.h"
#include "rules/SquareNumbering.h"

namespace {

using namespace rulestest;
namespace bb = draughts::bitboard;

constexpr Role R = Role::RED;
constexpr Role B = Role::BLACK;
constexpr Role RK = Role::KING_RED;
constexpr Role BK = Role::KING_BLACK;

RuleSet With(bool flyingKing, bool stop, bool mostPieces) {
    RuleSet rules;
    rules.flyingKing = flyingKing;
    rules.flyingKingStopAfterCapture = stop;
    rules.captureMandatoryMaxMen = mostPieces;
    return rules;
}

const RuleSet kFlying = With(true, false, false);
const RuleSet kFlyingMost = With(true, false, true);
const RuleSet kFlyingStop = With(true, true, false);
const RuleSet kShort = With(false, false, false);

struct Case {
    const char* name;
    int size;
    std::vector<Piece> pieces;
    RuleSet rules;
    Role player;
    std::vector<std::string> expected;
};

// The pieces of `role` on squares of the standard numbering (unturned: RED plays White).
void AddNumbered(std::vector<Piece>& pieces, int size, std::vector<int> squares, Role role) {
    const draughts::SquareNumbering numbering(size, false);
    for (const int square : squares) {
        const Position cell = numbering.CellOf(square).value();
        pieces.push_back({cell.x, cell.y, role});
    }
}

// International, Black to play: White 11, 20, 29, 31, 38, 41, 50; Black 3, 7, 8, 9, 10, 18, 45,
// king 49. The king takes 38 on its way to 27; 49x47 (over 27 and 36) ends there, for 47-24 would
// cross 38 again.
std::vector<Piece> InternationalPosition() {
    std::vector<Piece> pieces;
    AddNumbered(pieces, 10, {11, 20, 29, 31, 38, 41, 50}, R);
    AddNumbered(pieces, 10, {3, 7, 8, 9, 10, 18, 45}, B);
    AddNumbered(pieces, 10, {49}, BK);
    return pieces;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"International: 49x47, not 49x15 crossing 38 again",
         10,
         InternationalPosition(),
         RuleSet{true, true, false, true, true, true},
         B,
         {"(6,0)-(2,4)x(4,2) (2,4)-(0,2)x(1,3) (0,2)-(2,0)x(1,1)"}},
        {"the same position without the most-pieces rule keeps its order",
         10,
         InternationalPosition(),
         kFlying,
         B,
         {"(6,0)-(2,4)x(4,2) (2,4)-(0,2)x(1,3) (0,2)-(2,0)x(1,1)",
          "(6,0)-(3,3)x(4,2) (3,3)-(0,0)x(1,1)", "(6,0)-(1,5)x(4,2)", "(6,0)-(0,6)x(4,2)",
          "(2,8)-(0,6)x(1,7)"}},
        // Round the loop the king would land on (4,4), where it took its first piece.
        {"a flying king may not land on a piece it took",
         8,
         {{5, 3, RK}, {4, 4, B}, {1, 5, B}, {1, 3, B}, {3, 3, BK}},
         kFlying,
         R,
         {"(5,3)-(2,6)x(4,4) (2,6)-(0,4)x(1,5) (0,4)-(2,2)x(1,3)",
          "(5,3)-(2,6)x(4,4) (2,6)-(0,4)x(1,5) (0,4)-(3,1)x(1,3)",
          "(5,3)-(2,6)x(4,4) (2,6)-(0,4)x(1,5) (0,4)-(4,0)x(1,3)",
          "(5,3)-(3,5)x(4,4) (3,5)-(0,2)x(1,3)", "(5,3)-(1,7)x(4,4)"}},
        {"so the most-pieces rule lets the three-piece routes through",
         8,
         {{5, 3, RK}, {4, 4, B}, {1, 5, B}, {1, 3, B}, {3, 3, BK}},
         kFlyingMost,
         R,
         {"(5,3)-(2,6)x(4,4) (2,6)-(0,4)x(1,5) (0,4)-(2,2)x(1,3)",
          "(5,3)-(2,6)x(4,4) (2,6)-(0,4)x(1,5) (0,4)-(3,1)x(1,3)",
          "(5,3)-(2,6)x(4,4) (2,6)-(0,4)x(1,5) (0,4)-(4,0)x(1,3)"}},
        // From (3,1) the last piece (4,2) may be taken onto (5,3) only: (6,4) and (7,5) lie on and
        // beyond the first piece taken.
        {"a flying king's landings end at a piece it took",
         8,
         {{7, 3, RK}, {6, 4, B}, {3, 5, BK}, {2, 2, BK}, {4, 2, B}},
         kFlying,
         R,
         {"(7,3)-(4,6)x(6,4) (4,6)-(1,3)x(3,5) (1,3)-(3,1)x(2,2) (3,1)-(5,3)x(4,2)",
          "(7,3)-(4,6)x(6,4) (4,6)-(2,4)x(3,5) (2,4)-(5,1)x(4,2)",
          "(7,3)-(4,6)x(6,4) (4,6)-(2,4)x(3,5) (2,4)-(6,0)x(4,2)",
          "(7,3)-(4,6)x(6,4) (4,6)-(1,3)x(3,5) (1,3)-(4,0)x(2,2)",
          "(7,3)-(5,5)x(6,4) (5,5)-(1,1)x(2,2)", "(7,3)-(5,5)x(6,4) (5,5)-(0,0)x(2,2)",
          "(7,3)-(4,6)x(6,4) (4,6)-(0,2)x(3,5)", "(7,3)-(3,7)x(6,4)"}},
        {"a king that stops behind the piece may not stop on a piece it took",
         8,
         {{0, 2, RK}, {1, 3, B}, {3, 5, B}, {5, 5, BK}, {4, 2, B}, {2, 2, B}},
         kFlyingStop,
         R,
         {"(0,2)-(2,4)x(1,3) (2,4)-(4,6)x(3,5) (4,6)-(6,4)x(5,5) (6,4)-(3,1)x(4,2)",
          "(0,2)-(2,4)x(1,3) (2,4)-(5,1)x(4,2)"}},
        {"6x6: a flying king round the board",
         6,
         {{3, 5, RK}, {2, 4, B}, {1, 1, B}, {3, 1, B}, {3, 3, B}},
         kFlying,
         R,
         {"(3,5)-(0,2)x(2,4) (0,2)-(2,0)x(1,1) (2,0)-(4,2)x(3,1)",
          "(3,5)-(0,2)x(2,4) (0,2)-(2,0)x(1,1) (2,0)-(5,3)x(3,1)",
          "(3,5)-(1,3)x(2,4) (1,3)-(4,0)x(3,1)"}},
        // Short pieces land two squares on, never on a square a piece was taken from, and a taken
        // piece cannot be jumped again: their loops stay as they were, and a square landed on
        // twice is no taken piece.
        {"short king: round a loop and on, through one square twice",
         8,
         {{0, 6, RK}, {1, 5, B}, {3, 5, B}, {5, 5, B}, {5, 3, B}, {3, 3, B}, {1, 3, B}},
         kShort,
         R,
         {"(0,6)-(2,4)x(1,5) (2,4)-(4,6)x(3,5) (4,6)-(6,4)x(5,5) (6,4)-(4,2)x(5,3) "
          "(4,2)-(2,4)x(3,3) "
          "(2,4)-(0,2)x(1,3)",
          "(0,6)-(2,4)x(1,5) (2,4)-(4,2)x(3,3) (4,2)-(6,4)x(5,3) (6,4)-(4,6)x(5,5) "
          "(4,6)-(2,4)x(3,5) "
          "(2,4)-(0,2)x(1,3)",
          "(0,6)-(2,4)x(1,5) (2,4)-(0,2)x(1,3)"}},
        {"men on 6x6 capture backward round a square to where they began",
         6,
         {{2, 0, R}, {3, 1, B}, {3, 3, B}, {1, 3, B}, {1, 1, B}},
         kFlying,
         R,
         {"(2,0)-(4,2)x(3,1) (4,2)-(2,4)x(3,3) (2,4)-(0,2)x(1,3) (0,2)-(2,0)x(1,1)",
          "(2,0)-(0,2)x(1,1) (0,2)-(2,4)x(1,3) (2,4)-(4,2)x(3,3) (4,2)-(2,0)x(3,1)"}},
    };
    return cases;
}

CheckersLogic Build(const Case& c) {
    CheckersLogic logic = Empty(c.size, c.rules);
    for (const Piece& p : c.pieces) {
        logic.SetPieceAt(p.x, p.y, p.role);
        ++(draughts::SideOf(p.role) == R ? logic.redCount : logic.blackCount);
    }
    return logic;
}

TEST(CaptureRoute, TakenPiecesStayUntilTheCaptureEnds) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const CheckersLogic logic = Build(c);
        const auto board = bb::BoardOf(logic);
        ASSERT_TRUE(board.has_value());
        EXPECT_EQ(Describe(logic.GetLegalMoves(c.player)), c.expected);
        EXPECT_EQ(Describe(draughts::movegen::GetLegalMoves(logic, c.player)), c.expected);
        bb::MoveStack stack;
        bb::WithSize(c.size, [&](auto n) {
            EXPECT_EQ(bb::CountMoves<decltype(n)::value>(*board, c.player == R, logic.rules, stack),
                      c.expected.size());
        });
    }
}

// The recursive step starts from a position whose first capture has been played with MakeMove,
// the piece already off the board: it still blocks the continuations.
TEST(CaptureRoute, TheRecursiveStepKeepsThePiecesOfItsPath) {
    const CheckersLogic logic = Build(Cases().front());
    const CheckersMove first(6, 0, 4, 2, 2, 4);  // 49x27, taking 38
    CheckersLogic after = logic.Clone();
    after.MakeMove(first);
    const auto cells = after.Board;
    std::vector<MoveSequence> list;
    MoveSequence path{first};
    draughts::GetJumpsSequenceAgent::getMoveSequenceRecursively(after, list, path, first);
    EXPECT_EQ(Describe(std::optional(list)),
              (std::vector<std::string>{"(6,0)-(2,4)x(4,2) (2,4)-(0,2)x(1,3) (0,2)-(2,0)x(1,1)"}));
    EXPECT_EQ(path.size(), 1u);
    EXPECT_EQ(after.Board, cells);

    EXPECT_EQ(Describe(std::optional(
                  draughts::GetJumpsSequenceAgent::getAllJumpSequences({first}, logic))),
              (std::vector<std::string>{"(6,0)-(2,4)x(4,2) (2,4)-(0,2)x(1,3) (0,2)-(2,0)x(1,1)"}));
}

}  // namespace
