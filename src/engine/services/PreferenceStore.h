#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/PreferenceFile.h"

namespace engine {

// The player's key-value store: texts and 32-bit integers by key. A key holds one value of one
// kind; reading it as the other kind gives the caller's default. Changes stay in memory until
// Commit writes the whole store at once, atomically, so a crash leaves the old file or the new one.
//
// Opening the store first removes the temporary files that interrupted commits left beside it.
// Loading never fails: a missing file is an empty store; a damaged or unreadable one is an empty
// store and one warning in the log, and the file is left as it is until the next Commit, which
// first keeps a copy of it beside the store under a name of its own ("<file>.damaged-N", N one
// more than the newest copy; the newest kKeptDamagedCopies are kept). When the copy cannot be
// made, the damaged file is not replaced: the store goes on in memory, the commit fails with an
// error in the log, and the next commit tries again.
//
// Used from the frame loop's thread only.
class PreferenceStore {
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{1024} * 1024;
    static constexpr std::size_t kKeptDamagedCopies = 5;

    enum class LoadState { Missing, Loaded, Damaged };

    explicit PreferenceStore(std::filesystem::path file);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store to its file. False (and an error in the log) when the write failed;
    // the file then still holds what the previous commit wrote (or, when only the final flush of
    // its folder failed, what this commit wrote).
    bool Commit();

    // Makes the next Commit keep a copy of the file as it is now first (as for a damaged file):
    // for a file from which a caller could not take a value.
    void KeepCopyBeforeNextCommit();

    const std::filesystem::path& File() const { return file_; }
    LoadState LoadResult() const { return loadState_; }
    const PreferenceValues& Values() const { return values_; }

private:
    void Load();
    bool KeepDamagedFile();

    std::filesystem::path file_;
    PreferenceValues values_;
    LoadState loadState_ = LoadState::Missing;
    bool damagedFileOnDisk_ = false;
    bool damagedCopyKept_ = false;
};

// The process's store on PreferencesFile(), opened on first use. Do not keep the reference across
// a testing::ResetPreferences().
PreferenceStore& Preferences();

namespace testing {
// Drops the process's store without committing it; the next Preferences() opens PreferencesFile()
// again, for tests that change the home folder.
void ResetPreferences();
}  // namespace testing

}  // namespace engine
