/*
 * Reads, replaces, appends to and removes files so that finished changes last through a power cut,
 * and reports failures as values with a reason. A replacement goes through a temporary file, a
 * flush, a rename and a flush of the folder, in that order. Changes are then announced to one
 * process-wide observer, which sits behind a mutex. Errors after the rename or the removal are
 * reported apart from earlier ones, because the path has already changed by then. A program killed
 * between the temporary file and the rename leaves a file that RemoveLeftoverTemporaries
 * recognises by its name.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Test switches, read anew by each operation concerned; they stay in force until they are set
// back.
std::atomic<bool> interruptBeforeRename{false};
std::atomic<int> folderSyncError{0};

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

// Guards `writeObserver`, which may be replaced on one thread while another is writing.
std::mutex observerMutex;
WriteObserver writeObserver;

std::string Describe(const std::filesystem::path& path, const char* what, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// A write may take fewer bytes than offered: if 4096 of 10000 are accepted, the loop goes on with
// the remaining 5904. On false, errno still holds the reason for the caller, and a part of the
// data may be in the file.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// Makes a finished rename survive a power cut as well. Returns 0 or the error number.
int FlushFolder(const std::filesystem::path& folder) {
    if (const int injected = folderSyncError.load(); injected != 0) {
        return injected;
    }
    // The parent path of a bare name such as "save.json" is empty and stands for the current
    // folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return errno;
    }
    const int synced = ::fsync(fd);
    // EINVAL: the file system cannot flush folders at all, so there is nothing to wait for.
    const int err = synced != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    return err;
}

namespace {

int SyncFolder(const std::filesystem::path& folder) {
    return FlushFolder(folder);
}

bool IsTemporaryName(std::string_view name, std::string_view target) {
    // The length is compared first, which keeps the substr positions below in range. For the
    // target "prefs.json" it must be 10 + 5 + 6 = 21, as in "prefs.json.tmp-a1B2c3".
    if (name.size() != target.size() + kTemporaryInfix.size() + kTemporarySuffixLength ||
        !name.starts_with(target) ||
        name.substr(target.size(), kTemporaryInfix.size()) != kTemporaryInfix) {
        return false;
    }
    const auto suffix = name.substr(name.size() - kTemporarySuffixLength);
    return std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Does the whole replacement but leaves the observer to the caller, which needs `replaced` to
// decide whether there is anything to announce.
WriteResult WriteUnobserved(const std::filesystem::path& path,
                            std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return {false, "cannot create " + folder.string() + ": " + ec.message()};
        }
    }

    // The temporary file sits beside the target because a rename cannot cross file systems.
    std::string pattern =
        path.string() + std::string(kTemporaryInfix) + std::string(kTemporarySuffixLength, 'X');
    // mkstemp writes the chosen name into `pattern`, which from here on is the path of the
    // temporary file. It creates the file for its owner alone, so the mode is widened afterwards.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return {false, Describe(pattern, "cannot create", errno)};
    }
    ::fchmod(fd, 0644);

    auto fail = [&](const char* what) {
        // Saved first, since close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return WriteResult{false, Describe(path, what, err)};
    };
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        return fail("cannot write");
    }
    // The bytes must be on disk before the rename; otherwise a power cut could leave the target's
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        return fail("cannot flush");
    }
    // Does not use `fail`, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(pattern.c_str());
        return {false, Describe(path, "cannot close", err)};
    }
    // Leaves the temporary file in place on purpose, as a crash at this point would.
    if (interruptBeforeRename.load()) {
        return {false, "interrupted before rename (test hook)"};
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(pattern.c_str());
        return {false, Describe(path, "cannot replace", err)};
    }
    // From here the new bytes are at `path`, so even a failure carries `replaced`.
    if (const int err = SyncFolder(folder); err != 0) {
        return {false,
                Describe(folder.empty() ? "." : folder, "cannot flush the folder", err) + " (" +
                    path.string() + " is written but may not survive a power cut)",
                true};
    }
    return {true, {}, true};
}

}  // namespace

void NotifyFileChanged(const std::filesystem::path& path) {
    WriteObserver observer;
    {
        // The observer is copied under the lock and called outside it, so it may itself write
        // files or set another observer without a deadlock.
        std::lock_guard lock(observerMutex);
        observer = writeObserver;
    }
    if (observer) {
        observer(path);
    }
}

WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes) {
    WriteResult result = WriteUnobserved(path, bytes);
    // Asks for `replaced` and not `ok`: after a failed folder flush the file has changed all the
    // same.
    if (result.replaced) {
        NotifyFileChanged(path);
    }
    return result;
}

RemoveResult RemoveFileDurably(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) {
        // Nothing was changed, so neither the observer nor the folder flush is needed.
        if (errno == ENOENT) {
            return {true, {}, false};
        }
        return {false, Describe(path, "cannot remove", errno), false};
    }
    // Told before the folder is flushed, as the file is gone however the flush ends.
    NotifyFileChanged(path);
    const std::filesystem::path folder = path.parent_path();
    if (const int err = SyncFolder(folder); err != 0) {
        return {false,
                Describe(folder.empty() ? "." : folder, "cannot flush the folder", err) + " (" +
                    path.string() + " is removed but may come back after a power cut)",
                true};
    }
    return {true, {}, true};
}

WriteResult AppendToFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Must be asked before open, which creates the file. Only a new file adds a name to the
    // folder, and only then is the folder flushed at the end.
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {false, Describe(path, "cannot open", errno)};
    }
    struct stat info {};
    // Checks the opened descriptor and not the path, so the file examined is the one written to.
    // O_NONBLOCK above keeps the open from waiting on a named pipe without a reader.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {false, path.string() + " is not a regular file"};
    }
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    // Each errno is saved before the next call can replace it, and is used only when its own step
    // failed.
    const int writeError = errno;
    const bool flushed = written && ::fsync(fd) == 0;
    const int flushError = errno;
    ::close(fd);
    // Told even when the write failed, since some of the bytes may have been appended.
    NotifyFileChanged(path);
    if (!written) {
        return {false, Describe(path, "cannot write", writeError)};
    }
    if (!flushed) {
        return {false, Describe(path, "cannot flush", flushError)};
    }
    if (!existed) {
        const std::filesystem::path folder = path.parent_path();
        if (const int err = SyncFolder(folder); err != 0) {
            return {false, Describe(folder.empty() ? "." : folder, "cannot flush the folder", err),
                    true};
        }
    }
    return {true, {}, true};
}

void SetWriteObserver(WriteObserver observer) {
    std::lock_guard lock(observerMutex);
    writeObserver = std::move(observer);
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes, std::string* error) {
    auto failWith = [&](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    // Without blocking: a named pipe or a device in the file's place must not hang the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return failWith(Describe(path, "cannot open", errno));
    }
    // Closes the descriptor on every way out of the function, the failures in the loop included.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return failWith(Describe(path, "cannot read", errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failWith(path.string() + " is not a regular file");
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failWith(Describe(path, "cannot read", errno));
        }
        if (got == 0) {
            return bytes;
        }
        // Counts the bytes really read, so a file that grows meanwhile is caught too. With a limit
        // of 20000, a first read of 16384 passes and a second of 4000 makes 20384 and fails;
        // exactly 20000 is accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            return failWith(path.string() + " is larger than " + std::to_string(maxBytes) +
                            " bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string* error) {
    auto bytes = ReadFileBytes(path, maxBytes, error);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    // A path that ends in a slash has no file name, and an empty one would match any ".tmp-" file
    // with six letters or digits.
    if (targetName.empty()) {
        return 0;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    // Collected first and removed afterwards, so that the folder does not change while it is being
    // listed.
    std::vector<std::filesystem::path> leftovers;
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const auto& entry = *entries;
        std::error_code typeError;
        // symlink_status: a link of that name is not ours to follow or remove.
        if (IsTemporaryName(entry.path().filename().string(), targetName) &&
            entry.symlink_status(typeError).type() == std::filesystem::file_type::regular) {
            leftovers.push_back(entry.path());
        }
    }
    std::size_t removed = 0;
    for (const auto& leftover : leftovers) {
        std::error_code removeError;
        // False without an error means that the file was already gone; it is neither counted nor
        // logged.
        if (std::filesystem::remove(leftover, removeError)) {
            ++removed;
            Log::Info("removed " + leftover.string() + ", left by an interrupted write");
        } else if (removeError) {
            Log::Warning("cannot remove " + leftover.string() + ": " + removeError.message());
        }
    }
    return removed;
}

namespace testing {
void SetInterruptBeforeRename(bool interrupt) {
    interruptBeforeRename.store(interrupt);
}
void SetFolderSyncError(int err) {
    folderSyncError.store(err);
}
}  // namespace testing

}  // namespace engine
