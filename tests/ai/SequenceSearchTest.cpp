// SequenceSearch stands in for alphaBeta in StartAiMakeMove: over many positions, every rule set,
// both sides and every depth the levels use, it must choose the very sequence alphaBeta chooses
// from the full root window and return the same score.
#include "ai/SequenceSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "TestPositions.h"
#include "ai/MinimaxAgents.h"

namespace draughts {
namespace {

using testing::Diagram;

// Random positions with many kings, where equal scores are everywhere and cut-offs matter most.
std::vector<testing::PlayedPosition> KingHeavyPositions(int size, const RuleSet& rules, int count,
                                                        std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<testing::PlayedPosition> positions;
    while (static_cast<int>(positions.size()) < count) {
        // Rows left empty: a board without pieces.
        CheckersLogic logic =
            Diagram(std::vector<std::string_view>(static_cast<std::size_t>(size)), rules);
        const auto pieces = static_cast<int>(2 + generator() % static_cast<std::uint32_t>(size));
        for (int placed = 0; placed < 2 * pieces;) {
            const auto x = static_cast<int>(generator() % static_cast<std::uint32_t>(size));
            const auto y = static_cast<int>(generator() % static_cast<std::uint32_t>(size));
            if ((x + y) % 2 != 0 || logic.PieceAt(x, y) != Role::NONE) {
                continue;
            }
            const bool red = placed % 2 == 0;
            const bool king = generator() % 3 != 0 || y == (red ? size - 1 : 0);
            logic.SetPieceAt(x, y,
                             red ? (king ? Role::KING_RED : Role::RED)
                                 : (king ? Role::KING_BLACK : Role::BLACK));
            ++(red ? logic.redCount : logic.blackCount);
            ++placed;
        }
        const Role side = generator() % 2 == 0 ? Role::RED : Role::BLACK;
        if (logic.CheckEndGameGetWinner(side) == Role::NONE) {
            positions.push_back({std::move(logic), side});
        }
    }
    return positions;
}

void ExpectSameAsAlphaBeta(const testing::PlayedPosition& played, int depth,
                           const std::string& where) {
    SCOPED_TRACE(where + ", depth " + std::to_string(depth));
    const Role side = played.sideToMove;
    MinimaxAgents agent(side, Opponent(side), 0);
    MinimaxAgents::searchDepth.store(depth);
    CheckersLogic forAlphaBeta = played.logic.Clone();
    MoveSequence expected;
    const float expectedScore =
        agent.alphaBeta(forAlphaBeta, side, 0, -2147483648.0f, 2147483648.0f, expected);

    CheckersLogic forSearch = played.logic.Clone();
    SequenceSearch search(agent.heuristic);
    const SequenceSearch::Result result = search.Run(forSearch, side, depth);
    EXPECT_EQ(result.sequence, expected);
    EXPECT_EQ(result.score, expectedScore);
    EXPECT_EQ(forSearch.histories->size(), 0u);
    EXPECT_EQ(forSearch.redCount, played.logic.redCount);
    EXPECT_EQ(forSearch.blackCount, played.logic.blackCount);
}

TEST(SequenceSearch, ChoosesWhatAlphaBetaChoosesInPlayedPositions) {
    const auto ruleSets = testing::RuleVariety();
    for (std::size_t r = 0; r < ruleSets.size(); ++r) {
        for (int size : {6, 8, 10}) {
            const int count = size == 10 ? 4 : 10;
            const auto positions = testing::RandomPlayedPositions(
                size, ruleSets[r], count, 8 * size, static_cast<std::uint32_t>(100 + r));
            for (std::size_t i = 0; i < positions.size(); ++i) {
                const std::string where = "rules " + std::to_string(r) + ", " +
                                          std::to_string(size) + "x" + std::to_string(size) +
                                          ", position " + std::to_string(i);
                for (int depth = 1; depth <= (size == 10 ? 3 : 4); ++depth) {
                    ExpectSameAsAlphaBeta(positions[i], depth, where);
                }
            }
        }
    }
}

TEST(SequenceSearch, ChoosesWhatAlphaBetaChoosesAmongManyKings) {
    const auto ruleSets = testing::RuleVariety();
    for (std::size_t r = 0; r < ruleSets.size(); ++r) {
        for (int size : {6, 8, 10}) {
            const auto positions = KingHeavyPositions(size, ruleSets[r], size == 10 ? 3 : 12,
                                                      static_cast<std::uint32_t>(7 + r));
            for (std::size_t i = 0; i < positions.size(); ++i) {
                const std::string where = "rules " + std::to_string(r) + ", " +
                                          std::to_string(size) + "x" + std::to_string(size) +
                                          ", king position " + std::to_string(i);
                for (int depth = 1; depth <= (size == 6 ? 4 : size == 8 ? 3 : 2); ++depth) {
                    ExpectSameAsAlphaBeta(positions[i], depth, where);
                }
            }
        }
    }
}

// Two plies are cheap for alphaBeta too, so many more positions: every node one ply from the
// leaves, where the search settles what it can without generating moves.
TEST(SequenceSearch, ChoosesWhatAlphaBetaChoosesTwoPliesDeep) {
    const auto ruleSets = testing::RuleVariety();
    for (std::size_t r = 0; r < ruleSets.size(); ++r) {
        for (int size : {6, 8, 10}) {
            const auto positions =
                KingHeavyPositions(size, ruleSets[r], 40, static_cast<std::uint32_t>(300 + r));
            for (std::size_t i = 0; i < positions.size(); ++i) {
                ExpectSameAsAlphaBeta(positions[i], 2,
                                      "rules " + std::to_string(r) + ", " + std::to_string(size) +
                                          "x" + std::to_string(size) + ", king position " +
                                          std::to_string(i));
            }
        }
    }
}

// One ply from the leaves BLACK must capture, and every capture helps RED: the value of a quiet
// reply is no bound there, the capture has to be searched.
TEST(SequenceSearch, AForcedCaptureOnePlyFromTheLeavesIsSearched) {
    RuleSet rules;
    rules.flyingKing = false;
    const testing::PlayedPosition played{Diagram({".b...R",  //
                                                  "......",  //
                                                  ".R.b.R",  //
                                                  "..r.r.",  //
                                                  "...R.b",  //
                                                  "......"},
                                                 rules),
                                         Role::RED};
    ExpectSameAsAlphaBeta(played, 2, "forced capture");
    CheckersLogic logic = played.logic.Clone();
    const auto result = SequenceSearch(HeuristicCalculation{}).Run(logic, Role::RED, 2);
    ASSERT_FALSE(result.sequence.empty());
    EXPECT_EQ(result.sequence.front().from, Position(4, 2));
    EXPECT_EQ(result.sequence.back().to, Position(2, 4));
}

// Positions the bit layout of the rules engine does not hold (a board of 7, pieces on both
// colours of cell) are searched on the CheckersLogic itself, with the same answers.
TEST(SequenceSearch, ChoosesWhatAlphaBetaChoosesOffTheBitLayout) {
    const auto ruleSets = testing::RuleVariety();
    for (std::size_t r = 0; r < ruleSets.size(); ++r) {
        const std::string rules = "rules " + std::to_string(r);
        for (const auto& played : testing::RandomPlayedPositions(
                 7, ruleSets[r], 6, 40, static_cast<std::uint32_t>(500 + r))) {
            ExpectSameAsAlphaBeta(played, 3, rules + ", 7x7");
        }
        for (auto played :
             KingHeavyPositions(8, ruleSets[r], 6, static_cast<std::uint32_t>(600 + r))) {
            // A king on a cell of the other colour, which no game puts there.
            if (played.logic.PieceAt(0, 7) == Role::NONE) {
                played.logic.SetPieceAt(0, 7, Role::KING_BLACK);
                ++played.logic.blackCount;
            }
            ExpectSameAsAlphaBeta(played, 3, rules + ", both colours");
        }
    }
}

TEST(SequenceSearch, ARootThatIsALeafGivesItsScoreAndNoSequence) {
    const CheckersLogic opening(8, RuleSet{});
    SequenceSearch search(HeuristicCalculation{});
    CheckersLogic logic = opening.Clone();
    const auto result = search.Run(logic, Role::RED, 0);
    EXPECT_TRUE(result.sequence.empty());
    EXPECT_EQ(result.score, 0.0f);
}

}  // namespace
}  // namespace draughts
