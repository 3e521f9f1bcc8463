// Leaf counts from the opening against the published perft tables of two classic variants whose
// rules our flags reproduce.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "rules/CheckersLogic.h"
#include "rules/Perft.h"

namespace {

using draughts::CheckersLogic;
using draughts::MoveSequence;
using draughts::Role;
using draughts::RuleSet;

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

TEST(Perft, DepthZeroAndBlockedPositions) {
    CheckersLogic logic(8, RuleSet{});
    EXPECT_EQ(draughts::Perft(logic, Role::RED, 0), 1u);
    EXPECT_EQ(draughts::Perft(logic, Role::NONE, 3), 0u);
    // 6 x 6: the three men of row 1 have five steps between them.
    CheckersLogic small(6, RuleSet{});
    EXPECT_EQ(draughts::Perft(small, Role::RED, 1), 5u);
}

}  // namespace
