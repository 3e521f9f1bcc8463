/*
 * Runs the perft command and checks the table it prints, which counts the leaves of the move tree
 * for each depth from 1 to the one asked for. The counts are compared as text together with the
 * rules that the command says it used, so a wrong rule option shows up in both. Counting in bulk
 * has to agree with the ordinary listing. Refused arguments must give exit code 2, no table and a
 * short message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"

namespace clitest {
namespace {

// The leaf column of perft's table.
std::vector<std::string> Leaves(const std::string& out) {
    std::vector<std::string> leaves;
    const auto lines = Lines(out);
    // The first two lines are the heading with the rules and the column names. If the output is
    // shorter than that, the loop does not run and the list stays empty.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto first = lines[i].find('\t');
        const auto second = lines[i].find('\t', first + 1);
        // Takes the text between the first two tabs. In a row that starts with 5, a tab, 7361 and
        // a tab, the tabs are at 1 and 6, so four characters from index 2 are taken.
        leaves.push_back(lines[i].substr(first + 1, second - first - 1));
    }
    return leaves;
}

TEST(PerftCommand, CountsUnderTheRulesGiven) {
    // The arguments that follow the command name, the leaf counts from depth 1 downwards, and the
    // rules text that must occur somewhere in the output.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> leaves;
        const char* rules;
    };
    // The printed rules name all six flags, including those the arguments leave out. The first
    // case sets two of them and the other four keep their default values. On 8x8 the seven opening
    // steps each have seven replies, hence 7 and 49.
    const Case cases[] = {
        {{"--size", "8", "--depth", "5", "--rules",
          R"({"captureBackward":false,"flyingKing":false})"},
         {"7", "49", "302", "1469", "7361"},
         R"({"captureBackward":false,"flyingKing":false,"flyingKingStopAfterCapture":false,"kingCapturePriority":true,"captureMandatory":true,"captureMandatoryMaxMen":false})"},
        {{"--international", "--size=10", "--depth=4"},
         {"9", "81", "658", "4265"},
         R"({"captureBackward":true,"flyingKing":true,"flyingKingStopAfterCapture":false,"kingCapturePriority":true,"captureMandatory":true,"captureMandatoryMaxMen":true})"},
        {{"--american", "--size", "8", "--depth", "2", "--turn", "BLACK"},
         {"7", "49"},
         R"({"captureBackward":false,"flyingKing":false,"flyingKingStopAfterCapture":false,"kingCapturePriority":true,"captureMandatory":true,"captureMandatoryMaxMen":false})"},
        // Single flags apply after the family, in the order given.
        {{"--american", "--captureMandatoryMaxMen", "true", "--flyingKing=true", "--size", "6",
          "--depth", "1"},
         {"5"},
         R"({"captureBackward":false,"flyingKing":true,"flyingKingStopAfterCapture":false,"kingCapturePriority":true,"captureMandatory":true,"captureMandatoryMaxMen":true})"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"perft"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult result = RunCli(args);
        // Placed before the checks, so that a failure in one of them also shows what the command
        // printed.
        SCOPED_TRACE(result.out + result.err);
        ASSERT_EQ(result.exitCode, 0);
        EXPECT_EQ(Leaves(result.out), c.leaves);
        EXPECT_NE(result.out.find(c.rules), std::string::npos);
        EXPECT_EQ(Lines(result.out).at(1), "depth\tleaves\tseconds\tnodes/s");
    }
}

// Bulk counting gives the listing's figures and says that it counted in bulk.
TEST(PerftCommand, BulkCountingGivesTheSameLeaves) {
    for (const char* family : {"--international", "--american"}) {
        const std::vector<std::string> args{"perft", family, "--size", "10", "--depth", "5"};
        std::vector<std::string> bulkArgs = args;
        bulkArgs.push_back("--bulk");
        const RunResult listed = RunCli(args);
        const RunResult bulk = RunCli(bulkArgs);
        SCOPED_TRACE(bulk.out + bulk.err);
        ASSERT_EQ(bulk.exitCode, 0);
        EXPECT_EQ(Leaves(bulk.out), Leaves(listed.out));
        // Two empty lists would compare as equal, so the number of rows is checked too: one for
        // each of the five depths.
        EXPECT_EQ(Leaves(bulk.out).size(), 5u);
        EXPECT_NE(Lines(bulk.out).at(0).find("last ply counted in bulk"), std::string::npos);
        EXPECT_EQ(Lines(listed.out).at(0).find("bulk"), std::string::npos);
    }
}

TEST(PerftCommand, RefusesWhatItCannotRun) {
    // The first two rows show that the size and the depth are both required. Two of the rules
    // texts are about 100000 and 50000 bytes long, which gives the length check on the message
    // below something to catch.
    const std::vector<std::vector<std::string>> cases = {
        {"perft", "--depth", "3"},
        {"perft", "--size", "8"},
        {"perft", "--size", "7", "--depth", "3"},
        {"perft", "--size", "8", "--depth", "0"},
        {"perft", "--size", "8", "--depth", "three"},
        {"perft", "--size", "8", "--depth", "3", "--turn", "GREEN"},
        {"perft", "--size", "8", "--depth", "3", "--flyingKing", "maybe"},
        {"perft", "--size", "8", "--depth", "3", "--flying", "true"},
        {"perft", "--size", "8", "--depth", "3", "--rules", "{"},
        {"perft", "--size", "8", "--depth", "3", "--rules",
         R"({"flyingKing":)" + std::string(50000, '[') + std::string(50000, ']') + "}"},
        {"perft", "--size", "8", "--depth", "3", "--rules",
         "{\"" + std::string(50000, 'k') + "\":true}"},
        {"perft", "--size", "8", "--depth"},
        {"perft", "8"},
    };
    for (const auto& args : cases) {
        const RunResult result = RunCli(args);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find("draughts-cli perft: "), std::string::npos);
        // The message may name the bad value but must not repeat the long ones in full.
        EXPECT_LT(result.err.size(), 300u);
    }
}

}  // namespace
}  // namespace clitest
