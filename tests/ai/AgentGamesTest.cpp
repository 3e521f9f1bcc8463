// Whole games between two computer players under many rule sets, with the rules engine's
// invariants checked after every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestPositions.h"
#include "ai/SelfPlay.h"

namespace draughts {
namespace {

void ExpectSoundPosition(const CheckersLogic& logic) {
    int red = 0;
    int black = 0;
    const int size = logic.boardSize;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            const Role piece = logic.PieceAt(x, y);
            if (piece == Role::NONE) {
                continue;
            }
            ASSERT_EQ((x + y) % 2, 0) << "a piece on a light cell at " << x << "," << y;
            // A man that ends a sequence on its crowning row is crowned at once.
            ASSERT_FALSE(piece == Role::RED && y == size - 1) << x;
            ASSERT_FALSE(piece == Role::BLACK && y == 0) << x;
            ++(SideOf(piece) == Role::RED ? red : black);
        }
    }
    ASSERT_EQ(logic.redCount, red);
    ASSERT_EQ(logic.blackCount, black);
}

struct GameSummary {
    int moves = 0;
    bool finished = false;
};

GameSummary PlayGame(int size, const RuleSet& rules, int redLevel, int blackLevel, Role first,
                     int moveLimit) {
    SelfPlay game(size, rules, redLevel, blackLevel, first);
    const CheckersLogic opening = game.Logic().Clone();
    GameSummary summary;
    while (game.MovesPlayed() < moveLimit) {
        if (game.Winner() != Role::NONE) {
            summary.finished = true;
            break;
        }
        const auto legal = *game.Logic().GetLegalMoves(game.SideToMove());
        const MoveSequence played = game.PlayNext();
        EXPECT_NE(std::find(legal.begin(), legal.end(), played), legal.end())
            << "move " << game.MovesPlayed() << " is not a legal sequence";
        ExpectSoundPosition(game.Logic());
        EXPECT_EQ(game.Logic().histories->size(), static_cast<std::size_t>(game.MovesPlayed()));
        if (::testing::Test::HasFatalFailure()) {
            return summary;
        }
        if (game.Repetition()) {
            summary.finished = true;
            break;
        }
    }
    summary.moves = game.MovesPlayed();
    // Taking every move back returns to the opening.
    CheckersLogic undo = game.Logic().Clone();
    *undo.histories = *game.Logic().histories;
    undo.Undo(game.MovesPlayed());
    EXPECT_EQ(undo.Board, opening.Board);
    EXPECT_EQ(undo.redCount, opening.redCount);
    EXPECT_EQ(undo.blackCount, opening.blackCount);
    return summary;
}

TEST(AgentGames, EveryBoardSizeAndRuleSetPlaysToAnEnd) {
    const auto ruleSets = testing::RuleVariety();
    int finished = 0;
    int games = 0;
    for (int size : {6, 8, 10}) {
        for (std::size_t r = 0; r < ruleSets.size(); ++r) {
            // Three pairings per rule set: every level meets every other, either side opening.
            for (std::size_t pairing = 0; pairing < 3; ++pairing) {
                const auto redLevel = static_cast<int>((r + pairing) % 4);
                const auto blackLevel = static_cast<int>((3 * r + 2 * pairing + 1) % 4);
                const Role first = (r + pairing) % 2 == 0 ? Role::RED : Role::BLACK;
                SCOPED_TRACE(std::to_string(size) + "x" + std::to_string(size) + ", rules " +
                             std::to_string(r) + ", levels " + std::to_string(redLevel) + " and " +
                             std::to_string(blackLevel));
                const GameSummary summary =
                    PlayGame(size, ruleSets[r], redLevel, blackLevel, first, 200);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                finished += summary.finished ? 1 : 0;
                ++games;
            }
        }
    }
    // Most games end in a win or a repetition well before the limit.
    EXPECT_GT(finished, games / 2) << finished << " of " << games;
}

}  // namespace
}  // namespace draughts
