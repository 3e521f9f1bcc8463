/*
 * Reads files up to a size limit and replaces files so that a reader finds either the old content
 * or the new, never a mixture. A write goes to a temporary file beside the target, which is
 * flushed and then renamed over it, and after that the folder is flushed. A process that dies
 * before the rename leaves its temporary behind, and RemoveLeftoverTemporaries finds it by the
 * form of its name. The write observer and the two test hooks are shared by the whole process.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Test hooks, set through the testing functions at the end and read during each write. Their
// starting values, false and 0, leave writing unchanged.
std::atomic<bool> interruptBeforeRename{false};
std::atomic<int> folderSyncError{0};

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

std::mutex observerMutex;
WriteObserver writeObserver;

std::string Describe(const std::filesystem::path& path, const char* what, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// write may take fewer bytes than asked, so the loop moves on by what was taken. A signal that
// interrupts the call is no failure, and the same bytes are tried again. On false, errno still
// holds the reason.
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

// Makes a finished rename survive a power cut as well. Returns 0 or the error number.
int SyncFolder(const std::filesystem::path& folder) {
    if (const int injected = folderSyncError.load(); injected != 0) {
        return injected;
    }
    // A bare file name has an empty folder, which stands for the current one.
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

// For the target a.dat, a.dat.tmp-x7Qp2Z matches: 5 characters, 5 of infix and 6 letters or
// digits, 16 in all. The length is compared first, so the cuts below stay within the name.
bool IsTemporaryName(std::string_view name, std::string_view target) {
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

// Does the whole write and tells two outcomes apart: whether all of it succeeded, and whether the
// target was replaced. When only the folder flush fails, the result is an error although the new
// content is already in place.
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

    // The temporary lies in the target's folder because rename works only within one file system.
    // mkstemp overwrites the X's in this string, so from then on pattern is the real name that is
    // renamed or removed.
    std::string pattern =
        path.string() + std::string(kTemporaryInfix) + std::string(kTemporarySuffixLength, 'X');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return {false, Describe(pattern, "cannot create", errno)};
    }
    ::fchmod(fd, 0644);

    auto fail = [&](const char* what) {
        // Saved first, since close and unlink may change errno.
        const int err = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return WriteResult{false, Describe(path, what, err)};
    };
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        return fail("cannot write");
    }
    // The content must reach the disk before the rename, or a power cut could leave the new name
    // on an incomplete file.
    if (::fsync(fd) != 0) {
        return fail("cannot flush");
    }
    // Does not use fail, which would close the descriptor a second time; its number may by then
    // belong to another file.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(pattern.c_str());
        return {false, Describe(path, "cannot close", err)};
    }
    // Leaves the temporary in place, as a process killed at this point would.
    if (interruptBeforeRename.load()) {
        return {false, "interrupted before rename (test hook)"};
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(pattern.c_str());
        return {false, Describe(path, "cannot replace", err)};
    }
    if (const int err = SyncFolder(folder); err != 0) {
        return {false,
                Describe(folder.empty() ? "." : folder, "cannot flush the folder", err) + " (" +
                    path.string() + " is written but may not survive a power cut)",
                true};
    }
    return {true, {}, true};
}

}  // namespace

// The observer hears of every replaced file, even when the folder flush failed, because the
// content has changed. It is copied under the lock and called outside it, so it may itself call
// SetWriteObserver without a deadlock.
WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes) {
    WriteResult result = WriteUnobserved(path, bytes);
    if (result.replaced) {
        WriteObserver observer;
        {
            std::lock_guard lock(observerMutex);
            observer = writeObserver;
        }
        if (observer) {
            observer(path);
        }
    }
    return result;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return failWith("cannot open " + path.string());
    }
    std::vector<std::uint8_t> bytes;
    char buffer[16384];
    while (in) {
        // The last read is usually short and sets the fail state, but gcount still tells how many
        // bytes arrived, so they are kept.
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        // Tested before appending, so the result never grows past maxBytes. A file of exactly
        // maxBytes is accepted, and an empty file gives an empty vector, not an error.
        if (bytes.size() + got > maxBytes) {
            return failWith(path.string() + " is larger than " + std::to_string(maxBytes) +
                            " bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // Reaching the end also stops the loop, so only bad marks a real read error.
    if (in.bad()) {
        return failWith("cannot read " + path.string());
    }
    return bytes;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string* error) {
    auto bytes = ReadFileBytes(path, maxBytes, error);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// A write still in progress uses the same form of name, so call this only while nothing writes to
// target. Returns how many files were removed.
std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    if (targetName.empty()) {
        return 0;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    // Collected first and removed afterwards, because it is unspecified whether a directory
    // iterator notices changes made during the walk.
    std::vector<std::filesystem::path> leftovers;
    // A folder that cannot be opened sets ec, so the loop does not start and the result is 0.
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
        // remove returns false without an error when the file is already gone, which is neither
        // counted nor logged.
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
