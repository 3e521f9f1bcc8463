// CheckEndGameGetWinner decides whether the side to move can move without listing its moves; its
// answer must be the one the full list gives, on every board size and under every combination
// of the six flags.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "RulesTestSupport.h"
#include "rules/CheckersLogic.h"
#include "rules/RuleSetOfBits.h"

namespace {

using namespace rulestest;
using draughts::Opponent;
using draughts::testing::RuleSetOfBits;

// The winner as the list of legal sequences decides it.
Role WinnerByTheList(const CheckersLogic& logic, Role turn) {
    if (logic.redCount <= 0) {
        return Role::BLACK;
    }
    if (logic.blackCount <= 0) {
        return Role::RED;
    }
    return logic.GetLegalMoves(turn) ? Role::NONE : Opponent(turn);
}

// Pieces of every kind scattered on the playable cells, from a few to a crowded board, so that
// blocked sides, lone captures and kings hemmed in all occur.
CheckersLogic Scattered(int size, const RuleSet& rules, std::mt19937& random) {
    constexpr Role kKinds[] = {Role::RED, Role::KING_RED, Role::BLACK, Role::KING_BLACK};
    std::uniform_int_distribution<int> cell(0, size - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> count(1, size * size / 2);
    CheckersLogic logic = Empty(size, rules);
    for (int i = count(random); i > 0; --i) {
        const int x = cell(random);
        const int y = cell(random);
        if ((x + y) % 2 != 0 || logic.PieceAt(x, y) != Role::NONE) {
            continue;
        }
        const Role role = kKinds[kind(random)];
        logic.SetPieceAt(x, y, role);
        ++(draughts::SideOf(role) == Role::RED ? logic.redCount : logic.blackCount);
    }
    return logic;
}

struct Tally {
    int positions = 0;
    int blocked = 0;
    int capturing = 0;
};

void ExpectSameWinner(const CheckersLogic& logic, Tally& tally) {
    for (Role turn : {Role::RED, Role::BLACK, Role::NONE, Role::KING_RED, Role::KING_BLACK}) {
        ASSERT_EQ(logic.CheckEndGameGetWinner(turn), WinnerByTheList(logic, turn))
            << "turn " << draughts::RoleName(turn);
    }
    ++tally.positions;
    for (Role side : {Role::RED, Role::BLACK}) {
        const bool hasPieces = (side == Role::RED ? logic.redCount : logic.blackCount) > 0;
        const auto moves = logic.GetLegalMoves(side);
        tally.blocked += hasPieces && !moves;
        tally.capturing += moves && moves->front().front().IsJump();
    }
}

TEST(CheckEndGameGetWinner, AgreesWithTheListOfLegalMovesEverywhere) {
    std::mt19937 random(20261224);
    Tally tally;
    for (int size : {6, 8, 10}) {
        for (int bits = 0; bits < 64; ++bits) {
            SCOPED_TRACE("size " + std::to_string(size) + ", flags " + std::to_string(bits));
            const RuleSet rules = RuleSetOfBits(bits);
            for (int i = 0; i < 150; ++i) {
                ExpectSameWinner(Scattered(size, rules, random), tally);
                if (testing::Test::HasFatalFailure()) {
                    return;
                }
            }
            CheckersLogic logic(size, rules);
            Role player = Role::RED;
            for (int ply = 0; ply < 120; ++ply) {
                ExpectSameWinner(logic, tally);
                if (testing::Test::HasFatalFailure()) {
                    return;
                }
                const auto moves = logic.GetLegalMoves(player);
                if (!moves) {
                    break;
                }
                std::uniform_int_distribution<std::size_t> pick(0, moves->size() - 1);
                logic.MakeMoveSeq((*moves)[pick(random)]);
                player = Opponent(player);
            }
        }
    }
    // Enough of the cases that matter: sides that cannot move and sides that must capture.
    EXPECT_GT(tally.positions, 40000);
    EXPECT_GT(tally.blocked, 500);
    EXPECT_GT(tally.capturing, 20000);
}

}  // namespace
