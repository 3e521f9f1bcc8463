/*
 * Sends each message first to standard error, if that is on, and then to the sinks. One
 * process-wide state object holds the switch, the sinks and the mutex that Write and the setters
 * take. The mutex is not recursive and stays locked while sinks run, so a sink must not log, nor
 * add or remove sinks.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging already works from static initialisers elsewhere.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.toStderr) {
        const std::string_view name = LevelName(level);
        // A string_view need not end in a zero byte, so each length is passed as the precision.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(message.size()), message.data());
    }
    for (auto& [id, sink] : state.sinks) {
        sink(level, message);
    }
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids only count up, so a stale id cannot remove a later sink.
    const int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
