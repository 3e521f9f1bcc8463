/*
 * Mirrors log messages into a file that is appended to while a LogFile lives. Open prepares the
 * folder, sets a large file aside and opens the stream; the constructor then registers a sink that
 * writes to it, and the destructor unregisters that sink.
 */
#include "engine/services/LogFile.h"

#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/services/Paths.h"

namespace engine {
namespace {

void RotateIfLarge(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A file that does not exist yet sets the error and is left alone, as is one of exactly
    // kRotateBytes.
    if (ec || size <= LogFile::kRotateBytes) {
        return;
    }
    auto older = file;
    older += ".1";
    std::filesystem::rename(file, older, ec);
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Must come before fopen: a stream that is already open would follow the renamed file and keep
    // writing to the old log.
    RotateIfLarge(file);
    std::unique_ptr<std::FILE, CloseFile> stream(std::fopen(file.c_str(), "a"));
    if (!stream) {
        Log::Warning("cannot open the log file " + file.string());
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(file, std::move(stream)));
}

LogFile::LogFile(std::filesystem::path file, std::unique_ptr<std::FILE, CloseFile> stream)
    : file_(std::move(file)), stream_(std::move(stream)) {
    std::FILE* out = stream_.get();
    // The log calls sinks under its lock, so lines from several threads never interleave, and
    // RemoveSink in the destructor waits for a line being written.
    sinkId_ = Log::AddSink([out](LogLevel level, std::string_view message) {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        char stamp[32] = "";
        if (gmtime_r(&now, &utc) != nullptr) {
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        }
        const std::string_view name = Log::LevelName(level);
        // The views need not end in a null character, so their lengths are passed as precisions.
        std::fprintf(out, "%s [%.*s] %.*s\n", stamp, static_cast<int>(name.size()), name.data(),
                     static_cast<int>(message.size()), message.data());
        std::fflush(out);
    });
}

LogFile::~LogFile() {
    // The sink holds the raw stream pointer, so it has to go before the stream_ member closes the
    // file after this body.
    Log::RemoveSink(sinkId_);
}

std::filesystem::path DefaultLogFile() {
    return DataDirectory() / "draughts.log";
}

}  // namespace engine
