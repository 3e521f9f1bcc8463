/*
 * Runs the match command in this process through RunCommand and judges it by the status, output
 * and error text that come back. A played match is checked by searching its report with regular
 * expressions, so the assertions depend on the exact wording of the game lines and of the closing
 * score line. Refused command lines must give status 2, a message under the command's own prefix
 * and an empty output.
 */
#include "cli/MatchCommand.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CommandRun.h"
#include "rules/CheckersLogic.h"

namespace draughts::cli {
namespace {

CommandRun Match(std::vector<std::string> args) {
    return RunCommand(RunMatch, std::move(args));
}

int Count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                          std::sregex_iterator()));
}

// Every opening of one ply twice, in one process or in several: the same games, each reported
// once, and a score that adds up.
TEST(MatchCommand, PlaysEveryOpeningWithBothColoursInOneProcessOrMany) {
    // The expected number of games comes from the rules engine instead of a fixed figure. The
    // default RuleSet and RED as opener must therefore match what the command uses when neither is
    // given. On 6x6 RED has five first steps, which makes 2 * 5 = 10 games.
    const auto firstMoves = CheckersLogic(6, RuleSet{}).GetLegalMoves(Role::RED);
    ASSERT_TRUE(firstMoves);
    const int games = 2 * static_cast<int>(firstMoves->size());
    for (const std::string jobs : {"1", "3"}) {
        const CommandRun run =
            Match({"--size", "6", "--a", "master", "--b", "hard", "--thinkMs", "5", "--openings",
                   "1", "--max-moves", "40", "--games", "--jobs", jobs});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Count(run.out, std::regex(R"(game \d+: A \(MASTER\) RED, opening)")), games / 2)
            << run.out;
        EXPECT_EQ(Count(run.out, std::regex(R"(game \d+: A \(MASTER\) BLACK, opening)")),
                  games / 2);
        for (int game = 1; game <= games; ++game) {
            // The colon keeps game 1 from matching the line of game 10, and the alternation
            // accepts a line at the very start of the output as well as one after a newline.
            // Nothing here depends on the order in which the games are reported.
            EXPECT_EQ(Count(run.out, std::regex("(^|\n)game " + std::to_string(game) + ":")), 1)
                << "game " << game << " in\n"
                << run.out;
        }
        std::smatch score;
        // The search must succeed before the groups are read. They point into run.out, which has
        // to outlive them. The closing $ also demands that the score is the last line.
        ASSERT_TRUE(std::regex_search(
            run.out, score,
            std::regex(
                R"(\nA \(MASTER\) against B \(HARD\): (\d+) games, A won (\d+), drew (\d+), lost (\d+), A scores ([0-9.]+) %\n$)")))
            << run.out;
        EXPECT_EQ(std::stoi(score[1]), games);
        EXPECT_EQ(std::stoi(score[2]) + std::stoi(score[3]) + std::stoi(score[4]), games);
        const double points = std::stoi(score[2]) + 0.5 * std::stoi(score[3]);
        // A draw counts half a point: 4 won and 3 drawn of 10 games is 5.5 points, or 55 %. The
        // tolerance leaves room for a percentage rounded to one decimal.
        EXPECT_NEAR(std::stod(score[5]), 100.0 * points / games, 0.05);
    }
}

TEST(MatchCommand, RejectsBadOptionsAndAnswersHelp) {
    // The first two rows show that both players must be named. Rows that test another option give
    // two good levels, so that option alone can be the cause of the refusal.
    const std::vector<std::vector<std::string>> bad = {
        {"--a", "master"},
        {"--b", "easy"},
        {"--a", "grandmaster", "--b", "easy"},
        {"--a", "5", "--b", "easy"},
        {"--a", "easy", "--b", "easy", "--openings", "7"},
        {"--a", "easy", "--b", "easy", "--jobs", "0"},
        {"--a", "easy", "--b", "easy", "--thinkMs", "0"},
        {"--a", "easy", "--b", "easy", "--a-thinkMs", "x"},
        {"--a", "easy", "--b", "easy", "--size", "7"},
        {"--a", "easy", "--b", "easy", "--flyingKing", "maybe"},
        {"--a", "easy", "--b", "easy", "--speed", "fast"},
        {"--a", "easy", "--b"},
        {"easy"},
    };
    for (const auto& args : bad) {
        const CommandRun run = Match(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_TRUE(run.out.empty()) << args.back();
        EXPECT_NE(run.err.find("draughts-cli match: "), std::string::npos) << args.back();
    }
    const CommandRun help = Match({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: draughts-cli match --a LEVEL --b LEVEL"), std::string::npos);
}

}  // namespace
}  // namespace draughts::cli
