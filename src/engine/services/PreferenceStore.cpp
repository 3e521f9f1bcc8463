/*
 * Keeps settings in memory as a map from key to integer or text, read when the store is
 * constructed and written back by Commit. Setters and deletions change the map alone, so they
 * reach the disk with the next successful Commit. A file that cannot be read or parsed leaves the
 * map empty and sets a flag that makes Commit keep a copy before overwriting it. Preferences()
 * shares one store across the process, created on first use.
 */
#include "engine/services/PreferenceStore.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/base/DamagedCopies.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Paths.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    RemoveLeftoverTemporaries(file_);
    Load();
}

void PreferenceStore::Load() {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    // Tested before ec, because an absent file can set ec too and would then count as damaged.
    if (status.type() == std::filesystem::file_type::not_found) {
        loadState_ = LoadState::Missing;
        return;
    }
    std::string reason;
    std::optional<PreferenceValues> values;
    if (ec) {
        reason = ec.message();
    } else if (auto text = ReadFileText(file_, kMaxFileBytes, &reason)) {
        values = ParsePreferences(*text, &reason);
    }
    // A failed status, read or parse ends here with values_ still empty, so getters return their
    // defaults.
    if (!values) {
        Log::Warning("preferences " + file_.string() + " are damaged (" + reason +
                     "); starting from defaults");
        loadState_ = LoadState::Damaged;
        damagedFileOnDisk_ = true;
        return;
    }
    values_ = std::move(*values);
    loadState_ = LoadState::Loaded;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // A value of the other kind counts as absent: with "Mute": 0 stored, GetString("Mute",
        // "x") returns "x".
        if (const auto* text = std::get_if<std::string>(&found->second)) {
            return *text;
        }
    }
    return std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), PreferenceValue(std::string(value)));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const auto* integer = std::get_if<std::int32_t>(&found->second)) {
            return *integer;
        }
    }
    return defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), PreferenceValue(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

bool PreferenceStore::KeepDamagedFile() {
    const KeptCopy kept = KeepDamagedCopy(file_, {".damaged-"}, false, kKeptDamagedCopies);
    if (!kept) {
        Log::Error("cannot keep a copy of the damaged preferences " + file_.string() + " (" +
                   kept.error +
                   "); the damaged file stays, and the settings are kept in memory until a "
                   "copy can be made");
        return false;
    }
    Log::Info("kept the damaged preferences as " + kept.path->string());
    return true;
}

void PreferenceStore::KeepCopyBeforeNextCommit() {
    std::error_code ec;
    // A failed check gives a type other than not_found, so the file is presumed present and gets
    // copied.
    if (std::filesystem::symlink_status(file_, ec).type() !=
        std::filesystem::file_type::not_found) {
        damagedFileOnDisk_ = true;
        // A copy kept earlier does not cover what is on disk now.
        damagedCopyKept_ = false;
    }
}

bool PreferenceStore::Commit() {
    if (damagedFileOnDisk_ && !damagedCopyKept_) {
        std::error_code ec;
        const bool stillThere = std::filesystem::symlink_status(file_, ec).type() !=
                                std::filesystem::file_type::not_found;
        if (stillThere && !KeepDamagedFile()) {
            return false;
        }
        // Also set when the file has vanished, as nothing is left to copy. It survives a failed
        // write, so a retry makes no second copy.
        damagedCopyKept_ = true;
    }
    const WriteResult written = WriteFileAtomically(file_, SerializePreferences(values_));
    // Handled before the failure return, since the old file is gone once replaced, even if an
    // error is reported.
    if (written.replaced) {
        damagedFileOnDisk_ = false;
    }
    if (!written) {
        Log::Error("cannot save preferences: " + written.error);
        return false;
    }
    return true;
}

namespace {

std::mutex processStoreMutex;
std::unique_ptr<PreferenceStore> processStore;

}  // namespace

PreferenceStore& Preferences() {
    std::lock_guard lock(processStoreMutex);
    if (!processStore) {
        // The path is fixed here, so a home override must be set before the first call.
        processStore = std::make_unique<PreferenceStore>(PreferencesFile());
    }
    return *processStore;
}

namespace testing {
// References obtained earlier dangle after this; the next Preferences() call reads the file again.
void ResetPreferences() {
    std::lock_guard lock(processStoreMutex);
    processStore.reset();
}
}  // namespace testing

}  // namespace engine
