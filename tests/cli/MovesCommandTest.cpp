/*
 * Feeds lines of JSON positions to the moves command through RunCli and compares the answers with
 * the expected text. One run answers a whole input, one answer line for each non-blank line and in
 * the same order, so a faulty line must neither stop the run nor shift the answers after it. The
 * exit code sums up the run: 0 when the lines were all read, 1 when some were errors, 2 when the
 * arguments were refused. Oversized input is covered twice, once by nesting and long keys within
 * the line limit and once by the length of the line itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"

namespace clitest {
namespace {

// One input line and the exact answer line for it. The comparison is on text, so the order of the
// moves and of the keys inside them is part of what is expected.
struct Case {
    const char* input;
    const char* output;
};

// Each case is one line; they run together in one process, in this order, so an error line is
// also seen not to stop the lines after it.
const Case kCases[] = {
    // The opening pieces of 8 x 8, RED to move: the seven steps in board order.
    {R"({"size":8,"turn":"RED","red":[[0,0],[2,0],[4,0],[6,0],[1,1],[3,1],[5,1],[7,1],[0,2],[2,2],[4,2],[6,2]],"black":[[1,5],[3,5],[5,5],[7,5],[0,6],[2,6],[4,6],[6,6],[1,7],[3,7],[5,7],[7,7]]})",
     R"({"moves":[[{"from":[0,2],"to":[1,3],"killed":null}],[{"from":[2,2],"to":[3,3],"killed":null}],[{"from":[2,2],"to":[1,3],"killed":null}],[{"from":[4,2],"to":[5,3],"killed":null}],[{"from":[4,2],"to":[3,3],"killed":null}],[{"from":[6,2],"to":[7,3],"killed":null}],[{"from":[6,2],"to":[5,3],"killed":null}]]})"},
    // A two-capture sequence before a one-capture sequence.
    {R"({"size":8,"red":[[2,2]],"black":[[3,3],[1,3],[5,5]]})",
     R"({"moves":[[{"from":[2,2],"to":[4,4],"killed":[3,3]},{"from":[4,4],"to":[6,6],"killed":[5,5]}],[{"from":[2,2],"to":[0,4],"killed":[1,3]}]]})"},
    {R"({"size":8,"rules":{"captureMandatoryMaxMen":true},"red":[[2,2]],"black":[[3,3],[1,3],[5,5]]})",
     R"({"moves":[[{"from":[2,2],"to":[4,4],"killed":[3,3]},{"from":[4,4],"to":[6,6],"killed":[5,5]}]]})"},
    // A flying king; the stop flag; BLACK to move.
    {R"({"size":8,"redKings":[[0,0]],"black":[[3,3],[7,7]]})",
     R"({"moves":[[{"from":[0,0],"to":[4,4],"killed":[3,3]}],[{"from":[0,0],"to":[5,5],"killed":[3,3]}],[{"from":[0,0],"to":[6,6],"killed":[3,3]}]]})"},
    {R"({"size":8,"rules":{"flyingKingStopAfterCapture":true},"redKings":[[0,0]],"black":[[3,3],[7,7]]})",
     R"({"moves":[[{"from":[0,0],"to":[4,4],"killed":[3,3]}]]})"},
    {R"({"size":6,"turn":"BLACK","red":[[0,0]],"blackKings":[[5,5]]})",
     R"({"moves":[[{"from":[5,5],"to":[4,4],"killed":null}],[{"from":[5,5],"to":[3,3],"killed":null}],[{"from":[5,5],"to":[2,2],"killed":null}],[{"from":[5,5],"to":[1,1],"killed":null}]]})"},
    {R"({"size":10,"turn":"BLACK","red":[[0,0]]})", R"({"moves":null})"},
    // What cannot be read.
    {R"(not json)", R"({"error":"the line is not valid JSON"})"},
    {R"([8])", R"({"error":"a position must be a JSON object"})"},
    {R"({"red":[]})", R"({"error":"\"size\" is missing"})"},
    {R"({"size":12})", R"({"error":"\"size\" must be 6, 8 or 10, not 12"})"},
    {R"({"size":"8"})", R"({"error":"\"size\" must be 6, 8 or 10, not \"8\""})"},
    {R"({"size":8,"red":[[8,0]]})", R"({"error":"piece [8,0] is off the 8x8 board"})"},
    {R"({"size":8,"black":[[-2,0]]})", R"({"error":"piece [-2,0] is off the 8x8 board"})"},
    {R"({"size":8,"red":[[99999999999999999999,0]]})",
     R"({"error":"\"red\" holds [1e+20,0], which is not an [x,y] pair of integers"})"},
    {R"({"size":8,"redKings":[[1,0]]})",
     R"({"error":"piece [1,0] is on an unplayable cell, where x + y is odd"})"},
    {R"({"size":8,"red":[[2,2]],"blackKings":[[2,2]]})", R"({"error":"two pieces on [2,2]"})"},
    {R"({"size":8,"red":[[2,2],[2,2]]})", R"({"error":"two pieces on [2,2]"})"},
    {R"({"size":8,"red":[2,2]})",
     R"({"error":"\"red\" holds 2, which is not an [x,y] pair of integers"})"},
    {R"({"size":8,"red":{"x":2}})", R"({"error":"\"red\" must be a list of [x,y] cells"})"},
    {R"({"size":8,"rules":{"flying":true}})", R"({"error":"unknown rule \"flying\""})"},
    {R"({"size":8,"rules":{"flyingKing":"yes"}})",
     R"({"error":"rule \"flyingKing\" must be true or false"})"},
    {R"({"size":8,"turn":"red"})",
     R"({"error":"\"turn\" must be \"RED\" or \"BLACK\", not \"red\""})"},
    {R"({"size":8,"kings":[]})", R"({"error":"unknown key \"kings\""})"},
    // And the next good line is answered as usual.
    {R"({"size":8,"red":[[7,7]]})", R"({"moves":null})"},
};

TEST(MovesCommand, AnswersEveryLineInOrder) {
    std::string input;
    std::vector<std::string> expected;
    for (const Case& c : kCases) {
        input += c.input;
        // The second newline puts an empty line after each case, which must produce no answer.
        input += "\n\n";  // blank lines are skipped
        expected.push_back(c.output);
    }
    const RunResult result = RunCli({"moves"}, input);
    EXPECT_EQ(result.exitCode, 1);  // some lines were errors
    const std::vector<std::string> lines = Lines(result.out);
    // Equal counts show that blank lines got no answer and that no bad line swallowed its
    // neighbour. The check has to stop the test, because the loop below indexes expected by the
    // positions of lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << kCases[i].input;
    }
}

TEST(MovesCommand, ExitsWithZeroWhenEveryLineWasRead) {
    // The last line has no newline at its end and must still be answered. A board without pieces
    // gives null moves, which is an answer and not an error, so the exit code stays 0.
    const RunResult result = RunCli({"moves"}, "{\"size\":8}\n{\"size\":6,\"red\":[[0,0]]}");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{
                                     R"({"moves":null})",
                                     R"({"moves":[[{"from":[0,0],"to":[1,1],"killed":null}]]})"}));
}

// Values nested or sized far past anything a position holds: each line gets a short error line of
// its own and the lines after it are answered.
TEST(MovesCommand, AnswersEveryLineWhateverItsNestingOrSize) {
    // The brackets balance, so this is valid JSON, nested 70000 deep and 140000 bytes long.
    const std::size_t n = 70000;
    const std::string deep = std::string(n, '[') + std::string(n, ']');
    // Writes the opening of an object 70000 times, then the innermost 1 and as many closing
    // braces. That is 5 * 70000 + 1 + 70000 = 420001 bytes, below the limit of 1048576 bytes for a
    // line, so it is the nesting that gets tested and not the length.
    const std::string deepObject = [&] {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            text += R"({"a":)";
        }
        return text + "1" + std::string(n, '}');
    }();
    const std::string longKey(200000, 'k');
    // The oversized value moves through the places a position can hold one: the size, the piece
    // lists, the turn, the rules and the key names. The bare nested list is valid JSON but no
    // object, and the line after it lacks one closing bracket. The last line is good and shows
    // that the run went on.
    const std::vector<std::string> lines = {
        R"({"size":)" + deep + "}",
        R"({"size":8,"red":[)" + deep + "]}",
        R"({"size":8,"red":)" + deep + "}",
        R"({"size":8,"turn":)" + deep + "}",
        R"({"size":8,"turn":)" + deepObject + "}",
        R"({"size":8,"rules":{"flyingKing":)" + deep + "}}",
        R"({"size":8,"rules":{")" + longKey + R"(":true}})",
        R"({"size":8,")" + longKey + R"(":1})",
        R"({"size":8,"black":[[1,")" + longKey + R"("]]})",
        deep,
        std::string(n, '[') + std::string(n - 1, ']'),
        R"({"size":8})",
    };
    std::string input;
    for (const auto& line : lines) {
        input += line + "\n";
    }
    const RunResult result = RunCli({"moves"}, input);
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> answers = Lines(result.out);
    ASSERT_EQ(answers.size(), lines.size()) << result.err;
    // Stops before the last answer, which belongs to the good line and is compared on its own
    // below.
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
        EXPECT_TRUE(answers[i].starts_with(R"({"error":")")) << answers[i].substr(0, 200);
        // An answer that echoed its input would run to more than 100000 bytes, so this bound shows
        // that the value was cut.
        EXPECT_LT(answers[i].size(), 160u) << answers[i].substr(0, 200);
    }
    // An excerpt keeps the first 40 bytes of the value and then adds three dots.
    EXPECT_EQ(answers[0],
              R"({"error":"\"size\" must be 6, 8 or 10, not )" + std::string(40, '[') + R"(..."})");
    EXPECT_EQ(answers[1], R"({"error":"\"red\" holds )" + std::string(40, '[') +
                              R"(..., which is not an [x,y] pair of integers"})");
    // A key is quoted as a text, so the quote closes before the dots.
    EXPECT_EQ(answers[6], R"({"error":"unknown rule \")" + std::string(40, 'k') + R"(\"..."})");
    EXPECT_EQ(answers.back(), R"({"moves":null})");
}

// A line past the bound is not kept in memory: it gets an error line, and the lines after it
// are answered as usual; a line of exactly the bound is read.
TEST(MovesCommand, ALineLongerThanTheBoundIsAnErrorLineAndTheRunGoesOn) {
    const std::string cells = R"({"size":8,"red":[)";
    std::string longLine = cells;
    // Builds a line of a little over 3145728 bytes, three times the limit. Once closed it is valid
    // JSON that repeats one cell. Had it been read, the answer would speak of two pieces on [0,0],
    // so the message about the length shows that it was not.
    while (longLine.size() < 3 * (std::size_t{1} << 20)) {
        longLine += "[0,0],";
    }
    longLine += "[0,0]]}";
    std::string atTheBound = R"({"size":8,"turn":"RED")";
    // Pads with spaces inside the object, where JSON allows them, up to exactly 1048576 bytes. The
    // text so far has 22 bytes and the closing brace takes one, which leaves 1048553 spaces. The
    // newline that ends the line does not count towards the limit.
    atTheBound += std::string((std::size_t{1} << 20) - atTheBound.size() - 1, ' ') + "}";
    const RunResult result = RunCli(
        {"moves"}, longLine + "\n" + atTheBound + "\n" + R"({"size":8,"red":[[7,7]]})" + "\n");
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> answers = Lines(result.out);
    ASSERT_EQ(answers.size(), 3U) << result.err;
    EXPECT_EQ(answers[0], R"({"error":"a line longer than 1048576 bytes, which is not read"})");
    // Null moves, because the padded position names no pieces. An answer other than the length
    // error is the proof that a line of this size is still read.
    EXPECT_EQ(answers[1], R"({"moves":null})");
    EXPECT_EQ(answers[2], R"({"moves":null})");
}

TEST(MovesCommand, RefusesUnknownArguments) {
    // A refused argument gives 2, which keeps it apart from the 1 of a run whose input had faults.
    const RunResult result = RunCli({"moves", "--fast"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--fast"), std::string::npos);
}

}  // namespace
}  // namespace clitest
