// Leaf counts from the opening against the published perft tables of two classic variants whose
// rules our flags reproduce.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/CheckersLogic.h"
#include "rules/Perft.h"
#include "rules/RuleFamilies.h"

namespace {

using draughts::CheckersLogic;
using draughts::MoveSequence;
using draughts::Role;
using draughts::RuleSet;
using rulestest::WithPieces;

// Men capture forward only, kings step one cell, capture is compulsory but any capture may be
// chosen: English draughts on 8 x 8.
constexpr RuleSet kEnglish{false, false, false, true, true, false};
// Men capture backward, flying kings, the capture taking the most pieces is compulsory:
// international draughts on 10 x 10.
constexpr RuleSet kInternational{true, true, false, true, true, true};

// Unoptimised builds (the sanitizer job) stop a few plies earlier: the deep counts take minutes
// there and check nothing the optimised build does not.
#ifdef NDEBUG
constexpr int kShallower = 0;
#else
constexpr int kShallower = 2;
#endif

// English draughts perft from the opening, as published by checkers programmers and widely
// quoted (written down here from those published tables; nothing is fetched): 7, 49, 302, 1469,
// 7361, 36768, 179740, 845931, 3963680, 18391564, 85242128. The side that opens does not matter by
// symmetry. The first king can appear at ply 7; kings here step and capture exactly as English
// kings do, so the figures agree past that depth too (depth 10 gives 18391564 as well). The test
// stops at 9 to keep the run short.
TEST(Perft, EnglishDraughtsOnEightByEight) {
    // The American Standard family of the settings is this game, and International the other.
    EXPECT_EQ(draughts::kAmericanRules, kEnglish);
    EXPECT_EQ(draughts::kInternationalRules, kInternational);
    const std::uint64_t expected[] = {7, 49, 302, 1469, 7361, 36768, 179740, 845931, 3963680};
    CheckersLogic logic(8, kEnglish);
    for (int depth = 1; depth <= 9 - kShallower; ++depth) {
        EXPECT_EQ(draughts::Perft(logic, Role::RED, depth), expected[depth - 1]) << depth;
    }
    EXPECT_TRUE(logic.histories->empty());
    EXPECT_EQ(logic.Board, CheckersLogic(8, kEnglish).Board);
}

// International draughts perft from the opening, as published by international draughts
// programmers (written down from those tables): 9, 81, 658, 4265, 27117, 167140, 1049442, 6483961,
// 41022423. No king can appear in the first 7 plies.
TEST(Perft, InternationalDraughtsOnTenByTen) {
    const std::uint64_t expected[] = {9, 81, 658, 4265, 27117, 167140, 1049442};
    CheckersLogic logic(10, kInternational);
    for (int depth = 1; depth <= 7 - kShallower; ++depth) {
        EXPECT_EQ(draughts::Perft(logic, Role::RED, depth), expected[depth - 1]) << depth;
    }
}

// Leaves at `depth`, counting once the sequences that take the same pieces from the same cell to
// the same cell by different routes.
std::uint64_t DistinctPerft(CheckersLogic& logic, Role player, int depth) {
    const auto moves = logic.GetLegalMoves(player);
    if (!moves) {
        return 0;
    }
    if (depth == 1) {
        std::set<std::vector<int>> distinct;
        for (const MoveSequence& s : *moves) {
            std::vector<int> key{s.front().from.x, s.front().from.y, s.back().to.x, s.back().to.y};
            std::vector<int> taken;
            for (const auto& step : s) {
                taken.push_back(step.killedPieces.x * 100 + step.killedPieces.y);
            }
            std::sort(taken.begin(), taken.end());
            key.insert(key.end(), taken.begin(), taken.end());
            distinct.insert(key);
        }
        return distinct.size();
    }
    std::uint64_t leaves = 0;
    for (const MoveSequence& s : *moves) {
        logic.MakeMoveSeq(s);
        leaves += DistinctPerft(logic, draughts::Opponent(player), depth - 1);
        logic.Undo(1);
    }
    return leaves;
}

// Leaves at `depth` through the public operations alone.
std::uint64_t PlayedPerft(CheckersLogic& logic, Role player, int depth) {
    const auto moves = logic.GetLegalMoves(player);
    if (!moves) {
        return 0;
    }
    if (depth == 1) {
        return moves->size();
    }
    std::uint64_t leaves = 0;
    for (const MoveSequence& s : *moves) {
        logic.MakeMoveSeq(s);
        leaves += PlayedPerft(logic, draughts::Opponent(player), depth - 1);
        logic.Undo(1);
    }
    return leaves;
}

// At depth 8 the position list has ten leaves where a man can take the same pieces by two routes
// to the same cell. Our list offers both routes (a player taps a path, and both are legal paths);
// the published tables count such captures once. Counted that way the figures agree.
TEST(Perft, InternationalDepthEightCountsEachRouteOfACapture) {
    if (kShallower > 0) {
        GTEST_SKIP() << "runs in the optimised build";
    }
    CheckersLogic logic(10, kInternational);
    EXPECT_EQ(draughts::Perft(logic, Role::RED, 8), 6483961u + 10u);
    EXPECT_EQ(DistinctPerft(logic, Role::RED, 8), 6483961u);
}

// Both countings to the deepest published depths: English to 10, International to 9, where our
// count has 191 leaves more than the table's 41022423 because it counts each route of a capture.
TEST(Perft, BothCountingsToTheDeepestTables) {
    struct Table {
        int size;
        RuleSet rules;
        std::vector<std::uint64_t> leaves;
    };
    const Table tables[] = {
        {8, kEnglish, {7, 49, 302, 1469, 7361, 36768, 179740, 845931, 3963680, 18391564}},
        {10,
         kInternational,
         {9, 81, 658, 4265, 27117, 167140, 1049442, 6483961 + 10, 41022423 + 191}},
    };
    for (const Table& table : tables) {
        CheckersLogic logic(table.size, table.rules);
        const auto deepest = static_cast<int>(table.leaves.size()) - kShallower;
        for (int depth = 1; depth <= deepest; ++depth) {
            SCOPED_TRACE(std::to_string(table.size) + "x" + std::to_string(table.size) +
                         ", depth " + std::to_string(depth));
            const std::uint64_t expected = table.leaves[static_cast<std::size_t>(depth - 1)];
            EXPECT_EQ(draughts::Perft(logic, Role::RED, depth, draughts::PerftCounting::Bulk),
                      expected);
            if (depth == deepest || depth <= 4) {
                EXPECT_EQ(draughts::Perft(logic, Role::RED, depth), expected);
            }
        }
    }
}

// Positions that are not openings: kings, loops of captures with several routes, optional
// captures with king priority. Bulk counting gives what listing gives, which is what the public
// operations give when played one by one.
TEST(Perft, BulkCountingAgreesWithListingAwayFromTheOpening) {
    RuleSet optional;
    optional.captureMandatory = false;
    RuleSet stop;
    stop.flyingKingStopAfterCapture = true;
    const std::vector<std::pair<CheckersLogic, Role>> positions = {
        {WithPieces(8,
                    {{2, 2, Role::KING_RED},
                     {3, 3, Role::BLACK},
                     {5, 3, Role::BLACK},
                     {5, 1, Role::BLACK},
                     {3, 1, Role::BLACK},
                     {7, 7, Role::KING_BLACK}},
                    kEnglish),
         Role::RED},
        {WithPieces(10,
                    {{0, 0, Role::KING_RED},
                     {3, 3, Role::BLACK},
                     {5, 7, Role::BLACK},
                     {6, 2, Role::RED},
                     {1, 7, Role::KING_BLACK},
                     {8, 8, Role::BLACK}},
                    optional),
         Role::BLACK},
        {WithPieces(10,
                    {{4, 4, Role::KING_RED},
                     {5, 5, Role::BLACK},
                     {3, 5, Role::BLACK},
                     {2, 8, Role::BLACK},
                     {7, 3, Role::KING_BLACK},
                     {0, 2, Role::RED}},
                    stop),
         Role::RED},
    };
    for (const auto& [position, player] : positions) {
        CheckersLogic logic = position.Clone();
        for (int depth = 1; depth <= 4; ++depth) {
            SCOPED_TRACE(depth);
            const std::uint64_t listed = draughts::Perft(logic, player, depth);
            EXPECT_EQ(draughts::Perft(logic, player, depth, draughts::PerftCounting::Bulk), listed);
            EXPECT_EQ(PlayedPerft(logic, player, depth), listed);
        }
    }
}

TEST(Perft, DepthZeroAndBlockedPositions) {
    CheckersLogic logic(8, RuleSet{});
    EXPECT_EQ(draughts::Perft(logic, Role::RED, 0), 1u);
    EXPECT_EQ(draughts::Perft(logic, Role::NONE, 3), 0u);
    // 6 x 6: the three men of row 1 have five steps between them.
    CheckersLogic small(6, RuleSet{});
    EXPECT_EQ(draughts::Perft(small, Role::RED, 1), 5u);
}

}  // namespace
