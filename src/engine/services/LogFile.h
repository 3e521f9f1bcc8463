#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {

// Copies every log line to a file while it lives: "<UTC time> [level] message", flushed line by
// line so that a crash loses nothing logged before it. A file grown past kRotateBytes is moved to
// "<file>.1" (replacing an older one) when it is opened, so the log never grows without bound.
class LogFile {
public:
    static constexpr std::uintmax_t kRotateBytes = std::uintmax_t{1024} * 1024;

    // None (and a warning on standard error's log) when the file cannot be opened; the game then
    // runs without a log file.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& file);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::filesystem::path& File() const { return file_; }

private:
    struct CloseFile {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    LogFile(std::filesystem::path file, std::unique_ptr<std::FILE, CloseFile> stream);

    std::filesystem::path file_;
    std::unique_ptr<std::FILE, CloseFile> stream_;
    int sinkId_ = 0;
};

// The game's log file: DataDirectory()/draughts.log.
std::filesystem::path DefaultLogFile();

}  // namespace engine
