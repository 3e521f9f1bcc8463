#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "rules/CheckersLogic.h"
#include "saves/GameMode.h"

namespace draughts {

// The unfinished game of each computer strength, one file per level, kept so that leaving the
// game screen or closing the program loses nothing. The files are MS-NRBF messages whose root is
// a GameSnapshot (see SnapshotFormat.h for the record graph).
class GameProgressUtils {
public:
    // The stored game. A new record has every field zero or none.
    struct GameSnapshot {
        GameModeType gameMode = GameModeType::EASY;
        // Always 0: the strength is carried by the file name.
        std::int32_t level = 0;
        // Seconds of play so far.
        float gameTime = 0;
        // The position with its rule flags, counters and history; none for a record without one.
        std::shared_ptr<CheckersLogic> logic;
        std::int32_t moveRed = 0;
        std::int32_t moveBlack = 0;
    };

    // Writes the file of level `AILevel` atomically: a crash or a full disk leaves the previous
    // file as it was. No snapshot: nothing. A failed write is logged and returns false; the caller
    // may ignore it.
    static bool SaveSnapshot(const std::optional<GameSnapshot>& snapshot, std::int32_t AILevel);
    // The damaged copies of a snapshot kept beside it ("snapshot1.dat.damaged-N").
    static constexpr std::size_t kKeptDamagedCopies = 5;

    // The stored game of level `AILevel`. None when there is no file, and none with one warning in
    // the log when the file cannot be read or is not a sound snapshot (a regular file, at most
    // snapshotformat::kMaxFileBytes). That file is left as it is until the next store or removal
    // of that level, which first moves it aside as a damaged copy ("<file>.damaged-N" after the
    // newest, never over anything, kKeptDamagedCopies kept), or fails when it cannot.
    static std::optional<GameSnapshot> LoadSnapShot(std::int32_t AILevel);

    // Removes the file of level `AILevel`, so that a game that has ended never resumes. Removing
    // a name is atomic: the file is there whole or gone; its folder is flushed, so the removal
    // lasts through a power cut. No file: true. A failure is logged and returns false.
    static bool RemoveSnapShot(std::int32_t AILevel);

    // The same under a data directory given by its path (no trailing separator).
    static bool SaveSnapshot(const std::optional<GameSnapshot>& snapshot, std::int32_t AILevel,
                             const std::string& dataPath);
    static std::optional<GameSnapshot> LoadSnapShot(std::int32_t AILevel,
                                                    const std::string& dataPath);
    static bool RemoveSnapShot(std::int32_t AILevel, const std::string& dataPath);

    // The file of a level: the data directory's path immediately followed by the file name, with
    // no separator in between, so the file lies beside the data directory and its name begins
    // with the directory's own name ("/home/p/.local/share/draughtssnapshot2.dat").
    static std::filesystem::path SnapshotPath(const std::string& dataPath, std::int32_t AILevel);

    // Removes what interrupted stores of the files of every level left beside them (see
    // engine::RemoveLeftoverTemporaries). Run once at start, before any store.
    static void RemoveLeftovers(const std::string& dataPath);

private:
    static void RememberDamaged(const std::filesystem::path& path);
    // Moves a file found damaged aside; true when there is none (any more) in the way.
    static bool KeepDamagedBeforeReplacing(const std::filesystem::path& path);
    // "snapshot" followed by the level in decimal and ".dat".
    static std::string SnapshotFileNameWithAILevel(std::int32_t AILevel);
};

}  // namespace draughts
