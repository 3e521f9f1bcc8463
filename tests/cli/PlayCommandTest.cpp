/*
 * Plays games between computer players through the play command in this process and checks the
 * printed report: the heading with the rules and players, a line for each move, the boards and the
 * closing sentence. Several tests tie the closing sentence to the number of move lines before it.
 * The last test leaves the command aside and checks the board drawing and the move notation on a
 * position set up by hand.
 */
#include "cli/PlayCommand.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CommandRun.h"
#include "cli/BoardDiagram.h"

namespace draughts::cli {
namespace {

CommandRun Play(std::vector<std::string> args) {
    return RunCommand(RunPlay, std::move(args));
}

// Counts the move lines by their full shape, from the move number to the first cell. MASTER is not
// among the levels, so moves of that player are not counted. One digit for a coordinate is enough,
// since even a 10x10 board numbers its cells from 0 to 9.
int CountMoves(const std::string& text) {
    const std::regex move(R"(\nMove (\d+): (RED|BLACK) \((EASY|MEDIUM|HARD|EXPERT)\) \(\d,\d\))");
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), move),
                                          std::sregex_iterator()));
}

TEST(PlayCommand, PlaysAWholeGameToAWinner) {
    // Searching players only: EASY's random choices could end the game in a repetition.
    const CommandRun run = Play(
        {"--size", "8", "--international", "--red", "expert", "--black", "hard", "--no-board"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    EXPECT_NE(run.out.find("8x8, International rules\nRED (EXPERT) against BLACK (HARD), RED "
                           "opens\n"),
              std::string::npos)
        << run.out;
    std::smatch result;
    // The pattern captures the winner, the level, the number of moves and the side that lost. The
    // $ makes this the end of the report.
    ASSERT_TRUE(std::regex_search(
        run.out, result,
        std::regex(
            R"(\n(RED|BLACK) \((EXPERT|HARD)\) wins after (\d+) moves: (RED|BLACK) (has no pieces left|cannot move)\.\n$)")))
        << run.out;
    // The side that has no pieces or no move must be the opponent of the winner.
    EXPECT_NE(result[1], result[4]);
    EXPECT_EQ(CountMoves(run.out), std::stoi(result[3]));
}

TEST(PlayCommand, SearchingPlayersRepeatTheSameGameAndItCanEndInADraw) {
    const std::vector<std::string> args = {"--size", "6",       "--american", "--red",
                                           "hard",   "--black", "hard",       "--no-board"};
    const CommandRun first = Play(args);
    const CommandRun second = Play(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // The whole text is compared, so neither the moves nor any figure printed with them may differ
    // between two runs.
    EXPECT_EQ(first.out, second.out);
    std::smatch result;
    ASSERT_TRUE(std::regex_search(
        first.out, result,
        std::regex(
            R"(\nDraw offered after (\d+) moves: (RED|BLACK) has played its last seven moves on two from-to pairs\.\n$)")))
        << first.out;
    EXPECT_EQ(CountMoves(first.out), std::stoi(result[1]));
}

TEST(PlayCommand, StopsUnfinishedAtTheMoveLimitAndDrawsEveryBoard) {
    // Neither the levels nor the size is given, so this run also shows the default level, MEDIUM,
    // in its first move.
    const CommandRun run = Play({"--max-moves", "3", "--first", "black", "--color", "never"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CountMoves(run.out), 3);
    EXPECT_NE(run.out.find("\nMove 1: BLACK (MEDIUM) "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nUnfinished after 3 moves, the move limit.\n"), std::string::npos);
    // The opening board and one after each move, without terminal colours.
    std::size_t boards = 0;
    // Counts the borders of the diagrams. Each search starts one character after the last hit, so
    // no border is counted twice.
    for (std::size_t at = run.out.find("   +---"); at != std::string::npos;
         at = run.out.find("   +---", at + 1)) {
        ++boards;
    }
    // A diagram has a border above and one below. The opening board and the three after the moves
    // make 2 * 4 = 8.
    EXPECT_EQ(boards, 2u * 4u);
    EXPECT_EQ(run.out.find('\033'), std::string::npos);
    // With always, a red man is drawn in bold red even though the output is captured as text and
    // no terminal is there.
    EXPECT_NE(Play({"--max-moves", "1", "--color", "always"}).out.find("\033[1;31mr"),
              std::string::npos);
}

TEST(PlayCommand, RejectsBadOptionsWithAMessage) {
    // The rules can fail in several ways: an unknown flag inside the JSON, a value that is neither
    // true nor false, an unknown option and broken JSON. A number is refused as a level, too.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "7"},
        {"--size"},
        {"--rules", "{\"wings\":true}"},
        {"--flyingKing", "maybe"},
        {"--wings", "true"},
        {"--red", "grandmaster"},
        {"--rules", "[1"},
        {"8"},
        {"--black", "5"},
        {"--thinkMs", "0"},
        {"--first", "white"},
        {"--pause", "-5"},
        {"--max-moves", "0"},
        {"--color", "sometimes"},
        {"--speed", "fast"},
    };
    for (const auto& args : bad) {
        const CommandRun run = Play(args);
        EXPECT_EQ(run.status, 2) << args.front();
        EXPECT_TRUE(run.out.empty()) << args.front();
        EXPECT_NE(run.err.find("draughts-cli play: "), std::string::npos) << args.front();
    }
    const CommandRun help = Play({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: draughts-cli play"), std::string::npos);
}

TEST(PlayCommand, MasterPlaysEitherSide) {
    // The other side keeps its default level. The short thinking time and the limit of 12 moves
    // keep the two games brief.
    for (const std::string side : {"--red", "--black"}) {
        const CommandRun run = Play(
            {"--size", "6", side, "master", "--thinkMs", "5", "--max-moves", "12", "--no-board"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string name = side == "--red" ? "RED (MASTER)" : "BLACK (MASTER)";
        // RED opens whichever side the master plays. The next check then looks for a move made by
        // the master under the right colour.
        EXPECT_NE(run.out.find("Move 1: RED ("), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(": " + name + " ("), std::string::npos) << run.out;
    }
}

TEST(PlayCommand, FlagsChangeTheRulesOnTopOfTheFamily) {
    // The American rules start with kingCapturePriority and captureMandatory on. The options then
    // switch flyingKing on, captureMandatory off and, through the JSON, captureBackward on. The
    // JSON names one flag and leaves the others as they were. The result is neither family, so the
    // heading lists the flags that are on.
    const CommandRun run =
        Play({"--american", "--flyingKing", "true", "--captureMandatory=false", "--rules",
              "{\"captureBackward\":true}", "--max-moves=1", "--no-board"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("8x8, rules: captureBackward, flyingKing, kingCapturePriority\n"),
              std::string::npos)
        << run.out;
}

TEST(BoardDiagram, MarksTheLastMoveAndShowsMenAndKings) {
    // RED's man took two BLACK men and was crowned; a BLACK king waits in the corner.
    CheckersLogic logic(6, RuleSet{});
    // Clears the opening pieces from every cell, so that only the four placed below are on the
    // board.
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            logic.SetPieceAt(x, y, Role::NONE);
        }
    }
    logic.SetPieceAt(1, 5, Role::KING_RED);
    logic.SetPieceAt(0, 0, Role::RED);
    logic.SetPieceAt(5, 5, Role::KING_BLACK);
    logic.SetPieceAt(4, 0, Role::BLACK);
    // The board already shows the position after this move; the sequence only supplies the marks.
    // The start (1,1) is drawn as empty brackets, the landing cell between the captures (3,3) as a
    // star, the taken men on (2,2) and (2,4) as x, and the piece on its last cell in brackets.
    const MoveSequence move = {CheckersMove(1, 1, 2, 2, 3, 3), CheckersMove(3, 3, 2, 4, 1, 5)};
    const std::string expected =
        "     0  1  2  3  4  5\n"
        "   +------------------+\n"
        " 5 |   [R]    .     B | 5\n"
        " 4 | .     x     .    | 4\n"
        " 3 |    .     *     . | 3\n"
        " 2 | .     x     .    | 2\n"
        " 1 |   [ ]    .     . | 1\n"
        " 0 | r     .     b    | 0\n"
        "   +------------------+\n"
        "     0  1  2  3  4  5\n";
    EXPECT_EQ(DrawBoard(logic, move, false), expected);
    EXPECT_EQ(DescribeSequence(move), "(1,1)x(3,3)x(1,5)");
    // A plain step is joined with a dash, a capture with an x.
    EXPECT_EQ(DescribeSequence({CheckersMove(0, 2, 1, 3)}), "(0,2)-(1,3)");
}

}  // namespace
}  // namespace draughts::cli
