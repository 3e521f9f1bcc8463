// Feeds arbitrary bytes to the snapshot file's reader: the MS-NRBF layer and the mapping onto the
// game's types. Neither may crash, hang or allocate past the reader's budget (the fuzzer runs with
// an RSS limit). A message the reader accepts
// must write and read again; a snapshot it accepts must encode and decode again as the same game.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/SnapshotFormat.h"

namespace {

bool SameGame(const draughts::GameProgressUtils::GameSnapshot& a,
              const draughts::GameProgressUtils::GameSnapshot& b) {
    if (a.gameMode != b.gameMode || a.level != b.level || a.moveRed != b.moveRed ||
        a.moveBlack != b.moveBlack ||
        std::bit_cast<std::uint32_t>(a.gameTime) != std::bit_cast<std::uint32_t>(b.gameTime) ||
        (a.logic == nullptr) != (b.logic == nullptr)) {
        return false;
    }
    if (a.logic == nullptr) {
        return true;
    }
    const auto& x = *a.logic;
    const auto& y = *b.logic;
    return x.boardSize == y.boardSize && x.captureBackward == y.captureBackward &&
           x.flyingKing == y.flyingKing &&
           x.flyingKingStopAfterCapture == y.flyingKingStopAfterCapture &&
           x.kingCapturePriority == y.kingCapturePriority &&
           x.captureMandatory == y.captureMandatory &&
           x.captureMandatoryMaxMen == y.captureMandatoryMaxMen && x.Board == y.Board &&
           x.redCount == y.redCount && x.blackCount == y.blackCount && *x.histories == *y.histories;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game reads no larger file.
    if (size > draughts::snapshotformat::kMaxFileBytes) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data, size);

    // The snapshot's own bound on array items keeps each run small; the rule is the same.
    engine::nrbf::ReadLimits limits;
    limits.maxArrayItems = std::size_t{1} << 17;
    if (const auto read = engine::nrbf::Read(bytes, limits)) {
        // A graph read back may still be one the writer refuses (a value type reached through
        // itself, say); one it writes must read again.
        if (const auto written = engine::nrbf::Write(*read.message)) {
            if (!engine::nrbf::Read(*written.bytes, limits)) {
                std::abort();
            }
        }
    }

    const auto decoded = draughts::snapshotformat::Decode(bytes);
    if (!decoded.snapshot) {
        // The reason goes to one log line: it quotes no more than a short excerpt.
        if (decoded.error.empty() || decoded.error.size() > 300) {
            std::abort();
        }
        return 0;
    }
    const auto encoded = draughts::snapshotformat::Encode(*decoded.snapshot);
    if (!encoded.bytes) {
        std::abort();
    }
    const auto again = draughts::snapshotformat::Decode(*encoded.bytes);
    if (!again.snapshot || !SameGame(*decoded.snapshot, *again.snapshot)) {
        std::abort();
    }
    return 0;
}
