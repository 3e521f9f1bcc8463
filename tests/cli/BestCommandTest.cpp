/*
 * Feeds lines of JSON to RunBest in the test's own process and checks the JSON answers: the move,
 * the search depth or the error. Best runs the command over the whole input and parses the output
 * back, so answer i can be matched to position i. Expected moves are fixed captures, members of
 * the legal list, or what a MinimaxAgents plays when asked directly.
 */
#include "cli/BestCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CommandRun.h"
#include "TestPositions.h"
#include "ai/MinimaxAgents.h"
#include "cli/PositionJson.h"

namespace draughts::cli {
namespace {

struct BestRun {
    int status;
    std::string out;
    std::vector<nlohmann::json> lines;  // the lines of `out` that are JSON
    std::string err;
};

BestRun Best(const std::string& input, std::vector<std::string> args = {}) {
    const CommandRun command = RunCommand(RunBest, std::move(args), input);
    BestRun run{command.status, command.out, {}, command.err};
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions off, a line that is not JSON parses to a discarded value and is left out
        // of `lines`. Later answers then move up one index, so the tests assert the number of
        // lines before they index.
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) {
            run.lines.push_back(parsed);
        }
    }
    return run;
}

// RED to move under American rules with two captures: the king (one ply ahead the better one)
// and a man (two plies ahead the better one, because BLACK wins the capturing king back).
const std::string kBait =
    R"({"size":8,"rules":{"captureBackward":false,"flyingKing":false,)"
    R"("flyingKingStopAfterCapture":false,"kingCapturePriority":true,"captureMandatory":true,)"
    R"("captureMandatoryMaxMen":true},"turn":"RED","red":[[1,1],[5,1]],"redKings":[[2,2]],)"
    R"("black":[[5,5],[6,6],[6,2]],"blackKings":[[3,3]])";
// BLACK cannot strike back after this one: its king on (3,3) stands next to the RED king on (2,2),
// but the man on (1,1) fills the landing cell.
const nlohmann::json kTakeMan =
    nlohmann::json::parse(R"([{"from":[5,1],"to":[7,3],"killed":[6,2]}])");
// The king lands next to the man on (5,5), which jumps over (4,4) to the cell (3,3) just emptied.
// The man on (6,6) keeps the king from jumping on.
const nlohmann::json kTakeKing =
    nlohmann::json::parse(R"([{"from":[2,2],"to":[4,4],"killed":[3,3]}])");
// Left without its closing brace, as is kBait, so that a test can append fields such as the level
// and then close the object. No piece can capture yet, so the first turn is a quiet one.
const std::string kOpening = R"({"size":8,"turn":"RED","red":[[0,0],[2,0],[4,0],[6,0],[1,1],)"
                             R"([3,1],[5,1],[7,1],[0,2],[2,2],[4,2],[6,2]],"black":[[1,5],[3,5],)"
                             R"([5,5],[7,5],[0,6],[2,6],[4,6],[6,6],[1,7],[3,7],[5,7],[7,7]])";

TEST(BestCommand, SearchesAsDeepAsTheSharedDepthSays) {
    struct Case {
        std::string extra;
        nlohmann::json move;
        // The `searchDepth` of the answer. At level 1 an input depth of 1 changes the choice from
        // the man to the king and is reported back as 1 instead of 2.
        int depthAfter;
    };
    const std::vector<Case> cases = {
        {R"(,"level":1})", kTakeMan, 2},
        {R"(,"level":1,"searchDepth":1})", kTakeKing, 1},
        {R"(,"level":3,"searchDepth":1})", kTakeKing, 1},
        {R"(,"level":2})", kTakeMan, 3},
        {R"(,"level":2,"searchDepth":4})", kTakeMan, 4},
    };
    std::string input;
    for (const Case& c : cases) {
        input += kBait + c.extra + "\n\n";
    }
    const BestRun run = Best(input);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].extra);
        EXPECT_EQ(run.lines[i]["move"], cases[i].move);
        EXPECT_EQ(run.lines[i]["searchDepth"], cases[i].depthAfter);
    }
}

TEST(BestCommand, AQuietTurnLowersTheDepthOfMediumAndExpert) {
    const BestRun run = Best(kOpening + R"(,"level":1})" + "\n" + kOpening + R"(,"level":3})" +
                             "\n" + kOpening + R"(,"level":0})" + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u);
    // Level 1 reports 2 after the capture in the test above, but 1 after this quiet move.
    EXPECT_EQ(run.lines[0]["searchDepth"], 1);
    EXPECT_EQ(run.lines[1]["searchDepth"], 3);
    EXPECT_EQ(run.lines[2]["searchDepth"], 1);
    // The random choices are sequences of the list.
    const nlohmann::json legal = nlohmann::json::parse(
        WriteMoves(CheckersLogic(8, RuleSet{}).GetLegalMoves(Role::RED))["moves"].dump());
    for (std::size_t i : {0u, 2u}) {
        EXPECT_NE(std::find(legal.begin(), legal.end(), run.lines[i]["move"]), legal.end());
    }
}

TEST(BestCommand, AnswersWhatTheComputerPlaysInThosePositions) {
    std::string input;
    std::vector<nlohmann::json> expected;
    for (const RuleSet& rules : testing::RuleVariety()) {
        for (const auto& played : testing::RandomPlayedPositions(10, rules, 3, 40, 77)) {
            nlohmann::ordered_json line = WritePosition(played.logic, played.sideToMove);
            line["level"] = 2;
            input += line.dump() + "\n";
            // The agent gets the same side, level and position as the input line. Eight rule sets
            // with three positions each make 24 lines.
            MinimaxAgents agent(played.sideToMove, Opponent(played.sideToMove), 2);
            const MoveSequence move = agent.StartAiMakeMove(played.logic, true);
            expected.push_back(nlohmann::json::parse(
                WriteMoves(std::vector<MoveSequence>{move})["moves"][0].dump()));
        }
    }
    const BestRun run = Best(input);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.lines[i]["move"], expected[i]) << "line " << i;
        EXPECT_EQ(run.lines[i]["searchDepth"], 3) << "line " << i;
    }
}

TEST(BestCommand, ABadLineGetsAnErrorAndTheRunGoesOn) {
    // The order matters: entries 9 and 10 are matched to their messages by index below, so new
    // entries belong after them. In entry 9 the RED man on (0,0) finds BLACK on (1,1) and again on
    // (2,2) behind it, so it can neither step nor jump.
    const std::vector<std::string> bad = {
        "{not json",
        kOpening + "}",
        kOpening + R"(,"level":5})",
        kOpening + R"(,"level":"2"})",
        kOpening + R"(,"level":-1})",
        kOpening + R"(,"level":2,"searchDepth":0})",
        kOpening + R"(,"level":2,"searchDepth":5})",
        kOpening + R"(,"level":2,"searchDepth":2.5})",
        kOpening + R"(,"level":2,"depth":2})",
        R"({"size":8,"turn":"RED","red":[[0,0]],"black":[[1,1],[2,2]],"level":2})",
        R"({"size":8,"turn":"BLACK","red":[[0,0]],"level":2})",
        R"({"size":9,"red":[[0,0]],"black":[[4,4]],"level":2})",
        "[]",
        // Nesting far deeper than any position, where the position, the level and the depth go.
        kOpening + R"(,"red":)" + std::string(70000, '[') + std::string(70000, ']') + "}",
        kOpening + R"(,"level":)" + std::string(70000, '[') + std::string(70000, ']') + "}",
        kOpening + R"(,"level":2,"searchDepth":{"a":)" + std::string(70000, '[') +
            std::string(70000, ']') + "}}",
        kOpening + R"(,"level":4,"searchDepth":3})",
        kOpening + R"(,"level":3,"thinkMs":100})",
        kOpening + R"(,"level":2,"maxDepth":3})",
        kOpening + R"(,"level":4,"maxDepth":0})",
        kOpening + R"(,"level":4,"maxDepth":65})",
        kOpening + R"(,"level":4,"thinkMs":0})",
        kOpening + R"(,"level":4,"thinkMs":"fast"})",
    };
    std::string input;
    for (const std::string& line : bad) {
        input += line + "\n";
    }
    // A good line after the bad ones shows that the run went on; the status is 1 all the same.
    input += kBait + R"(,"level":2})" + "\n";
    const BestRun run = Best(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), bad.size() + 1);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_TRUE(run.lines[i].contains("error")) << bad[i];
        EXPECT_FALSE(run.lines[i].contains("move")) << bad[i];
        // Three of the inputs hold 140,000 brackets, so an answer this short cannot echo its line.
        // The failure text is cut to 100 characters too.
        EXPECT_LT(run.lines[i].dump().size(), 160u) << bad[i].substr(0, 100);
    }
    EXPECT_EQ(run.lines[9]["error"], "the game is over: RED has no legal sequence");
    EXPECT_EQ(run.lines[10]["error"], "the game is over: BLACK has no pieces left");
    EXPECT_EQ(run.lines.back()["move"], kTakeMan);
}

// MASTER answers with a legal sequence, the depth it finished, its score and the positions it
// searched; at a fixed depth the answer is the same on any machine.
TEST(BestCommand, MasterReportsDepthScoreAndNodesBesideTheMove) {
    const BestRun run =
        Best(kOpening + R"(,"level":4,"maxDepth":5})" + "\n" + kBait +
             R"(,"level":4,"maxDepth":6})" + "\n" + kOpening + R"(,"level":4,"thinkMs":30})" +
             "\n" + kOpening + R"(,"level":4,"maxDepth":5})" + "\n");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_EQ(run.lines.size(), 4u);
    const auto opening = ReadPosition(nlohmann::json::parse(kOpening + "}"));
    ASSERT_TRUE(opening.value);
    const nlohmann::json legal = nlohmann::json::parse(
        WriteMoves(opening.value->logic.GetLegalMoves(Role::RED))["moves"].dump());
    for (std::size_t i : {0u, 2u, 3u}) {
        const nlohmann::json& line = run.lines[i];
        EXPECT_NE(std::find(legal.begin(), legal.end(), line["move"]), legal.end()) << line;
        EXPECT_TRUE(line["score"].is_number_integer()) << line;
        EXPECT_GT(line["nodes"].get<std::int64_t>(), 0) << line;
        EXPECT_FALSE(line.contains("searchDepth")) << line;
    }
    EXPECT_EQ(run.lines[0]["depth"], 5);
    // How deep a search gets in a few milliseconds varies with the machine, so only a depth of at
    // least 1 can be required.
    EXPECT_GE(run.lines[2]["depth"].get<int>(), 1);
    // The first and last inputs are the same, so the whole answer must match, node count included,
    // in spite of the two searches run between them.
    EXPECT_EQ(run.lines[3], run.lines[0]);
    // The capture of the man wins more than the capture of the king.
    EXPECT_EQ(run.lines[1]["move"], kTakeMan);
    EXPECT_EQ(run.lines[1]["depth"], 6);
}

// Help gives status 0 and an unknown argument 2, apart from the 1 that a bad input line gives.
TEST(BestCommand, AnswersHelpAndRefusesArguments) {
    const BestRun help = Best("", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: draughts-cli best"), std::string::npos);
    const BestRun run = Best("", {"--fast"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("draughts-cli best: unknown argument '--fast'"), std::string::npos);
}

}  // namespace
}  // namespace draughts::cli
