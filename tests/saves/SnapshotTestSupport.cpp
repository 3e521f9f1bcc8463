/*
 * Builds games for the snapshot tests and compares them after a trip through the encoder. Random
 * play is driven by a seed, so a test can rely on what a given game contains. A played snapshot is
 * filled from a live game only after the last ply, then encoded, decoded elsewhere and compared
 * field by field, with the first difference reported in words.
 */
#include "SnapshotTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "saves/SnapshotFormat.h"

namespace snapshottest {

using draughts::CheckersLogic;
using draughts::Role;

int PlayRandomPlies(CheckersLogic& logic, int plies, std::uint32_t seed, bool redFirst) {
    std::mt19937 random(seed);
    Role side = redFirst ? Role::RED : Role::BLACK;
    for (int ply = 0; ply < plies; ++ply) {
        const auto moves = logic.GetLegalMoves(side);
        if (!moves) {
            return ply;
        }
        // The size is the divisor, so a list that is present must hold at least one sequence.
        logic.MakeMoveSeq((*moves)[random() % moves->size()]);
        side = side == Role::RED ? Role::BLACK : Role::RED;
    }
    return plies;
}

GameSnapshot PlayedSnapshot(int plies, std::uint32_t seed, std::int32_t size) {
    CheckersLogic live(size, draughts::RuleSet{});
    GameSnapshot snapshot;
    snapshot.gameMode = draughts::GameModeType::HARD;
    snapshot.logic = std::make_shared<CheckersLogic>(live.Clone());
    const int played = PlayRandomPlies(live, plies, seed, true);
    snapshot.logic->Copy(live);
    // RED moves first and so has the extra ply of an odd count: 7 plies give 4 and 3.
    snapshot.moveRed = (played + 1) / 2;
    snapshot.moveBlack = played / 2;
    snapshot.gameTime = 61.25f + static_cast<float>(played) * 0.1f;
    return snapshot;
}

std::vector<std::uint8_t> EncodeOrFail(const GameSnapshot& snapshot) {
    auto encoded = draughts::snapshotformat::Encode(snapshot);
    // A failed encoding is recorded without stopping the test, and the caller goes on with an
    // empty vector.
    EXPECT_TRUE(encoded.bytes) << encoded.error;
    return encoded.bytes.value_or(std::vector<std::uint8_t>{});
}

// The text in why must point to a string; it is written only when the games differ.
bool SameGame(const GameSnapshot& a, const GameSnapshot& b, std::string* why) {
    auto differ = [&](const char* what) {
        *why = what;
        return false;
    };
    if (a.gameMode != b.gameMode || a.level != b.level || a.moveRed != b.moveRed ||
        a.moveBlack != b.moveBlack) {
        return differ("mode, level or move counters");
    }
    // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, which == on floats would
    // not.
    if (std::bit_cast<std::uint32_t>(a.gameTime) != std::bit_cast<std::uint32_t>(b.gameTime)) {
        return differ("gameTime");
    }
    if (!a.logic || !b.logic) {
        // Two records without a logic are the same game; one alone is a difference.
        return a.logic == b.logic || differ("logic present in only one");
    }
    const CheckersLogic& x = *a.logic;
    const CheckersLogic& y = *b.logic;
    if (x.boardSize != y.boardSize || x.rules.captureBackward != y.rules.captureBackward ||
        x.rules.flyingKing != y.rules.flyingKing ||
        x.rules.flyingKingStopAfterCapture != y.rules.flyingKingStopAfterCapture ||
        x.rules.kingCapturePriority != y.rules.kingCapturePriority ||
        x.rules.captureMandatory != y.rules.captureMandatory ||
        x.rules.captureMandatoryMaxMen != y.rules.captureMandatoryMaxMen) {
        return differ("size or rule flags");
    }
    if (!(x.Board == y.Board) || x.redCount != y.redCount || x.blackCount != y.blackCount) {
        return differ("board or piece counters");
    }
    // Lists are compared by content, since a decoded game has its own. A missing list counts as a
    // difference even when both lack one.
    if (!x.histories || !y.histories || *x.histories != *y.histories) {
        return differ("history");
    }
    return true;
}

}  // namespace snapshottest
