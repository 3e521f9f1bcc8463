/*
 * Stores, loads and removes one saved game per computer level, passing bytes between the disk and
 * snapshotformat. The overloads without a data path forward to their namesakes with
 * engine::PersistentDataPath(). Loads, saves and removals share a process-wide set of paths: a
 * load that finds a file unreadable or damaged puts its path there, and the next save or removal
 * of that path moves the file aside before going on. Failures end in a log line and false or none.
 */
#include "saves/GameProgressUtils.h"

#include <mutex>
#include <set>
#include <system_error>

#include "engine/base/DamagedCopies.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Paths.h"
#include "saves/GameModeNames.h"
#include "saves/SnapshotFormat.h"

namespace draughts {

std::string GameProgressUtils::SnapshotFileNameWithAILevel(std::int32_t AILevel) {
    return "snapshot" + std::to_string(AILevel) + ".dat";
}

std::filesystem::path GameProgressUtils::SnapshotPath(const std::string& dataPath,
                                                      std::int32_t AILevel) {
    return std::filesystem::path(dataPath + SnapshotFileNameWithAILevel(AILevel));
}

void GameProgressUtils::RemoveLeftovers(const std::string& dataPath) {
    for (std::int32_t level = 0; level < kComputerLevelCount; ++level) {
        engine::RemoveLeftoverTemporaries(SnapshotPath(dataPath, level));
    }
}

bool GameProgressUtils::SaveSnapshot(const std::optional<GameSnapshot>& snapshot,
                                     std::int32_t AILevel) {
    return SaveSnapshot(snapshot, AILevel, engine::PersistentDataPath());
}

std::optional<GameProgressUtils::GameSnapshot> GameProgressUtils::LoadSnapShot(
    std::int32_t AILevel) {
    return LoadSnapShot(AILevel, engine::PersistentDataPath());
}

bool GameProgressUtils::RemoveSnapShot(std::int32_t AILevel) {
    return RemoveSnapShot(AILevel, engine::PersistentDataPath());
}

bool GameProgressUtils::SaveSnapshot(const std::optional<GameSnapshot>& snapshot,
                                     std::int32_t AILevel, const std::string& dataPath) {
    if (!snapshot) {
        return true;
    }
    const auto path = SnapshotPath(dataPath, AILevel);
    const auto encoded = snapshotformat::Encode(*snapshot);
    if (!encoded.bytes) {
        engine::Log::Warning("snapshot " + path.string() + " not written: " + encoded.error);
        return false;
    }
    // A record that would not load again must not replace a file that does.
    if (const auto check = snapshotformat::Decode(*encoded.bytes); !check.snapshot) {
        engine::Log::Warning("snapshot " + path.string() +
                             " not written, it would not load: " + check.error);
        return false;
    }
    // The order matters: a snapshot that failed the checks above leaves the damaged file under its
    // own name, and the write below would replace that file if it were not moved first.
    if (!KeepDamagedBeforeReplacing(path)) {
        engine::Log::Warning("snapshot " + path.string() +
                             " not written: no copy of the damaged file could be kept");
        return false;
    }
    const auto written = engine::WriteFileAtomically(path, *encoded.bytes);
    if (!written) {
        engine::Log::Warning("snapshot not written: " + written.error);
        return false;
    }
    return true;
}

std::optional<GameProgressUtils::GameSnapshot> GameProgressUtils::LoadSnapShot(
    std::int32_t AILevel, const std::string& dataPath) {
    const auto path = SnapshotPath(dataPath, AILevel);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    std::string error;
    const auto bytes = engine::ReadFileBytes(path, snapshotformat::kMaxFileBytes, &error);
    if (!bytes) {
        engine::Log::Warning("snapshot ignored: " + error);
        RememberDamaged(path);
        return std::nullopt;
    }
    auto decoded = snapshotformat::Decode(*bytes);
    if (!decoded.snapshot) {
        engine::Log::Warning("snapshot " + path.string() +
                             " ignored, it is damaged: " + decoded.error);
        RememberDamaged(path);
        return std::nullopt;
    }
    return std::move(decoded.snapshot);
}

namespace {

// The files found damaged by this process and not yet kept aside.
std::mutex damagedMutex;
// Keyed by the exact path, so an entry is found when the save or removal gets the same data path
// and level as the load that made it. The set lives in memory: after a restart, a damaged file is
// known again once a load has met it.
std::set<std::filesystem::path> damagedFiles;

}  // namespace

void GameProgressUtils::RememberDamaged(const std::filesystem::path& path) {
    std::lock_guard lock(damagedMutex);
    damagedFiles.insert(path);
}

bool GameProgressUtils::KeepDamagedBeforeReplacing(const std::filesystem::path& path) {
    {
        std::lock_guard lock(damagedMutex);
        // Erasing tests and claims the entry in one locked step, so of two threads storing the
        // same level one does the move. The lock ends with this block because RememberDamaged
        // below takes the same non-recursive mutex.
        if (damagedFiles.erase(path) == 0) {
            return true;
        }
    }
    std::error_code ec;
    // Looks at the name itself without following a link, so a dangling link still counts as
    // something to move.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        return true;
    }
    const auto kept =
        engine::KeepDamagedCopy(path, {".damaged-"}, /*move=*/true, kKeptDamagedCopies);
    if (!kept) {
        engine::Log::Warning("the damaged snapshot stays as it is: " + kept.error);
        // The entry goes back so that the next save or removal tries the move again instead of
        // replacing the file.
        RememberDamaged(path);
        return false;
    }
    engine::Log::Info("kept the damaged snapshot as " + kept.path->string());
    return true;
}

bool GameProgressUtils::RemoveSnapShot(std::int32_t AILevel, const std::string& dataPath) {
    const auto path = SnapshotPath(dataPath, AILevel);
    // A damaged file is moved aside rather than deleted; if that fails, it stays and the removal
    // is refused.
    if (!KeepDamagedBeforeReplacing(path)) {
        return false;
    }
    const auto removed = engine::RemoveFileDurably(path);
    if (!removed) {
        engine::Log::Warning("snapshot not removed: " + removed.error);
        return false;
    }
    return true;
}

}  // namespace draughts
