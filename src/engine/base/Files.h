#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Writes `bytes` to `path` so that the file is either the old one or the complete new one, never a
// mix: the bytes go to a temporary file in the same folder, are flushed to disk, and the temporary
// file is renamed over `path`. Missing parent folders are created. On any failure the temporary
// file is removed, the old file is untouched, and the reason is returned in `error`.
struct WriteResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};
WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

// Reads a whole file of at most `maxBytes` bytes. A missing file, an unreadable one or one larger
// than the limit gives no value and the reason in `error` (when given).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes,
                                                       std::string* error = nullptr);
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string* error = nullptr);

namespace testing {
// Makes the next atomic writes stop after writing the temporary file and before renaming it, as a
// crash there would. For tests of what a reader finds after an interrupted write.
void SetInterruptBeforeRename(bool interrupt);
}  // namespace testing

}  // namespace engine
