/*
 * Calls a command's entry function directly, with string streams in place of the standard ones,
 * and returns its status and text.
 */
#pragma once

#include <iosfwd>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace draughts::cli {

// The outcome of one command called in the test's process.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

using CommandEntry = int (*)(std::span<char* const> args, std::istream& in, std::ostream& out,
                             std::ostream& err);

inline CommandRun RunCommand(CommandEntry command, std::vector<std::string> args,
                             const std::string& input = "") {
    // Points into the strings of `args`, which must stay unchanged until the call returns. It
    // holds no program name.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = command(argv, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace draughts::cli
