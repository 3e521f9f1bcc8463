// The bit-layout generator against the grid generator it stands in for: over many random
// positions on every size and under all 64 flag combinations, the same sequences in the same
// order, the same count without listing, the same end-of-game answer and the same position after
// each sequence.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/BitboardLogic.h"
#include "rules/MoveGenerator.h"
#include "rules/RuleSetOfBits.h"

namespace {

using namespace rulestest;
using draughts::testing::RuleSetOfBits;
namespace bb = draughts::bitboard;

// Random pieces on the playable cells: a density from sparse to crowded and a share of kings
// from none to nearly all, men anywhere (also on their crowning rows, which generation does not
// question).
CheckersLogic RandomPosition(int size, const RuleSet& rules, std::mt19937& random) {
    CheckersLogic logic = Empty(size, rules);
    const int density = static_cast<int>(random() % 60) + 5;  // percent of the playable cells
    const int kings = static_cast<int>(random() % 101);       // percent of the pieces
    for (int y = 0; y < size; ++y) {
        for (int x = y % 2; x < size; x += 2) {
            if (static_cast<int>(random() % 100) >= density) {
                continue;
            }
            const bool red = random() % 2 == 0;
            const bool king = static_cast<int>(random() % 100) < kings;
            logic.SetPieceAt(x, y,
                             red ? (king ? Role::KING_RED : Role::RED)
                                 : (king ? Role::KING_BLACK : Role::BLACK));
            ++(red ? logic.redCount : logic.blackCount);
        }
    }
    return logic;
}

struct Coverage {
    int positions = 0;
    int withCaptures = 0;
    int multiCaptures = 0;
    int mixedLengths = 0;  // captures of several lengths, so the sort had work
    int kingCaptures = 0;
    int blocked = 0;
};

template <int N>
void ExpectSameAsGrid(CheckersLogic& logic, Role player, Coverage& coverage) {
    const bool red = player == Role::RED;
    const RuleSet rules = logic.rules;
    const auto board = bb::BoardOf(logic);
    ASSERT_TRUE(board.has_value());

    const auto expected = draughts::movegen::GetLegalMoves(logic, player);
    bb::MoveStack stack;
    const std::size_t count = bb::Generate<N>(*board, red, rules, stack);
    std::vector<std::string> listed;
    for (const bb::Move& move : stack.moves) {
        listed.push_back(Describe(bb::SequenceOf(N, stack, move)));
    }
    ASSERT_EQ(listed, Describe(expected));
    ASSERT_EQ(count, stack.moves.size());
    EXPECT_EQ(bb::CountMoves<N>(*board, red, rules, stack), count);
    EXPECT_EQ(stack.moves.size(), count) << "counting changed the stack";
    EXPECT_EQ(bb::HasLegalMove<N>(*board, red, rules), expected.has_value());
    EXPECT_EQ(logic.CheckEndGameGetWinner(player), logic.redCount <= 0     ? Role::BLACK
                                                   : logic.blackCount <= 0 ? Role::RED
                                                   : expected              ? Role::NONE
                                                              : draughts::Opponent(player));
    if (bb::HasFreeStep<N>(*board, red)) {
        EXPECT_TRUE(expected.has_value());
    }

    ++coverage.positions;
    coverage.blocked += expected ? 0 : 1;
    if (!expected) {
        return;
    }
    const MoveSequence& first = expected->front();
    if (first.front().IsJump()) {
        ++coverage.withCaptures;
        coverage.multiCaptures += first.size() > 1 ? 1 : 0;
        const Role mover = logic.PieceAt(first.front().from.x, first.front().from.y);
        coverage.kingCaptures += mover == Role::KING_RED || mover == Role::KING_BLACK ? 1 : 0;
        for (const MoveSequence& s : *expected) {
            if (s.front().IsJump() && s.size() != first.size()) {
                ++coverage.mixedLengths;
                break;
            }
        }
    }
    // Playing each sequence leaves the position MakeMoveSeq leaves, crowning included.
    for (std::size_t i = 0; i < expected->size(); ++i) {
        logic.MakeMoveSeq((*expected)[i]);
        EXPECT_EQ(bb::Play<N>(*board, red, stack.moves[i]), bb::BoardOf(logic))
            << Describe((*expected)[i]);
        logic.Undo(1);
    }
}

TEST(Bitboard, ListsWhatTheGridListsOnEverySizeAndFlagCombination) {
    std::mt19937 random(18);
    Coverage coverage;
    for (int size : {6, 8, 10}) {
        for (int bits = 0; bits < 64; ++bits) {
            const RuleSet rules = RuleSetOfBits(bits);
            SCOPED_TRACE("size " + std::to_string(size) + ", flags " + std::to_string(bits));
            for (int i = 0; i < 250; ++i) {
                CheckersLogic logic = RandomPosition(size, rules, random);
                for (Role player : {Role::RED, Role::BLACK}) {
                    bb::WithSize(size, [&](auto n) {
                        ExpectSameAsGrid<decltype(n)::value>(logic, player, coverage);
                    });
                    if (testing::Test::HasFatalFailure()) {
                        return;
                    }
                }
            }
        }
    }
    // Enough of every kind of position to mean something.
    EXPECT_GT(coverage.withCaptures, 30000);
    EXPECT_GT(coverage.multiCaptures, 10000);
    EXPECT_GT(coverage.mixedLengths, 2000);
    EXPECT_GT(coverage.kingCaptures, 10000);
    EXPECT_GT(coverage.blocked, 500);
}

// Positions of real games: random play from the opening under every flag combination.
TEST(Bitboard, ListsWhatTheGridListsInPlayedGames) {
    std::mt19937 random(1812);
    Coverage coverage;
    for (int size : {6, 8, 10}) {
        for (int bits = 0; bits < 64; ++bits) {
            SCOPED_TRACE("size " + std::to_string(size) + ", flags " + std::to_string(bits));
            CheckersLogic logic(size, RuleSetOfBits(bits));
            Role player = Role::RED;
            for (int ply = 0; ply < 120; ++ply) {
                bb::WithSize(size, [&](auto n) {
                    ExpectSameAsGrid<decltype(n)::value>(logic, player, coverage);
                });
                if (testing::Test::HasFatalFailure()) {
                    return;
                }
                const auto moves = logic.GetLegalMoves(player);
                if (!moves) {
                    break;
                }
                logic.MakeMoveSeq((*moves)[random() % moves->size()]);
                player = draughts::Opponent(player);
            }
        }
    }
    EXPECT_GT(coverage.positions, 10000);
    EXPECT_GT(coverage.withCaptures, 2000);
}

// What the bit layout cannot hold stays with the grid generator, with the grid's answers.
TEST(Bitboard, PositionsOutsideTheLayoutKeepToTheGrid) {
    CheckersLogic offCell = WithPieces(8, {{2, 2, Role::RED}, {3, 3, Role::BLACK}});
    offCell.SetPieceAt(1, 2, Role::BLACK);  // x + y odd
    EXPECT_FALSE(bb::BoardOf(offCell).has_value());
    EXPECT_EQ(offCell.GetLegalMoves(Role::RED),
              draughts::movegen::GetLegalMoves(offCell, Role::RED));

    CheckersLogic unknown = WithPieces(8, {{2, 2, Role::RED}});
    unknown.SetPieceAt(3, 3, static_cast<Role>(9));
    EXPECT_FALSE(bb::BoardOf(unknown).has_value());

    EXPECT_FALSE(bb::BoardOf(CheckersLogic(7, RuleSet{})).has_value());
    EXPECT_TRUE(bb::BoardOf(CheckersLogic(10, RuleSet{})).has_value());
}

}  // namespace
