// Feeds arbitrary bytes to the snapshot file's reader: the MS-NRBF layer and the mapping onto the
// game's types. Neither may crash, hang or allocate past the reader's budget (the fuzzer runs with
// an RSS limit; every Decimal's text is seen to be paid for). A message the reader accepts must
// write and read again; a snapshot it accepts must encode and decode again as the same game,
// within the largest file read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "saves/SnapshotFormat.h"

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
    return x.boardSize == y.boardSize && x.rules.captureBackward == y.rules.captureBackward &&
           x.rules.flyingKing == y.rules.flyingKing &&
           x.rules.flyingKingStopAfterCapture == y.rules.flyingKingStopAfterCapture &&
           x.rules.kingCapturePriority == y.rules.kingCapturePriority &&
           x.rules.captureMandatory == y.rules.captureMandatory &&
           x.rules.captureMandatoryMaxMen == y.rules.captureMandatoryMaxMen && x.Board == y.Board &&
           x.redCount == y.redCount && x.blackCount == y.blackCount && *x.histories == *y.histories;
}

// The bytes the message's Decimals hold apart from their values: the reader's budget pays for
// them as it builds them.
std::size_t DecimalBytes(const engine::nrbf::Message& message) {
    std::size_t bytes = 0;
    auto count = [&bytes](const engine::nrbf::Value& value) {
        if (const auto* primitive = std::get_if<engine::nrbf::Primitive>(&value)) {
            if (const auto* decimal = std::get_if<engine::nrbf::Decimal>(primitive)) {
                bytes += sizeof(std::string) + decimal->Text().size();
            }
        }
    };
    for (std::uint32_t i = 0; i < message.size(); ++i) {
        const auto& object = message[engine::nrbf::ObjectRef{i}];
        if (const auto* instance = std::get_if<engine::nrbf::ClassObject>(&object)) {
            for (std::size_t m = 0; m < instance->MemberCount(); ++m) {
                count(instance->ValueAt(m));
            }
        } else if (const auto* array = std::get_if<engine::nrbf::ArrayObject>(&object)) {
            for (const auto& item : array->items) {
                count(item);
            }
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game reads no larger file.
    if (size > draughts::snapshotformat::kMaxFileBytes) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data, size);

    // The snapshot's own limits keep each run small; the rules are the same.
    const engine::nrbf::ReadLimits limits = draughts::snapshotformat::SnapshotReadLimits();
    if (const auto read = engine::nrbf::Read(bytes, limits)) {
        if (DecimalBytes(*read.message) > read.budgetUsed) {
            std::abort();
        }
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
