#include <gtest/gtest.h>

#include <algorithm>

#include "HostileSnapshots.h"
#include "SnapshotTestSupport.h"
#include "engine/nrbf/Reader.h"
#include "saves/SnapshotFormat.h"

namespace {

using namespace engine::nrbf;
using draughts::snapshotformat::Decode;
using draughts::snapshotformat::kMaxFileBytes;
using draughts::snapshotformat::SnapshotReadLimits;
using snapshottest::Hostile;

std::size_t BudgetFor(std::size_t size) {
    const ReadLimits limits = SnapshotReadLimits();
    return std::min(limits.maxBudgetBytes,
                    limits.minBudgetBytes + limits.budgetBytesPerInputByte * size);
}

// The longest histories read, in files the game writes: moves only, or moves capturing many
// pieces each. They load, with room to spare in the reader's budget; one entry more is refused.
TEST(SnapshotHostile, TheLongestHistoriesReadStillLoad) {
    const int longest = static_cast<int>(draughts::snapshotformat::kMaxHistoryEntries);
    for (const auto& [moves, captures] : {std::pair{longest, 0}, std::pair{1000, 14}}) {
        SCOPED_TRACE(std::to_string(moves) + " moves of " + std::to_string(captures));
        const auto snapshot = snapshottest::LongGame(moves, captures);
        const auto bytes = snapshottest::EncodeOrFail(snapshot);
        ASSERT_LE(bytes.size(), kMaxFileBytes);
        const auto read = Read(bytes, SnapshotReadLimits());
        ASSERT_TRUE(read) << read.error;
        EXPECT_LT(read.budgetUsed, BudgetFor(bytes.size()) * 9 / 10);
        const auto decoded = Decode(bytes);
        ASSERT_TRUE(decoded.snapshot) << decoded.error;
        std::string why;
        EXPECT_TRUE(snapshottest::SameGame(snapshot, *decoded.snapshot, &why)) << why;

        auto longer = snapshottest::LongGame(moves, captures);
        longer.logic->histories->back().killedPieces.emplace_back(draughts::Position{0, 0},
                                                                  draughts::Role::BLACK);
        const auto refused = Decode(snapshottest::EncodeOrFail(longer));
        EXPECT_FALSE(refused.snapshot);
        EXPECT_NE(refused.error.find("longer than 15000"), std::string::npos) << refused.error;
    }
}

// Whatever history the reader takes, however tightly another writer packed it, the game can
// write it back and read that again: a game that loads goes on being saved.
TEST(SnapshotHostile, AnySnapshotReadCanBeWrittenBackAndReadAgain) {
    const int longest = static_cast<int>(draughts::snapshotformat::kMaxHistoryEntries);
    for (const int moves : {longest, 30000}) {
        SCOPED_TRACE(std::to_string(moves) + " moves");
        const auto bytes = snapshottest::CompactHistory(moves);
        ASSERT_LE(bytes.size(), kMaxFileBytes);
        const auto decoded = Decode(bytes);
        EXPECT_EQ(decoded.snapshot.has_value(), moves <= longest) << decoded.error;
        if (!decoded.snapshot) {
            EXPECT_NE(decoded.error.find("longer than 15000"), std::string::npos) << decoded.error;
            continue;
        }
        ASSERT_EQ(decoded.snapshot->logic->histories->size(), static_cast<std::size_t>(moves));
        const auto written = snapshottest::EncodeOrFail(*decoded.snapshot);
        EXPECT_LE(written.size(), kMaxFileBytes);
        const auto again = Decode(written);
        ASSERT_TRUE(again.snapshot) << again.error;
        std::string why;
        EXPECT_TRUE(snapshottest::SameGame(*decoded.snapshot, *again.snapshot, &why)) << why;
    }
}

// Files made to amplify: refused with a short reason, having used no more than the budget of
// their size (what passes it is refused before it is built).
TEST(SnapshotHostile, AmplifyingFilesAreRefusedWithinTheBudget) {
    struct Case {
        Hostile kind;
        std::size_t size;
        const char* reason;
    };
    const Case cases[] = {
        {Hostile::LongName, 1 << 20, "longer than any this reader accepts"},
        {Hostile::LongName, 2 << 20, "longer than any this reader accepts"},
        {Hostile::ManyInstances, 1 << 20, "more memory"},
        {Hostile::ManyInstances, 2 << 20, "more memory"},
        // Within the budget at this size: read, and refused as no snapshot.
        {Hostile::WideClass, 1 << 20, "a Wide where GameProgressUtils+GameSnapshot belongs"},
        {Hostile::WideClass, 2 << 20, "more memory"},
        {Hostile::NullRuns, 1 << 20, "more memory"},
        // Each Decimal holds its text apart, each member a value: both are paid for.
        {Hostile::DecimalClass, 1 << 20, "more memory"},
        {Hostile::DecimalClass, 2 << 20, "more memory"},
        {Hostile::ObjectMembers, 1 << 20, "a Wide where GameProgressUtils+GameSnapshot belongs"},
        {Hostile::ObjectMembers, 2 << 20, "more memory"},
        // Small enough for the budget: the reader's message is refused by the snapshot's mapping,
        // whose reason quotes only the start of the long class name.
        {Hostile::ManyInstances, 4000, "where GameProgressUtils+GameSnapshot belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(snapshottest::NameOf(c.kind)) + ", " + std::to_string(c.size));
        const auto bytes = snapshottest::HostileFile(c.kind, c.size);
        ASSERT_LE(bytes.size(), c.size);
        const auto read = Read(bytes, SnapshotReadLimits());
        EXPECT_LE(read.budgetUsed, BudgetFor(bytes.size()));
        const auto decoded = Decode(bytes);
        EXPECT_FALSE(decoded.snapshot);
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error.substr(0, 300);
        EXPECT_LT(decoded.error.size(), 200u) << decoded.error.substr(0, 300);
    }
}

}  // namespace
