/*
 * Tests the computer players by comparing their chosen sequences with an unpruned reference
 * search, BestByMinimax, or with the index that the clock second selects. Positions come from
 * hand-drawn diagrams, the opening, or seeded random play, so a failure on a searched position can
 * be repeated. All agents share one static depth limit: constructing an agent sets it, and a quiet
 * turn can lower it for agents that already exist. Order therefore matters inside a test, and an
 * agent must be built just before any check that relies on its full depth.
 */
#include "ai/MinimaxAgents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReferenceSearch.h"
#include "TestPositions.h"
#include "ai/RandomAI.h"
#include "ai/RandomChoice.h"

namespace draughts {
namespace {

using testing::BestByMinimax;
using testing::Diagram;
using Role = CheckersLogic::Role;

// GetLegalMoves gives an optional; a side that cannot move becomes an empty list here, so callers
// can loop or take the size without testing it. The order is kept, because the tests use indices
// into this list as expected answers.
std::vector<MoveSequence> Legal(const CheckersLogic& logic, Role side) {
    return logic.GetLegalMoves(side).value_or(std::vector<MoveSequence>{});
}

// The first step is enough to tell a capturing sequence from a quiet one. The whole list is
// scanned because rule sets with optional capture can list both kinds together.
bool HasCapture(const CheckersLogic& logic, Role side) {
    for (const auto& sequence : Legal(logic, side)) {
        if (sequence.front().IsJump()) {
            return true;
        }
    }
    return false;
}

// Relies on RuleVariety placing the set without flying kings or backward capture first; reordering
// that list would change what the king bait position means.
RuleSet American() {
    return testing::RuleVariety()[0];
}

// RED to move with two captures under American rules. Taking the king (A) scores best one ply
// ahead; two plies ahead BLACK wins the capturing king back, so taking the man (B) is better.
CheckersLogic KingBaitPosition() {
    // The first string is y = 7, so the RED king stands on (2,2), the BLACK king on (3,3) and a
    // RED man on (1,1). The BLACK man on (6,6) stops the RED king from jumping on over (5,5) after
    // its capture.
    return Diagram({"........", "......b.", ".....b..", "........", "...B....", "..R...b.",
                    ".r...r..", "........"},
                   American());
}
// The numbers are the start, the captured cell and the landing cell. From (4,4) the king is lost
// at once: the BLACK man on (5,5) jumps it and lands on (3,3), the cell just emptied.
const MoveSequence kTakeKing = {CheckersMove(2, 2, 3, 3, 4, 4)};
// After this capture BLACK's king cannot take the RED king on (2,2), because RED's own man fills
// the landing cell (1,1).
const MoveSequence kTakeMan = {CheckersMove(5, 1, 6, 2, 7, 3)};

// RED and BLACK far apart with two quiet moves each: every sequence scores the same.
CheckersLogic QuietPosition() {
    // The men stand on (5,7) and (2,0), seven rows apart, so three plies cannot bring them into
    // contact.
    return Diagram({".....b..", "........", "........", "........", "........", "........",
                    "........", "..r....."});
}

// A quiet position for switching an agent onto its no-capture path.
CheckersLogic OpeningPosition() {
    return CheckersLogic(8, RuleSet{});
}

TEST(MinimaxAgents, ConstructionSetsTheSharedDepthAndRejectsUnknownLevels) {
    for (int level = 0; level <= 3; ++level) {
        const MinimaxAgents agent(Role::BLACK, Role::RED, level);
        // The limit is read through the class, not the agent: each construction overwrites the
        // value for all agents, so level 0 gives 1 ply and level 3 gives 4.
        EXPECT_EQ(MinimaxAgents::searchDepth.load(), level + 1);
        EXPECT_EQ(agent.aiLevel, level);
        EXPECT_EQ(agent.aiSide, Role::BLACK);
        EXPECT_EQ(agent.playerSide, Role::RED);
    }
    EXPECT_THROW(MinimaxAgents(Role::RED, Role::BLACK, -1), std::out_of_range);
    EXPECT_THROW(MinimaxAgents(Role::RED, Role::BLACK, 4), std::out_of_range);
}

// RED steps from (7,1) to (6,2), and the BLACK man on (5,3) jumps it, landing on the vacated
// (7,1). A bad score must not make an agent return nothing.
TEST(MinimaxAgents, TheOnlyLegalSequenceIsPlayedEvenWhenItLoses) {
    // The RED man's single step walks into BLACK's capture.
    const CheckersLogic logic = Diagram({"........", "........", "........", "........", ".....b..",
                                         "........", ".......r", "........"});
    ASSERT_EQ(Legal(logic, Role::RED).size(), 1u);
    for (int level = 0; level <= 3; ++level) {
        MinimaxAgents agent(Role::RED, Role::BLACK, level);
        EXPECT_EQ(agent.StartAiMakeMove(logic, true), Legal(logic, Role::RED)[0]) << level;
    }
}

// With equal scores a later sequence must not replace an earlier one, so both the maximizing RED
// and the minimizing BLACK need strict comparisons. A non-strict one on either side would return
// legal[1].
TEST(MinimaxAgents, TiesGoToTheEarlierSequenceForEitherSide) {
    const CheckersLogic logic = QuietPosition();
    for (Role side : {Role::RED, Role::BLACK}) {
        MinimaxAgents agent(side, Opponent(side), 2);
        const auto legal = Legal(logic, side);
        ASSERT_EQ(legal.size(), 2u);
        EXPECT_EQ(agent.StartAiMakeMove(logic, true), legal[0]);
    }
}

TEST(MinimaxAgents, MediumSearchesTwoPliesUntilItsFirstQuietTurnThenOne) {
    const CheckersLogic bait = KingBaitPosition();
    ASSERT_EQ(Legal(bait, Role::RED).size(), 2u);
    MinimaxAgents agent(Role::RED, Role::BLACK, 1);
    EXPECT_EQ(MinimaxAgents::searchDepth.load(), 2);
    // Two plies include BLACK's recapture, so the man is the better prize. The position has
    // captures, so this turn leaves the limit at 2 for the next step.
    EXPECT_EQ(agent.StartAiMakeMove(bait, true), kTakeMan);

    // A quiet turn is played at random by a level-0 agent, which lowers the shared limit.
    const CheckersLogic opening = OpeningPosition();
    const auto legal = Legal(opening, Role::RED);
    std::optional<MoveSequence> quiet;
    for (int attempt = 0; attempt < 5 && !quiet; ++attempt) {
        // The random choice depends on the clock second, which may change during the call. The
        // result is compared only if the second reads the same before and after; otherwise the
        // turn is played again, up to five times.
        const auto second = LocalClockSeconds();
        MoveSequence played = agent.StartAiMakeMove(opening, true);
        if (LocalClockSeconds() == second) {
            EXPECT_EQ(played, legal[SeededRandomIndex(second, legal.size())]);
            quiet = played;
        }
    }
    ASSERT_TRUE(quiet.has_value());
    EXPECT_EQ(MinimaxAgents::searchDepth.load(), 1);
    // The same agent on the same position now sees only its own capture and takes the king, which
    // shows that the lowered limit outlasts the quiet turn.
    EXPECT_EQ(agent.StartAiMakeMove(bait, true), kTakeKing);

    // A new agent restores the limit.
    MinimaxAgents fresh(Role::RED, Role::BLACK, 1);
    EXPECT_EQ(fresh.StartAiMakeMove(bait, true), kTakeMan);
}

// Passing false turns off the check for captures, so the opening is searched at the agent's own
// two plies instead of being played at random. No lower-level agent is involved, and the limit
// stays at 2.
TEST(MinimaxAgents, WithoutTheCaptureTestMediumSearchesQuietTurnsToo) {
    const CheckersLogic opening = OpeningPosition();
    MinimaxAgents agent(Role::RED, Role::BLACK, 1);
    const auto expected = BestByMinimax(opening, Role::RED, 2);
    EXPECT_EQ(agent.StartAiMakeMove(opening, false), Legal(opening, Role::RED)[expected.index]);
    EXPECT_EQ(MinimaxAgents::searchDepth.load(), 2);
}

// The first position of `positions` with a capture for its side to move whose best sequence
// differs between `shallow` and `deep` plies.
std::optional<testing::PlayedPosition> FindDepthSensitiveCapture(int shallow, int deep) {
    for (const RuleSet& rules : testing::RuleVariety()) {
        for (auto& played : testing::RandomPlayedPositions(8, rules, 40, 40, 7)) {
            // A quiet position would send the agent down its no-capture path, where the limit
            // drops, so it could not show the full depth.
            if (!HasCapture(played.logic, played.sideToMove)) {
                continue;
            }
            // Only the chosen index matters: differing values with the same best sequence would
            // not reveal which depth an agent used.
            if (BestByMinimax(played.logic, played.sideToMove, shallow).index !=
                BestByMinimax(played.logic, played.sideToMove, deep).index) {
                // The element belongs to a temporary vector that ends with this return, so its
                // position can be moved out instead of copied.
                return std::move(played);
            }
        }
    }
    return std::nullopt;
}

TEST(MinimaxAgents, ExpertSearchesFourPliesUntilItsFirstQuietTurnThenThree) {
    const auto found = FindDepthSensitiveCapture(3, 4);
    ASSERT_TRUE(found.has_value()) << "no position tells three plies from four";
    const CheckersLogic& logic = found->logic;
    const Role side = found->sideToMove;
    const auto legal = Legal(logic, side);

    // This agent must act before quietAgent takes its turn. Building quietAgent sets the limit to
    // 4 again, its quiet turn lowers it to 3, and the last check then finds this older agent
    // searching three plies.
    MinimaxAgents agent(side, Opponent(side), 3);
    EXPECT_EQ(agent.StartAiMakeMove(logic, true), legal[BestByMinimax(logic, side, 4).index]);
    EXPECT_EQ(MinimaxAgents::searchDepth.load(), 4);

    // The quiet turn is searched three plies deep by a level-2 agent.
    const CheckersLogic opening = OpeningPosition();
    const Role quietSide = Role::RED;
    MinimaxAgents quietAgent(quietSide, Role::BLACK, 3);
    EXPECT_EQ(quietAgent.StartAiMakeMove(opening, true),
              Legal(opening, quietSide)[BestByMinimax(opening, quietSide, 3).index]);
    EXPECT_EQ(MinimaxAgents::searchDepth.load(), 3);
    EXPECT_EQ(agent.StartAiMakeMove(logic, true), legal[BestByMinimax(logic, side, 3).index]);
}

TEST(MinimaxAgents, HardSearchesThreePliesOnEveryTurn) {
    const auto found = FindDepthSensitiveCapture(2, 3);
    ASSERT_TRUE(found.has_value()) << "no position tells two plies from three";
    const Role side = found->sideToMove;
    MinimaxAgents agent(side, Opponent(side), 2);
    const CheckersLogic opening = OpeningPosition();
    // The second round repeats the capture turn after a quiet turn has been played, so a quiet
    // turn that lowered the limit below 3 would be noticed.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(agent.StartAiMakeMove(found->logic, true),
                  Legal(found->logic, side)[BestByMinimax(found->logic, side, 3).index]);
        EXPECT_EQ(MinimaxAgents::searchDepth.load(), 3);
        MinimaxAgents quiet(Role::RED, Role::BLACK, 2);
        EXPECT_EQ(quiet.StartAiMakeMove(opening, true),
                  Legal(opening, Role::RED)[BestByMinimax(opening, Role::RED, 3).index]);
        EXPECT_EQ(MinimaxAgents::searchDepth.load(), 3);
    }
}

TEST(MinimaxAgents, EasyPlaysAListedSequenceChosenByTheClockSecond) {
    for (int size : {6, 8, 10}) {
        const auto positions = testing::RandomPlayedPositions(size, RuleSet{}, 5, 30, 3);
        for (const auto& played : positions) {
            MinimaxAgents agent(played.sideToMove, Opponent(played.sideToMove), 0);
            const auto legal = Legal(played.logic, played.sideToMove);
            bool compared = false;
            for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
                const auto second = LocalClockSeconds();
                const MoveSequence first = agent.StartAiMakeMove(played.logic, true);
                const MoveSequence again = agent.StartAiMakeMove(played.logic, true);
                // Both calls must fall within one clock second, since the second is the seed. If
                // it changed, the attempt is dropped without a failure and repeated.
                if (LocalClockSeconds() != second) {
                    continue;
                }
                EXPECT_EQ(first, again);
                EXPECT_EQ(first, legal[SeededRandomIndex(second, legal.size())]);
                compared = true;
            }
            // Fails if all five attempts crossed a second boundary, so a position cannot pass
            // without having been compared.
            EXPECT_TRUE(compared);
            EXPECT_EQ(MinimaxAgents::searchDepth.load(), 1);
        }
    }
}

TEST(MinimaxAgents, SeededIndexIsDeterministicInRangeAndUsesEveryIndex) {
    for (std::size_t count : {1u, 2u, 7u, 13u}) {
        std::vector<int> seen(count, 0);
        // The seeds 0 to 59 are the values LocalClockSeconds can return. Each index must turn up
        // among them, or some legal sequence could not be played at that list length.
        for (std::uint32_t seed = 0; seed < 60; ++seed) {
            const std::size_t index = SeededRandomIndex(seed, count);
            ASSERT_LT(index, count);
            EXPECT_EQ(index, SeededRandomIndex(seed, count));
            ++seen[index];
        }
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_GT(seen[i], 0) << "index " << i << " of " << count;
        }
    }
    // With nothing to choose from the result is still 0, which is no valid index, so a caller has
    // to handle an empty list itself.
    EXPECT_EQ(SeededRandomIndex(5, 0), 0u);
    EXPECT_LE(LocalClockSeconds(), 59u);
}

TEST(MinimaxAgents, LeavesTheCallersEngineAsItWas) {
    for (int level = 0; level <= 3; ++level) {
        // Give the caller's engine a history of its own, which the search must not touch.
        CheckersLogic logic(8, RuleSet{});
        Role side = Role::RED;
        for (int ply = 0; ply < 6; ++ply) {
            // Alternates between the first and second legal sequence, so odd plies need at least
            // two to choose from. Six plies bring the turn back to RED.
            logic.MakeMoveSeq(Legal(logic, side)[static_cast<std::size_t>(ply) % 2]);
            side = Opponent(side);
        }
        const CheckersLogic before = logic.Clone();
        // The history is copied separately from the board because a clone starts with an empty
        // one.
        const auto historyBefore = *logic.histories;
        MinimaxAgents agent(side, Opponent(side), level);
        EXPECT_FALSE(agent.StartAiMakeMove(logic, true).empty());
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                ASSERT_EQ(logic.PieceAt(x, y), before.PieceAt(x, y));
            }
        }
        EXPECT_EQ(logic.redCount, before.redCount);
        EXPECT_EQ(logic.blackCount, before.blackCount);
        // The sizes must match before the loop indexes both histories, hence ASSERT rather than
        // EXPECT.
        ASSERT_EQ(logic.histories->size(), historyBefore.size());
        for (std::size_t i = 0; i < historyBefore.size(); ++i) {
            EXPECT_EQ((*logic.histories)[i].from, historyBefore[i].from);
            EXPECT_EQ((*logic.histories)[i].to, historyBefore[i].to);
        }
    }
}

TEST(MinimaxAgents, SideWithoutMovesGetsAnEmptySequence) {
    // The RED man on (0,0) can neither step to (1,1) nor jump it, since (2,2) is occupied too.
    const CheckersLogic blocked = Diagram({"........", "........", "........", "........",
                                           "........", "..b.....", ".b......", "r......."});
    for (int level = 0; level <= 3; ++level) {
        MinimaxAgents agent(Role::RED, Role::BLACK, level);
        EXPECT_TRUE(agent.StartAiMakeMove(blocked, true).empty());
    }
}

TEST(RandomAI, HandsALegalSequenceToItsCallback) {
    const auto positions = testing::RandomPlayedPositions(8, RuleSet{}, 10, 30, 9);
    for (const auto& played : positions) {
        RandomAI player(played.sideToMove, Opponent(played.sideToMove));
        std::vector<MoveSequence> received;
        // The callback stores into a local vector and has to run before StartAiMakeMove returns,
        // as the size is checked straight afterwards.
        player.MakeMove = [&received](const MoveSequence& sequence) {
            received.push_back(sequence);
        };
        player.StartAiMakeMove(played.logic);
        ASSERT_EQ(received.size(), 1u);
        const auto legal = Legal(played.logic, played.sideToMove);
        EXPECT_NE(std::find(legal.begin(), legal.end(), received[0]), legal.end());
    }
    // No legal sequence, or nobody listening: nothing happens.
    const CheckersLogic blocked = Diagram({"........", "........", "........", "........",
                                           "........", "..b.....", ".b......", "r......."});
    RandomAI player(Role::RED, Role::BLACK);
    int calls = 0;
    player.MakeMove = [&calls](const MoveSequence&) { ++calls; };
    player.StartAiMakeMove(blocked);
    EXPECT_EQ(calls, 0);
    // BLACK can move here, for example from (2,2) to (3,1), so it is the unset callback that is
    // tested, not a lack of moves.
    RandomAI silent(Role::BLACK, Role::RED);
    silent.StartAiMakeMove(blocked);
}

// The search must find what plain minimax finds: the same root value and the first sequence
// with it, RED taking the highest and BLACK the lowest, under every rule set and board size.
TEST(MinimaxAgents, AlphaBetaAgreesWithPlainMinimax) {
    int compared = 0;
    for (int size : {6, 8, 10}) {
        for (const RuleSet& rules : testing::RuleVariety()) {
            // The reference search visits the full tree without pruning, so the largest board gets
            // fewer positions.
            const int count = size == 10 ? 2 : 4;
            for (const auto& played : testing::RandomPlayedPositions(size, rules, count, 60, 21)) {
                const Role side = played.sideToMove;
                const auto expected = BestByMinimax(played.logic, side, 3);
                MinimaxAgents agent(side, Opponent(side), 2);
                CheckersLogic clone = played.logic.Clone();
                MoveSequence chosen;
                // The window of plus and minus 2 to the power 31 leaves the root open on both
                // sides, so the value returned is exact and not a bound. Depth counts up from 0 at
                // the root to the shared limit, here 3.
                const float value =
                    agent.alphaBeta(clone, side, 0, -2147483648.0f, 2147483648.0f, chosen);
                // Exact float equality is intended: both searches take their scores from the same
                // heuristic and pass them up unchanged.
                EXPECT_EQ(value, expected.value);
                EXPECT_EQ(chosen, Legal(played.logic, side)[expected.index]);
                EXPECT_EQ(agent.StartAiMakeMove(played.logic, true), chosen);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// Leaf values one ply below the root, with the shared limit at one ply.
std::vector<float> LeafValues(const CheckersLogic& position, Role side) {
    CheckersLogic logic = position.Clone();
    const HeuristicCalculation heuristic;
    std::vector<float> values;
    // The list is a separate copy made before the loop, so making and undoing sequences on the
    // board does not disturb it. The values keep the order of the legal list, and Undo(1) takes
    // back a whole sequence.
    for (const auto& sequence : Legal(logic, side)) {
        logic.MakeMoveSeq(sequence);
        values.push_back(heuristic.evaluateBoard(logic, Opponent(side)));
        logic.Undo(1);
    }
    return values;
}

// With both bounds equal to the first score, a tie must not cut the search off; only a strictly
// better score may. For RED with leaf values 2, 1, 2, 5, 7 the window is 2 to 2, and the answer is
// 5 at index 3: the ties are passed over and 7 is not reached.
TEST(MinimaxAgents, AWindowClosedToAPointKeepsLookingUntilItIsCrossed) {
    RuleSet optionalCapture;
    optionalCapture.captureMandatory = false;
    for (Role side : {Role::RED, Role::BLACK}) {
        bool checked = false;
        for (const auto& played : testing::RandomPlayedPositions(8, optionalCapture, 200, 30, 5)) {
            if (played.sideToMove != side) {
                continue;
            }
            const auto values = LeafValues(played.logic, side);
            // Finds the first sequence that strictly beats sequence 0 for this side, higher for
            // RED and lower for BLACK. Reaching the end means that none does, which includes a
            // list of one, and the position is skipped.
            std::size_t better = 1;
            while (better < values.size() &&
                   !(side == Role::RED ? values[better] > values[0] : values[better] < values[0])) {
                ++better;
            }
            if (better == values.size()) {
                continue;
            }
            MinimaxAgents agent(side, Opponent(side), 0);  // a limit of one ply
            CheckersLogic clone = played.logic.Clone();
            MoveSequence chosen;
            const float value = agent.alphaBeta(clone, side, 0, values[0], values[0], chosen);
            EXPECT_EQ(value, values[better]);
            EXPECT_EQ(chosen, Legal(played.logic, side)[better]);
            checked = true;
            break;
        }
        // Without this check a side whose positions were all skipped would pass untested.
        EXPECT_TRUE(checked) << "no position for side " << static_cast<int>(side);
    }
}

}  // namespace
}  // namespace draughts
