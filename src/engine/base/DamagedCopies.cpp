/*
 * Keeps damaged files beside the original under numbered names and prunes the oldest copies.
 * KeepDamagedCopy scans the folder for names that follow the scheme, takes the number after the
 * highest, then copies or moves the file there, trying further numbers while names are taken. Only
 * once the new copy is in place are older ones removed, so a failed attempt costs no earlier copy.
 * The numbers alone carry the age of a copy; file times are not consulted.
 */
#include "engine/base/DamagedCopies.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Files.h"

namespace engine {
namespace {

std::atomic<bool> failCopies{false};

// Names beyond this many taken ones in a row are not tried: the copy fails.
constexpr int kMaxTries = 1000;

// The number of the copy `name` of `fileName` under `naming` (0 for the first name), if it is one.
std::optional<std::uint64_t> CopyNumber(std::string_view name, std::string_view fileName,
                                        const DamagedCopyNaming& naming) {
    // With the file "games.pdn" and the infix ".damaged.", the name "games.pdn.damaged.12" loses
    // its first nine characters, then the infix, and the remaining "12" is read as the number 12.
    if (!name.starts_with(fileName)) {
        return std::nullopt;
    }
    name.remove_prefix(fileName.size());
    if (!naming.first.empty() && name == naming.first) {
        return 0;
    }
    if (!name.starts_with(naming.infix)) {
        return std::nullopt;
    }
    const auto digits = name.substr(naming.infix.size());
    // Eighteen digits: one more than the largest still fits.
    if (digits.empty() || digits.size() > 18 || digits.front() == '0') {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return number;
}

std::filesystem::path CopyName(const std::filesystem::path& file, const DamagedCopyNaming& naming,
                               std::uint64_t number) {
    std::filesystem::path name = file;
    if (number == 0) {
        name += std::string(naming.first);
    } else {
        name += std::string(naming.infix) + std::to_string(number);
    }
    return name;
}

// The copies of `file` beside it (regular files only), oldest first.
std::vector<std::pair<std::uint64_t, std::filesystem::path>> Copies(
    const std::filesystem::path& file, const DamagedCopyNaming& naming) {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> copies;
    const std::string fileName = file.filename().string();
    // A bare file name has an empty parent path, which cannot be listed, so the current folder is
    // named explicitly.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        // Kept apart from `ec`, so that an entry whose type cannot be read is passed over without
        // ending the scan.
        std::error_code typeError;
        const auto number = CopyNumber(entries->path().filename().string(), fileName, naming);
        if (number &&
            entries->symlink_status(typeError).type() == std::filesystem::file_type::regular) {
            copies.emplace_back(*number, entries->path());
        }
    }
    // Pairs compare by number first, so copy 2 comes before copy 10, which an order by name would
    // reverse.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// The link itself is looked at, so a dangling link counts as taken. So does a path whose state
// cannot be read: only a clear "not found" frees the name.
bool Taken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

bool FlushFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// Renames `from` to `to` unless `to` is taken. 0, EEXIST or the error number.
int MoveUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two errors mean that the kernel or the file system does not support the flag; the move
    // then falls through to the check and plain rename below. Other errors, EEXIST among them, are
    // final.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    if (Taken(to)) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

KeptCopy KeepDamagedCopy(const std::filesystem::path& file, const DamagedCopyNaming& naming,
                         bool move, std::size_t keep) {
    if (failCopies.load()) {
        return {std::nullopt, "cannot keep a copy of " + file.string() + " (test hook)"};
    }
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::directory) {
        return {std::nullopt, file.string() + " is a folder"};
    }
    // The type was read through links, so a link to a regular file can be copied by its contents,
    // while a move renames the link itself.
    move = move || type != std::filesystem::file_type::regular;
    auto copies = Copies(file, naming);
    // Counts on from the newest copy and leaves gaps unfilled, so that a higher number stays a
    // newer copy: after 1, 2 and 5 comes 6. Without copies the start is 0 when `first` is given,
    // else 1.
    std::uint64_t number =
        copies.empty() ? (naming.first.empty() ? 1 : 0) : copies.back().first + 1;
    std::string error;
    for (int tries = 0; tries < kMaxTries; ++tries, ++number) {
        const std::filesystem::path copy = CopyName(file, naming, number);
        if (Taken(copy)) {
            continue;
        }
        int err = 0;
        if (move) {
            err = MoveUnlessTaken(file, copy);
        } else {
            std::error_code copyError;
            std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, copyError);
            err = copyError ? copyError.value() : 0;
            // A copy that did not reach the disk is removed again, so that a later scan does not
            // count it as a kept one.
            if (err == 0 && !FlushFile(copy)) {
                err = errno != 0 ? errno : EIO;
                std::error_code ignored;
                std::filesystem::remove(copy, ignored);
            }
        }
        // The name was taken after the check above; the next number is tried.
        if (err == EEXIST) {
            continue;
        }
        if (err != 0) {
            return {std::nullopt, "cannot keep " + file.string() + " as " + copy.string() + ": " +
                                      std::generic_category().message(err)};
        }
        FlushFolder(copy.parent_path());
        NotifyFileChanged(copy);
        copies.emplace_back(number, copy);
        std::sort(copies.begin(), copies.end());
        // With `keep` 3 and copies 2, 3, 4 and the new 5, copy 2 goes. The entry leaves the list
        // even when its removal fails, so the loop ends.
        while (copies.size() > keep) {
            std::error_code removeError;
            std::filesystem::remove(copies.front().second, removeError);
            NotifyFileChanged(copies.front().second);
            copies.erase(copies.begin());
        }
        return {copy, {}};
    }
    return {std::nullopt, "cannot keep " + file.string() + ": every name for a copy is taken"};
}

namespace testing {
void SetDamagedCopyFailure(bool fail) {
    failCopies.store(fail);
}
}  // namespace testing

}  // namespace engine
