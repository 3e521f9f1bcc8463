/*
 * Holds the preferences in a map that is filled from the file at construction and written back
 * only by Commit; the getters and setters touch nothing but the map. When Load cannot use an
 * existing file it sets damagedFileOnDisk_, which makes Commit keep a copy of that file before
 * replacing it. damagedCopyKept_ prevents a second copy when the first succeeded but the write
 * after it failed. The process-wide store is created on first use under a mutex that covers its
 * creation and removal, not the calls made on it.
 */
#include "engine/services/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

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
    // Tested before ec, because a missing file may set ec as well and would then count as damaged.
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
    // A failed status, a failed read and a failed parse all arrive here with no values and the
    // cause in reason.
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
        if (const auto* text = std::get_if<std::string>(&found->second)) {
            return *text;
        }
    }
    return std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Replaces a value of the other kind too: after SetInt and then SetString on one key, GetInt
    // gives its default.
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
    // Looked up first because std::map::erase takes no string_view before C++23.
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

namespace {

constexpr std::string_view kDamagedInfix = ".damaged-";

// The number N of a damaged copy "<store name>.damaged-N" of `storeName`, or 0.
std::uint64_t DamagedCopyNumber(std::string_view name, std::string_view storeName) {
    // The prefix test comes first: it proves the name is long enough for the substr after it,
    // which throws when its start lies past the end.
    if (!name.starts_with(storeName) ||
        name.substr(storeName.size(), kDamagedInfix.size()) != kDamagedInfix) {
        return 0;
    }
    const auto digits = name.substr(storeName.size() + kDamagedInfix.size());
    std::uint64_t number = 0;
    // Eighteen digits fit in 64 bits, so the sum below cannot overflow. Refusing a leading zero
    // gives each number one spelling and leaves 0 to mean "not a copy": "damaged-12" gives 12,
    // "damaged-012" gives 0.
    if (digits.empty() || digits.size() > 18 || digits.front() == '0') {
        return 0;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return number;
}

// The damaged copies of `file` beside it (regular files only), oldest first.
std::vector<std::pair<std::uint64_t, std::filesystem::path>> DamagedCopies(
    const std::filesystem::path& file) {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> copies;
    const std::string storeName = file.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator entries(file.parent_path(), ec);
    // An error while opening or reading the folder ends the loop, and the copies found so far are
    // used.
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        std::error_code typeError;
        const auto number = DamagedCopyNumber(entries->path().filename().string(), storeName);
        if (number != 0 &&
            entries->symlink_status(typeError).type() == std::filesystem::file_type::regular) {
            copies.emplace_back(number, entries->path());
        }
    }
    // Pairs compare by number first, so copy 10 comes after copy 9, which sorting by name would
    // not give.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Forces the contents of the file out of the system's cache. Without this, a crash soon after the
// original is replaced could lose the copy as well.
bool FlushFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

}  // namespace

// Copies the damaged file under the next free number, flushes the copy, then drops the oldest
// copies beyond the limit. Nothing old is removed unless the new copy succeeded, and the damaged
// file itself is not changed.
bool PreferenceStore::KeepDamagedFile() {
    auto copies = DamagedCopies(file_);
    std::filesystem::path copy = file_;
    // The += adds to the file name without a separator. With copies 2 and 5 present, the new name
    // ends in 6; gaps are not refilled, so the highest number stays the newest.
    copy +=
        std::string(kDamagedInfix) + std::to_string(copies.empty() ? 1 : copies.back().first + 1);
    std::error_code ec;
    // Never over anything: a name that is taken makes the copy fail.
    std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::none, ec);
    if (!ec && !FlushFile(copy)) {
        ec = std::error_code(errno, std::generic_category());
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
    if (ec) {
        Log::Error("cannot keep a copy of the damaged preferences " + file_.string() + " as " +
                   copy.string() + " (" + ec.message() +
                   "); the damaged file stays, and the settings are kept in memory until a "
                   "copy can be made");
        return false;
    }
    Log::Info("kept the damaged preferences as " + copy.string());
    // The 0 is a filler: the list is already sorted and is only trimmed from the front, so the new
    // copy is the last to go. With copies 1 to 5 and a new 6, copy 1 is removed.
    copies.emplace_back(0, copy);
    while (copies.size() > kKeptDamagedCopies) {
        std::error_code removeError;
        std::filesystem::remove(copies.front().second, removeError);
        // Taken off the list even if the removal failed, so the loop ends.
        copies.erase(copies.begin());
    }
    return true;
}

bool PreferenceStore::Commit() {
    if (damagedFileOnDisk_ && !damagedCopyKept_) {
        std::error_code ec;
        // If the file has vanished since loading there is nothing to keep. An error other than
        // absence still counts as present, so the copy is attempted.
        const bool stillThere = std::filesystem::symlink_status(file_, ec).type() !=
                                std::filesystem::file_type::not_found;
        if (stillThere && !KeepDamagedFile()) {
            return false;
        }
        damagedCopyKept_ = true;
    }
    const WriteResult written = WriteFileAtomically(file_, SerializePreferences(values_));
    // Looked at apart from success, since a write can replace the file and still report failure.
    // From then on the file on disk is this store's own and needs no copy.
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
    // Held only while the store is created or looked up; the returned reference is used without
    // it.
    std::lock_guard lock(processStoreMutex);
    if (!processStore) {
        processStore = std::make_unique<PreferenceStore>(PreferencesFile());
    }
    return *processStore;
}

namespace testing {
void ResetPreferences() {
    std::lock_guard lock(processStoreMutex);
    processStore.reset();
}
}  // namespace testing

}  // namespace engine
