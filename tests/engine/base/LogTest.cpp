/*
 * Checks that a log sink gets each message with its level, in order, until it is removed by the id
 * that AddSink returned.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, SinksReceiveEveryLineWithItsLevelUntilRemoved) {
    std::vector<std::string> lines;
    const int id = engine::Log::AddSink([&](engine::LogLevel level, std::string_view message) {
        lines.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(message));
    });
    engine::Log::Info("one");
    engine::Log::Warning("two");
    engine::Log::Error("three");
    // Must come before lines goes away, since the sink holds a reference to it.
    engine::Log::RemoveSink(id);
    engine::Log::Info("after removal");
    EXPECT_EQ(lines, (std::vector<std::string>{"info:one", "warning:two", "error:three"}));
}

}  // namespace
