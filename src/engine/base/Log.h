#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: one line per message on standard error, and to any sink a program or a test
// adds (the game adds a file under its data directory; tests record lines).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Standard error is on by default; tests and the command-line tool may turn it off.
    static void SetStderrEnabled(bool enabled);
    // Returns an id for RemoveSink. Sinks are called under the log's lock, in the order added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
