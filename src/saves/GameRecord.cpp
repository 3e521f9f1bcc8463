/*
 * Turns a game into PDN text and appends it to a growing file in such a way that an interrupted
 * append can be undone. An append first has MendGameRecords settle an earlier one, then inspects
 * the file's end and moves aside a file that cannot take more. It then writes a marker with the
 * old size and the new text's length and hash, adds the text and removes the marker. The marker
 * carries this state from one run to the next: mending compares it with the file and cuts the file
 * back when the text is not there whole. It must therefore be written before the text and removed
 * after the file is settled.
 */
#include "saves/GameRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/base/DamagedCopies.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "rules/GameNotation.h"
#include "rules/Pdn.h"
#include "saves/GameModeNames.h"

namespace draughts {
namespace {

// How much of the file's end is read before an append: enough for the last record of any game.
constexpr std::size_t kTailBytes = std::size_t{64} * 1024;

constexpr engine::DamagedCopyNaming kDamagedNaming{".damaged.", ".damaged"};
constexpr std::size_t kKeptDamagedCopies = 5;

// Beside the file while an append is under way: the file's size before it, the length of the
// text appended and that text's hash ("<size> <length> <hash>\n").
std::filesystem::path PendingPath(const std::filesystem::path& path) {
    return path.string() + ".append";
}

// The cast matters where char is signed: a byte such as 0xE9 would be widened with its upper bits
// set and give another hash.
std::uint64_t Hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;  // 64-bit FNV-1a
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

struct Pending {
    std::uint64_t size = 0;
    std::uint64_t length = 0;
    std::uint64_t hash = 0;
};

// Reads the numbers in the order AppendMarkerText writes them: "1000 200 77" gives size 1000,
// length 200 and hash 77. Fewer than three gives none, and MendGameRecords then leaves the record
// file as it is.
std::optional<Pending> ParsePending(const std::string& text) {
    Pending pending;
    std::istringstream in(text);
    if (!(in >> pending.size >> pending.length >> pending.hash)) {
        return std::nullopt;
    }
    return pending;
}

// `length` bytes of the file from `offset`, or none when it holds fewer.
std::optional<std::string> ReadAt(const std::filesystem::path& path, std::uint64_t offset,
                                  std::size_t length) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(length, '\0');
    if (!in.seekg(static_cast<std::streamoff>(offset)) ||
        !in.read(bytes.data(), static_cast<std::streamsize>(length))) {
        return std::nullopt;
    }
    return bytes;
}

// Follows a symbolic link, so a link to a regular file has a size; a missing file, a folder or a
// dangling link gives none.
std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? std::nullopt : std::optional<std::uint64_t>(size);
}

// The marker goes without a folder flush: one that comes back after a power cut names an append
// whose bytes match it, which MendGameRecords leaves as it is.
void RemoveMarker(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::remove(PendingPath(path), ec)) {
        engine::NotifyFileChanged(PendingPath(path));
    } else if (ec) {
        engine::Log::Warning("cannot remove " + PendingPath(path).string() + ": " + ec.message());
    }
}

// Cuts the file back to `size` bytes, for good.
bool CutBack(const std::filesystem::path& path, std::uint64_t size) {
    // O_NONBLOCK keeps the open from waiting for a reader should the path name a FIFO.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The cut is flushed before success is reported, because the callers then remove the marker,
    // which holds the old size.
    const bool cut = ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    engine::NotifyFileChanged(path);
    return cut;
}

// Why the file's end cannot take another record, or nothing when it can. `tail` is the end of
// the file, `whole` whether it is all of it.
std::optional<std::string> Damage(std::string_view tail, bool whole) {
    if (tail.find('\0') != std::string_view::npos) {
        return "it holds binary data";
    }
    // The last record that begins within the tail must read as PDN.
    std::size_t start = tail.rfind("\n[Event ");
    // The search finds the newline before the tag, so 1 is added to start at the bracket. The
    // file's first record has no newline before it and is accepted at 0 when the tail is the whole
    // file.
    start = start == std::string_view::npos ? (whole && tail.starts_with("[Event ") ? 0 : start)
                                            : start + 1;
    // No record begins here, as in an empty file or when the last one is longer than the tail;
    // this does not count as damage.
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    for (const PdnGame& game : ReadPdn(tail.substr(start))) {
        if (game.readError) {
            return "its last game: " + *game.readError;
        }
    }
    return std::nullopt;
}

PdnHeader HeaderFor(GameModeType mode, const std::string& date) {
    if (mode == GameModeType::TWOPLAYER) {
        return {"Two players", date, "Player 1", "Player 2"};
    }
    const std::string level(GameModeName(mode));
    return {"Against the computer (" + level + ")", date, "Player", "Computer (" + level + ")"};
}

}  // namespace

std::string GameRecordText(const CheckersLogic& logic, Role sideToMove, GameModeType mode,
                           PdnOutcome outcome, const std::string& date) {
    const NotatedGame notated = NotateGame(logic, sideToMove);
    // A notation problem is logged but does not stop the record, which is still made from what
    // NotateGame returned.
    if (!notated.problem.empty()) {
        engine::Log::Warning("game record: " + notated.problem);
    }
    PdnGame record = MakePdnRecord(notated, outcome, HeaderFor(mode, date));
    return WritePdnRecord(record, notated);
}

std::string PdnDateToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "????.??.??";
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

std::filesystem::path GameRecordPath(const std::string& dataPath) {
    return std::filesystem::path(dataPath) / "games.pdn";
}

std::string AppendMarkerText(std::uint64_t size, std::string_view text) {
    return std::to_string(size) + " " + std::to_string(text.size()) + " " +
           std::to_string(Hash(text)) + "\n";
}

bool MendGameRecords(const std::filesystem::path& path) {
    engine::RemoveLeftoverTemporaries(path);
    engine::RemoveLeftoverTemporaries(PendingPath(path));
    const std::filesystem::path pendingPath = PendingPath(path);
    std::error_code ec;
    if (!std::filesystem::exists(pendingPath, ec)) {
        return true;
    }
    const auto text = engine::ReadFileText(pendingPath, 256);
    const auto pending = text ? ParsePending(*text) : std::nullopt;
    const auto size = RegularFileSize(path);
    // A file no longer than the marker's size holds none of the text, so just the marker goes.
    if (pending && size && *size > pending->size) {
        // With a marker of size 1000 and length 200, a file of 1120 bytes falls short of 1200 and
        // is cut back to 1000. From 1200 bytes on, the 200 bytes at offset 1000 are hashed too,
        // since after a power cut a file can have its length without its contents.
        const bool whole = *size >= pending->size + pending->length;
        const auto appended = whole ? ReadAt(path, pending->size, pending->length) : std::nullopt;
        if (!appended || Hash(*appended) != pending->hash) {
            if (!CutBack(path, pending->size)) {
                engine::Log::Error("cannot mend " + path.string() +
                                   ": its last game's record was cut off, and cannot be removed");
                return false;
            }
            engine::Log::Warning("mended " + path.string() + ": removed " +
                                 std::to_string(*size - pending->size) +
                                 " bytes of a game's record that an interruption cut off");
        }
    }
    // Comes after the cut: were the marker removed first, a stop in between would leave a partial
    // record with nothing to tell where it began.
    if (const auto removed = engine::RemoveFileDurably(pendingPath); !removed.removed && !removed) {
        engine::Log::Warning("cannot remove " + pendingPath.string() + ": " + removed.error);
        return false;
    }
    return true;
}

bool AppendGameRecord(const std::filesystem::path& path, const std::string& record) {
    // The marker written below replaces an older one, so the older one has to be settled while its
    // size is still known.
    if (!MendGameRecords(path)) {
        engine::Log::Error("game record not written: " + path.string() + " cannot be mended");
        return false;
    }
    std::error_code ec;
    std::uint64_t size = 0;
    std::string tail;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        std::optional<std::string> reason;
        if (const auto regular = RegularFileSize(path)) {
            size = *regular;
            // A file of 100000 bytes is read from offset 34464 for 65536 bytes; one of 500 bytes
            // is read whole from 0, and Damage learns this from length == size.
            const std::size_t length =
                static_cast<std::size_t>(std::min<std::uint64_t>(size, kTailBytes));
            if (auto read = ReadAt(path, size - length, length)) {
                tail = std::move(*read);
                reason = Damage(tail, length == size);
            } else {
                reason = "it cannot be read";
            }
        } else {
            reason = "it is not a regular file";
        }
        if (reason) {
            const auto kept =
                engine::KeepDamagedCopy(path, kDamagedNaming, true, kKeptDamagedCopies);
            if (!kept) {
                engine::Log::Error("game record not written: " + path.string() +
                                   " cannot take it (" + *reason + ") nor be kept aside (" +
                                   kept.error + ")");
                return false;
            }
            engine::Log::Warning(path.string() + " cannot take another game (" + *reason +
                                 "): kept as " + kept.path->string() + ", a new file begins");
            // The name is free now, so the marker must record an old size of 0, and no separating
            // newline is needed.
            size = 0;
            tail.clear();
        }
    }
    // A file that does not end in a newline gets one first, so that the record's first tag begins
    // a line, where Damage searches for it. The newline belongs to the text, so the marker's
    // length and hash cover it.
    const std::string text = (!tail.empty() && tail.back() != '\n' ? "\n" : "") + record;
    if (const auto marked =
            engine::WriteFileAtomically(PendingPath(path), AppendMarkerText(size, text));
        !marked) {
        engine::Log::Error("game record not written: " + marked.error);
        return false;
    }
    const auto appended = engine::AppendToFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!appended) {
        // What reached the file is taken back now, or at the next start from the marker.
        if (RegularFileSize(path).value_or(0) > size && !CutBack(path, size)) {
            // Returns without RemoveMarker, since the next mending needs the marker's size to
            // finish the cut.
            engine::Log::Error("game record not written: " + appended.error);
            return false;
        }
        RemoveMarker(path);
        engine::Log::Error("game record not written: " + appended.error);
        return false;
    }
    // A crash just before this loses nothing: the next mending finds the hash matching and keeps
    // the record.
    RemoveMarker(path);
    return true;
}

}  // namespace draughts
