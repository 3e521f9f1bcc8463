/*
 * Turns game records into bytes, reads them back and compares the two, so that a field lost on
 * either side of the format shows as a named difference. Records are built by hand or played at
 * random by the support helpers, pass through EncodeOrFail and the local Decode, and end in
 * SameGame or in direct checks on board, counters and history. A failed conversion is recorded
 * without stopping the test and yields an empty value, so later checks can still run on a default
 * record.
 */
#include <gtest/gtest.h>

#include "SnapshotTestSupport.h"
#include "game/SnapshotFormat.h"

namespace {

using draughts::CheckersLogic;
using draughts::GameModeType;
using draughts::Role;
using snapshottest::GameSnapshot;

GameSnapshot Decode(const std::vector<std::uint8_t>& bytes) {
    auto decoded = draughts::snapshotformat::Decode(bytes);
    EXPECT_TRUE(decoded.snapshot) << decoded.error;
    return decoded.snapshot.value_or(GameSnapshot{});
}

struct Counts {
    int kings = 0;
    int captures = 0;
};
// Captures are counted in pieces, not in moves: a move that kills two adds 2. The history pointer
// is followed without a check, so the logic passed in must own a list.
Counts CountKingsAndCaptures(const CheckersLogic& logic) {
    Counts counts;
    for (const auto& move : *logic.histories) {
        counts.captures += static_cast<int>(move.killedPieces.size());
        counts.kings += move.turnedKingAfterMove ? 1 : 0;
    }
    return counts;
}

TEST(SnapshotRoundTrip, GivesBackTheSameGame) {
    struct Case {
        const char* name;
        GameSnapshot snapshot;
    };
    std::vector<Case> cases;
    for (const int size : {6, 8, 10}) {
        GameSnapshot fresh;
        fresh.logic = std::make_shared<CheckersLogic>(size, draughts::RuleSet{});
        cases.push_back({"a fresh game", fresh});
    }
    {
        GameSnapshot none;
        none.gameMode = GameModeType::TWOPLAYER;
        // 0.001 has no exact binary form and SameGame compares the bits, so a clock stored through
        // rounded text would be caught here.
        none.gameTime = 1e-3f;
        cases.push_back({"a record without a position", none});
    }
    {
        GameSnapshot flags;
        draughts::RuleSet rules;
        rules.captureBackward = false;
        rules.flyingKing = false;
        rules.flyingKingStopAfterCapture = true;
        rules.kingCapturePriority = false;
        rules.captureMandatory = false;
        rules.captureMandatoryMaxMen = true;
        flags.logic = std::make_shared<CheckersLogic>(10, rules);
        flags.gameMode = GameModeType::EXPERT;
        flags.gameTime = 3599.999f;
        // The largest signed 32-bit value beside a 0 tests both ends of the counters' non-negative
        // range.
        flags.moveRed = 2147483647;
        flags.moveBlack = 0;
        cases.push_back({"every flag flipped and extreme counters", flags});
    }
    cases.push_back({"a long game with captures and kings", snapshottest::PlayedSnapshot(160, 7)});
    cases.push_back({"a long 10 x 10 game", snapshottest::PlayedSnapshot(200, 3, 10)});

    for (const auto& c : cases) {
        const GameSnapshot back = Decode(snapshottest::EncodeOrFail(c.snapshot));
        std::string why;
        EXPECT_TRUE(snapshottest::SameGame(c.snapshot, back, &why)) << c.name << ": " << why;
        // SameGame already requires equal levels, but no case sets one; this pins the value read
        // back to 0 itself.
        EXPECT_EQ(back.level, 0) << c.name;
    }
}

TEST(SnapshotRoundTrip, ALongGameKeepsItsCapturesKingsAndWholeHistory) {
    const GameSnapshot snapshot = snapshottest::PlayedSnapshot(160, 7);
    const Counts played = CountKingsAndCaptures(*snapshot.logic);
    // The seed is chosen for a game that has both; the check keeps it so.
    ASSERT_GT(played.captures, 5);
    ASSERT_GT(played.kings, 0);
    const GameSnapshot back = Decode(snapshottest::EncodeOrFail(snapshot));
    // Decode hands back a record without a logic after a failure, so the pointer must be checked
    // before the lines below follow it.
    ASSERT_TRUE(back.logic);
    EXPECT_EQ(back.logic->histories->size(), snapshot.logic->histories->size());
    EXPECT_EQ(CountKingsAndCaptures(*back.logic).captures, played.captures);
    // The history read back is one that Undo can take back to the very first position.
    back.logic->Undo(static_cast<std::int32_t>(back.logic->histories->size()));
    const CheckersLogic start(8, draughts::RuleSet{});
    // After undoing the full history the board must equal that of a newly made 8 x 8 game, with
    // both piece counters back at 12. This shows that captured pieces come back too, not just the
    // moved ones.
    EXPECT_TRUE(back.logic->Board == start.Board);
    EXPECT_EQ(back.logic->redCount, 12);
    EXPECT_EQ(back.logic->blackCount, 12);
}

// The record the game screen keeps is refilled with Copy at every human turn, so it shares the
// live game's list: what is stored later holds the moves made since, and the list is written once.
TEST(SnapshotRoundTrip, ARecordRefilledWithCopyStoresTheSharedHistory) {
    CheckersLogic live(8, draughts::RuleSet{});
    GameSnapshot snapshot;
    snapshot.logic = std::make_shared<CheckersLogic>(live.Clone());
    // The empty history is stored first, as the baseline for the later encoding of the same
    // record.
    ASSERT_TRUE(Decode(snapshottest::EncodeOrFail(snapshot)).logic->histories->empty());
    snapshot.logic->Copy(live);
    // This compares the pointers, not the lists: Copy has to share the live game's list for the
    // rest of the test to mean anything.
    ASSERT_EQ(snapshot.logic->histories, live.histories);
    snapshottest::PlayRandomPlies(live, 12, 11, true);
    snapshot.logic->Copy(live);
    // Twelve plies with RED first give six moves to each side.
    snapshot.moveRed = 6;
    snapshot.moveBlack = 6;

    const GameSnapshot back = Decode(snapshottest::EncodeOrFail(snapshot));
    ASSERT_TRUE(back.logic);
    // The number of plies played was not looked at above, so this also fails if the random game
    // stopped before its twelfth ply.
    EXPECT_EQ(back.logic->histories->size(), 12u);
    EXPECT_EQ(*back.logic->histories, *live.histories);
    EXPECT_TRUE(back.logic->Board == live.Board);
    // What is read back owns its list.
    EXPECT_NE(back.logic->histories, live.histories);
}

TEST(SnapshotRoundTrip, KeepsTheClockToTheBit) {
    // The values mix an exact zero, fractions without an exact binary form such as 0.1, and
    // 3.4e38, close to the largest finite float.
    for (const float time : {0.0f, 0.1f, 83.5f, 1234.567f, 86400.0f, 3.4e38f}) {
        GameSnapshot snapshot;
        snapshot.gameTime = time;
        // Unequal counters, so that red and black swapped in the format would be noticed.
        snapshot.moveRed = 17;
        snapshot.moveBlack = 16;
        const GameSnapshot back = Decode(snapshottest::EncodeOrFail(snapshot));
        std::string why;
        EXPECT_TRUE(snapshottest::SameGame(snapshot, back, &why)) << time << ": " << why;
    }
}

}  // namespace
