#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Writes `bytes` to `path` so that the file is either the old one or the complete new one, never a
// mix: the bytes go to a temporary file in the same folder ("<name>.tmp-XXXXXX"), are flushed to
// disk, the temporary file is renamed over `path`, and the folder is flushed so that the rename
// lasts. Missing parent folders are created. On a failure before the rename the temporary file is
// removed, the old file is untouched, and the reason is returned in `error`. When only the last
// step fails, the result is a failure too, but `replaced` says that the new bytes are at `path`
// (not yet certain to survive a power cut).
struct WriteResult {
    bool ok = false;
    std::string error;
    bool replaced = false;
    explicit operator bool() const { return ok; }
};
WriteResult WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

// Called after every WriteFileAtomically that put the new bytes at the path (`replaced`), with that
// path, on the writing thread: the browser build copies its file system to the browser's storage
// then. Empty: none.
using WriteObserver = std::function<void(const std::filesystem::path&)>;
void SetWriteObserver(WriteObserver observer);

// Tells the observer of SetWriteObserver that `path` was written, appended to, made or removed by
// other means than WriteFileAtomically.
void NotifyFileChanged(const std::filesystem::path& path);

// Flushes `folder` so that a rename or a removal in it survives a power cut. 0 or the error number.
int FlushFolder(const std::filesystem::path& folder);

// Removes `path` (a missing file is no error) and flushes its folder, so that the removal lasts;
// the observer is told. False with the reason in `error` when the file stays, or when the folder
// could not be flushed (the file is gone then, `removed` says so).
struct RemoveResult {
    bool ok = false;
    std::string error;
    bool removed = false;
    explicit operator bool() const { return ok; }
};
RemoveResult RemoveFileDurably(const std::filesystem::path& path);

// Appends `bytes` to the end of the regular file at `path` (made when missing) and flushes it to
// disk. A failure may leave a part of the bytes at the end: callers that must not keep a torn
// append record where it began (see GameRecord). The observer is told of any change.
WriteResult AppendToFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reads a whole file of at most `maxBytes` bytes. A missing file, an unreadable one, one larger
// than the limit or anything that is not a regular file (a named pipe is never waited on) gives
// no value and the reason in `error` (when given).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes,
                                                       std::string* error = nullptr);
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string* error = nullptr);

// Removes what interrupted atomic writes of `target` left beside it: the regular files of the same
// folder named like its temporary files ("<target name>.tmp-" and six letters or digits). Nothing
// else is touched, links and folders of that name included. Returns how many were removed; each is
// logged. Meant for the start of a program, before it writes `target` itself.
std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& target);

namespace testing {
// Makes the next atomic writes stop after writing the temporary file and before renaming it, as a
// crash there would. For tests of what a reader finds after an interrupted write.
void SetInterruptBeforeRename(bool interrupt);
// Makes the folder flush after each rename fail with `err` (0: flush for real), as a disk that
// cannot flush would.
void SetFolderSyncError(int err);
}  // namespace testing

}  // namespace engine
