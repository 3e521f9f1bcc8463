// Properties that hold in every position reached by random legal play, on every board size and
// under every combination of the six flags.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/CheckersLogic.h"
#include "rules/RuleSetOfBits.h"

namespace {

using namespace rulestest;
using draughts::Opponent;
using draughts::SideOf;
using draughts::testing::RuleSetOfBits;

// Counts men and kings alike through SideOf and returns {red, black}, as an independent check on
// the counters that moves keep up to date.
std::pair<int, int> CountPieces(const CheckersLogic& logic) {
    int red = 0;
    int black = 0;
    for (int x = 0; x < logic.boardSize; ++x) {
        for (int y = 0; y < logic.boardSize; ++y) {
            const Role side = SideOf(logic.PieceAt(x, y));
            red += side == Role::RED;
            black += side == Role::BLACK;
        }
    }
    return {red, black};
}

// A snapshot of what playing a move changes. The grid is copied, so later moves on the same logic
// do not alter it.
struct State {
    CheckersLogic::RoleGrid cells;
    int red;
    int black;
    // Only the length of the list is compared, not the contents of its records.
    std::size_t history;

    explicit State(const CheckersLogic& logic)
        : cells(logic.Board),
          red(logic.redCount),
          black(logic.blackCount),
          history(logic.histories->size()) {}
    bool operator==(const State& o) const {
        return cells == o.cells && red == o.red && black == o.black && history == o.history;
    }
};

// Checks one listed sequence of `player` against the position it was listed for.
void CheckSequence(const CheckersLogic& logic, Role player, const MoveSequence& s) {
    // A failed ASSERT leaves this helper only; the test itself looks at HasFatalFailure to stop.
    // The check must come first, as front() needs an element.
    ASSERT_FALSE(s.empty());
    // Read before anything is played; the end of the function compares it with the piece that
    // arrives.
    const Role mover = logic.PieceAt(s.front().from.x, s.front().from.y);
    ASSERT_EQ(SideOf(mover), player);
    if (!s.front().IsJump()) {
        ASSERT_EQ(s.size(), 1u);
        const CheckersMove& m = s.front();
        EXPECT_EQ(logic.PieceAt(m.to.x, m.to.y), Role::NONE);
        // Equal distances mean a diagonal. Together with the row checks below this limits a man to
        // one cell forward, while a flying king may go any distance.
        EXPECT_EQ(std::abs(m.to.x - m.from.x), std::abs(m.to.y - m.from.y));
        if (mover == Role::RED) {
            EXPECT_EQ(m.to.y, m.from.y + 1) << Describe(s);
        } else if (mover == Role::BLACK) {
            EXPECT_EQ(m.to.y, m.from.y - 1) << Describe(s);
        } else if (!logic.rules.flyingKing) {
            EXPECT_EQ(std::abs(m.to.y - m.from.y), 1);
        }
        return;
    }
    std::set<std::pair<int, int>> taken;
    // The steps are played on a clone, so logic keeps the position the sequence was listed for.
    CheckersLogic trial = logic.Clone();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const CheckersMove& step = s[i];
        ASSERT_TRUE(step.IsJump()) << Describe(s);
        if (i > 0) {
            ASSERT_EQ(step.from, s[i - 1].to) << Describe(s);
        }
        // Looked up in logic and not in trial, since the captured piece must have stood there from
        // the start.
        EXPECT_EQ(SideOf(logic.PieceAt(step.killedPieces.x, step.killedPieces.y)), Opponent(player))
            << Describe(s);
        // A taken piece stays until the sequence ends: no later step passes over or lands on it.
        const int dx = step.to.x > step.from.x ? 1 : -1;
        const int dy = step.to.y > step.from.y ? 1 : -1;
        // The walk includes the landing cell, hence the bound to.x + dx. For (6,0) to (2,4) it
        // visits (5,1), (4,2), (3,3) and (2,4), then stops at x = 1.
        for (int x = step.from.x + dx, y = step.from.y + dy; x != step.to.x + dx;
             x += dx, y += dy) {
            EXPECT_EQ(taken.count({x, y}), 0u) << "crosses a taken piece: " << Describe(s);
        }
        // Inserted after the walk, or the step would be blamed for crossing the piece it takes
        // itself. A false second means that the piece was taken before.
        EXPECT_TRUE(taken.insert({step.killedPieces.x, step.killedPieces.y}).second) << Describe(s);
        trial.MakeMove(step);
    }
    // Complete: the piece, still uncrowned, can capture no further, with the pieces it took still
    // in the way (a piece of its own side on each of their cells blocks alike and cannot be taken).
    const CheckersMove& last = s.back();
    const Role piece = trial.PieceAt(last.to.x, last.to.y);
    // Holds because MakeMove never crowns, even if the piece ended on its crowning row.
    EXPECT_EQ(piece, mover);
    for (const auto& [x, y] : taken) {
        trial.SetPieceAt(x, y, player);
    }
    std::vector<CheckersMove> further;
    // Giving last leaves out the direction straight back, as in the middle of a real capture.
    trial.GetJumps(SideOf(piece), last.to.x, last.to.y, further, last);
    EXPECT_TRUE(further.empty()) << "incomplete: " << Describe(s);
}

// Takes logic by non-const reference because it plays and undoes every listed sequence; on success
// logic is left as it was found.
void CheckPosition(CheckersLogic& logic, Role player) {
    const auto counted = CountPieces(logic);
    ASSERT_EQ(logic.redCount, counted.first);
    ASSERT_EQ(logic.blackCount, counted.second);

    const State before(logic);
    const auto moves = logic.GetLegalMoves(player);
    (void)logic.GetLegalMoves(Opponent(player));
    ASSERT_TRUE(State(logic) == before) << "generation changed the position";
    if (!moves) {
        return;
    }
    ASSERT_FALSE(moves->empty());

    bool seenQuiet = false;
    // The largest value, so the first capture passes whatever its length; after that lengths may
    // only stay equal or fall.
    std::size_t previousLength = SIZE_MAX;
    std::size_t captures = 0;
    for (const MoveSequence& s : *moves) {
        CheckSequence(logic, player, s);
        if (s.front().IsJump()) {
            EXPECT_FALSE(seenQuiet) << "a capture after a quiet move";
            EXPECT_LE(s.size(), previousLength) << "not longest first";
            if (logic.rules.captureMandatoryMaxMen) {
                // Under this rule only the longest captures remain, so all are as long as the
                // first.
                EXPECT_EQ(s.size(), moves->front().size());
            }
            previousLength = s.size();
            ++captures;
        } else {
            seenQuiet = true;
        }
    }
    if (logic.rules.captureMandatory && captures > 0) {
        EXPECT_EQ(captures, moves->size()) << "a quiet move beside a compulsory capture";
    }

    // Each sequence belongs to the position before, so it has to be undone before the next one is
    // played.
    for (const MoveSequence& s : *moves) {
        logic.MakeMoveSeq(s);
        // A reference into the list, valid only until Undo removes the record; nothing may use it
        // after that.
        const auto& record = logic.histories->back();
        EXPECT_EQ(record.Side, player);
        EXPECT_EQ(record.from, s.front().from);
        EXPECT_EQ(record.to, s.back().to);
        // One record for each step: a capture of three steps gives 3, a quiet move 0.
        EXPECT_EQ(record.killedPieces.size(), s.front().IsJump() ? s.size() : 0u);
        const auto after = CountPieces(logic);
        EXPECT_EQ(logic.redCount, after.first);
        EXPECT_EQ(logic.blackCount, after.second);
        logic.Undo(1);
        // Equal cells show that captured pieces came back with their old role and that a man
        // crowned by the move is a man again.
        ASSERT_TRUE(State(logic) == before) << "undo did not restore " << Describe(s);
    }
}

TEST(RandomPlay, InvariantsOnEverySizeAndFlagCombination) {
    // A fixed seed makes a failure repeatable. The standard leaves the algorithm of
    // uniform_int_distribution open, so another library may walk through other positions.
    std::mt19937 random(20261223);
    int positions = 0;
    int withKings = 0;
    for (int size : {6, 8, 10}) {
        // Six flags give 2^6 = 64 combinations.
        for (int bits = 0; bits < 64; ++bits) {
            SCOPED_TRACE("size " + std::to_string(size) + ", flags " + std::to_string(bits));
            for (int game = 0; game < 2; ++game) {
                CheckersLogic logic(size, RuleSetOfBits(bits));
                Role player = game == 0 ? Role::RED : Role::BLACK;
                for (int ply = 0; ply < 150; ++ply) {
                    CheckPosition(logic, player);
                    // An ASSERT in a helper does not end the test, so it is stopped here, before
                    // the rest repeats the same failure.
                    if (testing::Test::HasFatalFailure()) {
                        return;
                    }
                    ++positions;
                    const auto moves = logic.GetLegalMoves(player);
                    if (!moves) {
                        break;
                    }
                    std::uniform_int_distribution<std::size_t> pick(0, moves->size() - 1);
                    logic.MakeMoveSeq((*moves)[pick(random)]);
                    player = Opponent(player);
                    for (int x = 0; x < size; ++x) {
                        for (int y = 0; y < size; ++y) {
                            const Role r = logic.PieceAt(x, y);
                            if (r == Role::KING_RED || r == Role::KING_BLACK) {
                                ++withKings;
                                // Ends both loops at once, so a position counts once however many
                                // kings it has.
                                x = y = size;
                            }
                        }
                    }
                }
                // The whole game taken back restores the opening.
                logic.Undo(1000);
                // Undo was asked for 1000 moves, more than the 150 a game can have, and stops when
                // the list is empty. The default rules will do here, since the opening layout does
                // not depend on the flags.
                EXPECT_EQ(logic.Board, CheckersLogic(size, RuleSet{}).Board);
                EXPECT_EQ(logic.redCount, logic.AllPiecesEachSide());
                EXPECT_EQ(logic.blackCount, logic.AllPiecesEachSide());
            }
        }
    }
    // The walk reaches enough positions, and enough with kings, to mean something.
    EXPECT_GT(positions, 20000);
    // At most 3 * 64 * 2 * 150 = 57600 positions are possible; games that end early lower that, so
    // the limits leave room.
    EXPECT_GT(withKings, 5000);
}

}  // namespace
