#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

std::atomic<bool> interruptBeforeRename{false};

std::string Describe(const std::filesystem::path& path, const char* what, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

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

// Makes a finished rename survive a power cut as well; failure here loses nothing already written.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return {false, "cannot create " + folder.string() + ": " + ec.message()};
        }
    }

    std::string pattern = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return {false, Describe(pattern, "cannot create", errno)};
    }
    ::fchmod(fd, 0644);

    auto fail = [&](const char* what) {
        const int err = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return WriteResult{false, Describe(path, what, err)};
    };
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        return fail("cannot write");
    }
    if (::fsync(fd) != 0) {
        return fail("cannot flush");
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(pattern.c_str());
        return {false, Describe(path, "cannot close", err)};
    }
    if (interruptBeforeRename.load()) {
        return {false, "interrupted before rename (test hook)"};
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(pattern.c_str());
        return {false, Describe(path, "cannot replace", err)};
    }
    SyncFolder(folder);
    return {true, {}};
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
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > maxBytes) {
            return failWith(path.string() + " is larger than " + std::to_string(maxBytes) +
                            " bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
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

namespace testing {
void SetInterruptBeforeRename(bool interrupt) {
    interruptBeforeRename.store(interrupt);
}
}  // namespace testing

}  // namespace engine
