/*
 * Runs the built draughts-cli as a separate process and checks its exit code and help text. RunCli
 * writes the input to a file, has the shell run the quoted command with all three standard streams
 * redirected to files, and reads the output back once the program has ended.
 */
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "support/TempDir.h"

namespace clitest {
namespace {

// Inside single quotes a POSIX shell takes every character literally except the quote itself, so
// that one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An
// empty word becomes '' and stays an argument.
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

RunResult RunCli(const std::vector<std::string>& args, const std::string& input) {
    testsupport::TempDir dir;
    { std::ofstream(dir / "in", std::ios::binary) << input; }
    // The block above closes the input file, so its bytes are written out before the program opens
    // it.
    std::string command = Quote(DRAUGHTS_CLI_PATH);
    for (const std::string& arg : args) {
        command += " " + Quote(arg);
    }
    command += " <" + Quote(dir / "in") + " >" + Quote(dir / "out") + " 2>" + Quote(dir / "err");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux, exit code 2 arrives as 512.
    // WEXITSTATUS holds only after a normal exit, so other endings become -1.
    RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir / "out"),
                     ReadAll(dir / "err")};
    return result;
}

// A final newline adds no empty line, but blank lines inside the text are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

namespace {

TEST(Cli, ListsItsCommands) {
    const RunResult result = RunCli({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("moves"), std::string::npos);
    EXPECT_NE(result.out.find("perft"), std::string::npos);
}

// Help must win over the words before it, even where an option or a file name is already given.
TEST(Cli, EveryCommandAndSubcommandAnswersHelp) {
    struct HelpCase {
        std::vector<std::string> words;
        std::string usage;  // the start of the usage it prints
    };
    const HelpCase cases[] = {
        {{"moves", "--help"}, "usage: draughts-cli moves"},
        {{"perft", "--help"}, "usage: draughts-cli perft"},
        {{"perft", "--size", "8", "-h"}, "usage: draughts-cli perft"},
        {{"best", "--help"}, "usage: draughts-cli best"},
        {{"play", "--help"}, "usage: draughts-cli play"},
        {{"pdn", "--help"}, "usage: draughts-cli pdn"},
        {{"pdn", "games.pdn", "--help"}, "usage: draughts-cli pdn"},
        {{"snapshot", "--help"}, "usage: draughts-cli snapshot"},
        {{"snapshot", "show", "--help"}, "usage: draughts-cli snapshot"},
        {{"snapshot", "show", "--pdn", "-h"}, "usage: draughts-cli snapshot"},
        {{"snapshot", "make", "--help"}, "usage: draughts-cli snapshot"},
        {{"snapshot", "make", "--level", "1", "--help"}, "usage: draughts-cli snapshot"},
    };
    for (const HelpCase& c : cases) {
        std::string words;
        for (const std::string& word : c.words) {
            words += word + " ";
        }
        SCOPED_TRACE(words);
        const RunResult result = RunCli(c.words);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(c.usage), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
}  // namespace clitest
