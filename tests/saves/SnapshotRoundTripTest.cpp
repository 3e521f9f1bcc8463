#include <gtest/gtest.h>

#include "SnapshotTestSupport.h"
#include "rules/GameNotation.h"
#include "saves/SnapshotFormat.h"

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
        // The largest counter read (a larger one could overflow as the game counts on).
        flags.moveRed = draughts::snapshotformat::kMaxMoveCounter;
        flags.moveBlack = 0;
        cases.push_back({"every flag flipped and extreme counters", flags});
    }
    cases.push_back({"a long game with captures and kings", snapshottest::PlayedSnapshot(160, 7)});
    cases.push_back({"a long 10 x 10 game", snapshottest::PlayedSnapshot(200, 3, 10)});

    for (const auto& c : cases) {
        const GameSnapshot back = Decode(snapshottest::EncodeOrFail(c.snapshot));
        std::string why;
        EXPECT_TRUE(snapshottest::SameGame(c.snapshot, back, &why)) << c.name << ": " << why;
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
    ASSERT_TRUE(back.logic);
    EXPECT_EQ(back.logic->histories->size(), snapshot.logic->histories->size());
    EXPECT_EQ(CountKingsAndCaptures(*back.logic).captures, played.captures);
    // The history read back is one that Undo can take back to the very first position.
    back.logic->Undo(static_cast<std::int32_t>(back.logic->histories->size()));
    const CheckersLogic start(8, draughts::RuleSet{});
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
    ASSERT_TRUE(Decode(snapshottest::EncodeOrFail(snapshot)).logic->histories->empty());
    snapshot.logic->Copy(live);
    ASSERT_EQ(snapshot.logic->histories, live.histories);
    snapshottest::PlayRandomPlies(live, 12, 11, true);
    snapshot.logic->Copy(live);
    snapshot.moveRed = 6;
    snapshot.moveBlack = 6;

    const GameSnapshot back = Decode(snapshottest::EncodeOrFail(snapshot));
    ASSERT_TRUE(back.logic);
    EXPECT_EQ(back.logic->histories->size(), 12u);
    EXPECT_EQ(*back.logic->histories, *live.histories);
    EXPECT_TRUE(back.logic->Board == live.Board);
    // What is read back owns its list.
    EXPECT_NE(back.logic->histories, live.histories);
}

// Older versions listed captures that cross a piece taken earlier in the same capture; a stored
// game whose history holds one still loads, resumes, names the move by its first and last squares
// and takes it back.
TEST(SnapshotRoundTrip, AHistoryWithACaptureNoLongerListedStillLoadsAndTakesBack) {
    auto logic = std::make_shared<CheckersLogic>(10, draughts::RuleSet{});
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            logic->SetPieceAt(x, y, Role::NONE);
        }
    }
    // International, Black to play: White 11 20 29 31 38 41 50, Black 3 7 8 9 10 18 45, king 49.
    for (const auto& [x, y] : {std::pair{1, 7}, {8, 6}, {6, 4}, {1, 3}, {4, 2}, {1, 1}, {8, 0}}) {
        logic->SetPieceAt(x, y, Role::RED);
    }
    for (const auto& [x, y] : {std::pair{5, 9}, {2, 8}, {4, 8}, {6, 8}, {8, 8}, {4, 6}, {9, 1}}) {
        logic->SetPieceAt(x, y, Role::BLACK);
    }
    logic->SetPieceAt(6, 0, Role::KING_BLACK);
    logic->redCount = 7;
    logic->blackCount = 8;
    const auto before = logic->Board;
    // 49x27x36x47x24x15: the step 47-24 crosses 38, taken first.
    logic->MakeMoveSeq(
        {draughts::CheckersMove(6, 0, 4, 2, 2, 4), draughts::CheckersMove(2, 4, 1, 3, 0, 2),
         draughts::CheckersMove(0, 2, 1, 1, 2, 0), draughts::CheckersMove(2, 0, 6, 4, 7, 5),
         draughts::CheckersMove(7, 5, 8, 6, 9, 7)});
    GameSnapshot snapshot;
    snapshot.logic = logic;
    snapshot.moveBlack = 1;

    const GameSnapshot back = Decode(snapshottest::EncodeOrFail(snapshot));
    std::string why;
    ASSERT_TRUE(snapshottest::SameGame(snapshot, back, &why)) << why;
    EXPECT_TRUE(back.logic->GetLegalMoves(Role::RED).has_value());
    const draughts::NotatedGame notated = draughts::NotateGame(*back.logic, Role::RED);
    // The record opens with BLACK, which the numbering then gives White: 49x15 reads 2x36.
    EXPECT_EQ(notated.moves, std::vector<std::string>{"2x36"});
    EXPECT_NE(notated.problem.find("not a legal move"), std::string::npos) << notated.problem;
    back.logic->Undo(1);
    EXPECT_TRUE(back.logic->Board == before);
    EXPECT_EQ(back.logic->redCount, 7);
    EXPECT_EQ(back.logic->blackCount, 8);
}

TEST(SnapshotRoundTrip, KeepsTheClockToTheBit) {
    for (const float time : {0.0f, 0.1f, 83.5f, 1234.567f, 86400.0f, 3.4e38f}) {
        GameSnapshot snapshot;
        snapshot.gameTime = time;
        snapshot.moveRed = 17;
        snapshot.moveBlack = 16;
        const GameSnapshot back = Decode(snapshottest::EncodeOrFail(snapshot));
        std::string why;
        EXPECT_TRUE(snapshottest::SameGame(snapshot, back, &why)) << time << ": " << why;
    }
}

}  // namespace
