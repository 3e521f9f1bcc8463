#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace draughts::cli {

// A command that reads one JSON line per question on standard input and writes one JSON line per
// answer (draughts-cli moves, best).
struct LineCommand {
    // As the user types it, for messages: "moves".
    std::string_view name;
    std::string_view help;
    // Whether each answer leaves at once, for answers slow enough that a reader waits on them.
    bool flushEachAnswer = false;
    // The answer to one line that is not blank; an answer with an "error" key counts as an error.
    std::function<nlohmann::ordered_json(const std::string& line)> answer;
};

// The longest line read; a longer one is answered with an error line without being kept.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// Runs `command`: --help (or -h) prints its help; any other argument is refused with status 2.
// Blank lines are skipped. A line that cannot be answered (too long, or an answer that throws,
// out of memory included) gets an error line, and the next line is read. The status is 0, or 1
// when any answer was an error.
int RunLineCommand(const LineCommand& command, std::span<char* const> args, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace draughts::cli
