#include "ai/MasterEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "ai/MasterSearch.h"
#include "ai/MinimaxAgents.h"
#include "ai/SequenceSearch.h"
#include "ai/TestPositions.h"
#include "rules/BitboardLogic.h"
#include "rules/RuleSetOfBits.h"

namespace draughts {
namespace {

using testing::Diagram;
using testing::RandomPlayedPositions;
using testing::RuleSetOfBits;

bool IsLegal(const CheckersLogic& logic, Role side, const MoveSequence& sequence) {
    const auto moves = logic.GetLegalMoves(side);
    return moves && std::find(moves->begin(), moves->end(), sequence) != moves->end();
}

MasterLimits FixedDepth(int depth) {
    MasterLimits limits;
    limits.thinkMs = 0;
    limits.maxDepth = depth;
    return limits;
}

// The invariant: whatever the size, the flags and the position (men and kings, captures on
// offer or not), the engine plays one of the sequences the game lists.
TEST(MasterEngine, PlaysALegalSequenceOnRandomPositionsOfEverySizeAndFlagSet) {
    MasterEngine engine(1u << 20);
    int searched = 0;
    for (int size : {6, 8, 10}) {
        for (int bits = 0; bits < 64; ++bits) {
            const RuleSet rules = RuleSetOfBits(bits);
            const auto positions = RandomPlayedPositions(
                size, rules, 3, 8 * size, static_cast<std::uint32_t>(size * 64 + bits));
            for (const auto& position : positions) {
                const MasterResult result =
                    engine.Search(position.logic, position.sideToMove, FixedDepth(3));
                ASSERT_TRUE(IsLegal(position.logic, position.sideToMove, result.sequence))
                    << "size " << size << " flags " << bits;
                ++searched;
            }
        }
    }
    EXPECT_EQ(searched, 3 * 64 * 3);
}

// The quiescence search scores a position without listing its moves when it has no capture; the
// quick test must agree with the list on every position.
TEST(MasterEngine, TheQuickCaptureTestAgreesWithTheListedSequences) {
    int captures = 0;
    for (int size : {6, 8, 10}) {
        for (int bits = 0; bits < 64; ++bits) {
            const RuleSet rules = RuleSetOfBits(bits);
            for (const auto& position : RandomPlayedPositions(size, rules, 12, 12 * size,
                                                              static_cast<std::uint32_t>(bits))) {
                const auto board = bitboard::BoardOf(position.logic);
                ASSERT_TRUE(board);
                for (const Role side : {Role::RED, Role::BLACK}) {
                    const auto moves = position.logic.GetLegalMoves(side);
                    const bool listed = moves && moves->front().front().IsJump();
                    bool quick = false;
                    bitboard::WithSize(size, [&](auto n) {
                        quick = master::HasCapture<decltype(n)::value>(*board, side == Role::RED,
                                                                       rules);
                    });
                    ASSERT_EQ(quick, listed) << "size " << size << " flags " << bits;
                    captures += listed ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(captures, 500);
}

TEST(MasterEngine, ASingleLegalMoveIsPlayedAtOnceAndNoMoveGivesNone) {
    // RED's man must take the BLACK man: the only sequence.
    const CheckersLogic forced = Diagram({"........", "........", "........", "........",
                                          "...b....", "..r.....", "........", "........"});
    MasterEngine engine;
    const MasterResult result = engine.Search(forced, Role::RED, MasterLimits{});
    EXPECT_TRUE(IsLegal(forced, Role::RED, result.sequence));
    EXPECT_EQ(result.depth, 0);
    EXPECT_EQ(result.nodes, 0u);

    EXPECT_TRUE(engine.Search(forced, Role::NONE, MasterLimits{}).sequence.empty());
    const CheckersLogic empty = Diagram({"........", "........", "........", "........", "........",
                                         "........", "........", ".r......"});
    EXPECT_TRUE(engine.Search(empty, Role::BLACK, MasterLimits{}).sequence.empty());
}

TEST(MasterEngine, FindsTheShotAndTheFreePiece) {
    struct Case {
        std::string name;
        CheckersLogic logic;
        Role side;
        MoveSequence expected;
    };
    RuleSet optional;
    optional.captureMandatory = false;
    std::vector<Case> cases;
    // Capturing is optional: taking the man is right.
    cases.push_back({"free man",
                     Diagram({"........", "........", "........", "........", "...b....",
                              "..r.....", "........", "........"},
                             optional),
                     Role::RED,
                     {CheckersMove(2, 2, 3, 3, 4, 4)}});
    // Both captures optional: the king is worth more than the man.
    cases.push_back({"king before man",
                     Diagram({"........", "........", "........", "........", ".B.b....",
                              "..r.....", "........", "........"},
                             optional),
                     Role::RED,
                     {CheckersMove(2, 2, 1, 3, 0, 4)}});
    for (auto& c : cases) {
        MasterEngine engine;
        const MasterResult result = engine.Search(c.logic, c.side, FixedDepth(6));
        EXPECT_EQ(result.sequence, c.expected) << c.name;
    }
}

TEST(MasterEngine, LoneKingAgainstLoneKingIsADraw) {
    for (bool flying : {false, true}) {
        RuleSet rules;
        rules.flyingKing = flying;
        const CheckersLogic logic = Diagram({"........", "........", ".B......", "........",
                                             "........", "........", "........", "..R....."},
                                            rules);
        MasterEngine engine;
        const MasterResult result = engine.Search(logic, Role::RED, FixedDepth(8));
        EXPECT_TRUE(IsLegal(logic, Role::RED, result.sequence));
        EXPECT_EQ(result.score, 0) << "flying " << flying;
    }
}

TEST(MasterEngine, AFixedDepthGivesTheSameAnswerEveryTime) {
    const auto positions = RandomPlayedPositions(10, testing::RuleVariety()[1], 4, 40, 99);
    for (const auto& position : positions) {
        MasterEngine first;
        MasterEngine second;
        const MasterResult a = first.Search(position.logic, position.sideToMove, FixedDepth(6));
        const MasterResult b = second.Search(position.logic, position.sideToMove, FixedDepth(6));
        EXPECT_EQ(a.sequence, b.sequence);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.nodes, b.nodes);
        EXPECT_EQ(a.depth, 6);
    }
}

TEST(MasterEngine, AStopSetBeforehandReturnsALegalMoveAtOnce) {
    const CheckersLogic opening(10, testing::RuleVariety()[1]);
    std::atomic<bool> stop{true};
    MasterLimits limits;
    limits.thinkMs = 0;
    limits.maxDepth = 64;
    limits.stop = &stop;
    MasterEngine engine;
    const MasterResult result = engine.Search(opening, Role::RED, limits);
    EXPECT_TRUE(IsLegal(opening, Role::RED, result.sequence));
    EXPECT_EQ(result.depth, 0);
    EXPECT_LE(result.nodes, 1u);
}

// A piece on a cell the bit layout has no bit for: EXPERT's search answers, and the depth limit
// the four strengths share is left as it was.
TEST(MasterEngine, PositionsOutsideTheBitLayoutGetExpertsChoice) {
    CheckersLogic logic = Diagram({"........", "....b...", "........", "........", ".b......",
                                   "r.r.....", "........", "........"});
    logic.SetPieceAt(7, 0, Role::BLACK);  // x + y odd: not a playable cell
    ++logic.blackCount;
    MinimaxAgents::searchDepth.store(2);
    MasterEngine engine;
    const MasterResult result = engine.Search(logic, Role::RED, MasterLimits{});
    ASSERT_TRUE(IsLegal(logic, Role::RED, result.sequence));
    EXPECT_EQ(MinimaxAgents::searchDepth.load(), 2);
    CheckersLogic clone = logic.Clone();
    EXPECT_EQ(result.sequence,
              SequenceSearch(HeuristicCalculation{}).Run(clone, Role::RED, 4).sequence);
}

// A draw by repetition is a draw, and the game's history says which positions have been: RED's
// lone king against a king and two men goes back to where it stood two moves ago and saves the
// game; the same position without that history is lost.
TEST(MasterEngine, TheGamesHistoryCountsForRepetition) {
    RuleSet rules;
    rules.flyingKing = false;
    const std::vector<std::string_view> rows = {".B.b.b..", "........", "........", "........",
                                                "........", "........", "........", "....R..."};
    CheckersLogic played = Diagram(rows, rules);
    played.MakeMoveSeq({CheckersMove(4, 0, 3, 1)});
    played.MakeMoveSeq({CheckersMove(1, 7, 0, 6)});
    played.MakeMoveSeq({CheckersMove(3, 1, 4, 0)});
    played.MakeMoveSeq({CheckersMove(0, 6, 1, 7)});
    const MasterResult repeated = MasterEngine().Search(played, Role::RED, FixedDepth(4));
    EXPECT_EQ(repeated.sequence, MoveSequence{CheckersMove(4, 0, 3, 1)});
    EXPECT_EQ(repeated.score, 0);

    const CheckersLogic fresh = Diagram(rows, rules);
    const MasterResult lost = MasterEngine().Search(fresh, Role::RED, FixedDepth(4));
    EXPECT_TRUE(IsLegal(fresh, Role::RED, lost.sequence));
    EXPECT_LT(lost.score, -100);
}

}  // namespace
}  // namespace draughts
