#pragma once

#include <string>
#include <vector>

namespace clitest {

struct RunResult {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the built draughts-cli with `args` (each passed as one word), `input` on its standard
// input.
RunResult RunCli(const std::vector<std::string>& args, const std::string& input = "");

std::vector<std::string> Lines(const std::string& text);

}  // namespace clitest
