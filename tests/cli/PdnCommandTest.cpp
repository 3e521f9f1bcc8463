/*
 * Runs the pdn command on game records from a file or standard input and checks what it reports
 * after replaying them. One test goes full circle: games played in memory are written as records,
 * read back by the command, and compared by their final positions. The others use short
 * handwritten records to pin down the messages for faults, the rules and board that apply when a
 * record leaves them open, and the text encodings. Exit code 0 means the games replayed, 1 a fault
 * in the input and 2 a refused option.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CliRun.h"
#include "ai/SelfPlay.h"
#include "engine/base/Files.h"
#include "rules/GameNotation.h"
#include "rules/PdnFen.h"
#include "rules/RuleFamilies.h"
#include "saves/GameRecord.h"
#include "support/TempDir.h"

namespace clitest {
namespace {

using draughts::Role;
using draughts::RuleSet;

// The FEN lines of a pdn run, in order.
std::vector<std::string> FenLines(const std::string& out) {
    std::vector<std::string> fens;
    for (const std::string& line : Lines(out)) {
        if (line.starts_with("FEN \"")) {
            // Drops the five characters up to and including the opening quote, and the closing
            // quote at the end. A line FEN "abc" has 9 characters, so 9 - 6 = 3 of them are kept.
            fens.push_back(line.substr(5, line.size() - 6));
        }
    }
    return fens;
}

TEST(PdnCommand, ComputerGamesOfEveryKindReplayToTheirFinalPositions) {
    // One kind of game to play and record. The mode goes into the record text only; SelfPlay is
    // not given it.
    struct Kind {
        int size;
        RuleSet rules;
        Role opener;
        draughts::GameModeType mode;
    };
    const Kind kinds[] = {
        {8, draughts::kAmericanRules, Role::BLACK, draughts::GameModeType::TWOPLAYER},
        {8, draughts::kAmericanRules, Role::RED, draughts::GameModeType::HARD},
        {10, draughts::kInternationalRules, Role::RED, draughts::GameModeType::MEDIUM},
        {10, draughts::kInternationalRules, Role::BLACK, draughts::GameModeType::TWOPLAYER},
        {6, draughts::kAmericanRules, Role::RED, draughts::GameModeType::EASY},
        {6, draughts::kInternationalRules, Role::BLACK, draughts::GameModeType::EXPERT},
        // Custom: flying kings that stop behind the piece, any capture may be chosen.
        {8, RuleSet{true, true, true, true, true, false}, Role::RED, draughts::GameModeType::HARD},
        // Custom: captures not compulsory, men only forward.
        {10, RuleSet{false, true, false, true, false, false}, Role::BLACK,
         draughts::GameModeType::TWOPLAYER},
    };
    // The games are appended to one file in the order of kinds, so the command must report their
    // positions in the order in which expected is filled.
    testsupport::TempDir dir;
    const auto file = dir / "games.pdn";
    std::vector<std::string> expected;
    for (const Kind& kind : kinds) {
        draughts::SelfPlay game(kind.size, kind.rules, 2, 1, kind.opener);
        // A game ends with a winner or a repetition, and the limit of 160 moves makes sure that
        // the loop ends when neither comes.
        while (game.Winner() == Role::NONE && !game.Repetition() && game.MovesPlayed() < 160) {
            game.PlayNext();
        }
        const Role winner = game.Winner();
        // The winner is asked first, so a won game is recorded as won even if a repetition is
        // reported as well. A game cut off by the move limit is recorded as unfinished.
        const auto outcome = winner == Role::RED     ? draughts::PdnOutcome::RedWins
                             : winner == Role::BLACK ? draughts::PdnOutcome::BlackWins
                             : game.Repetition()     ? draughts::PdnOutcome::Draw
                                                     : draughts::PdnOutcome::Unfinished;
        ASSERT_TRUE(draughts::AppendGameRecord(
            file, draughts::GameRecordText(game.Logic(), game.SideToMove(), kind.mode, outcome,
                                           "2026.12.25")));
        // FenOf needs a square numbering, so the game is notated first and the numbering found
        // there is used for the expected position.
        const auto notated = draughts::NotateGame(game.Logic(), game.SideToMove());
        expected.push_back(draughts::FenOf(game.Logic(), game.SideToMove(), notated.numbering));
    }
    const RunResult run = RunCli({"pdn", file.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FenLines(run.out), expected) << run.out;
    // The back reference matches only if both counts are the same: "57 of 57 moves played" counts
    // as a whole replay, "56 of 57" does not. The optional s covers a game of one move.
    const std::regex played(R"(game \d+ \(line \d+\): .* (\d+) of \1 moves? played)");
    int whole = 0;
    for (const std::string& line : Lines(run.out)) {
        whole += std::regex_search(line, played) ? 1 : 0;
    }
    EXPECT_EQ(whole, static_cast<int>(std::size(kinds))) << run.out;
}

TEST(PdnCommand, NamesTheGameAndTheMoveOfEachFault) {
    const std::string text =
        "[Event \"fine\"]\n[GameType \"21\"]\n[Result \"*\"]\n1. 11-15 23-19 *\n\n"
        "[Event \"illegal\"]\n[GameType \"21\"]\n1. 11-15 23-19 2. 15-19 *\n\n"
        "[Event \"wrong result\"]\n[GameType \"21\"]\n[FEN \"W:W22:B18\"]\n[Result \"1-0\"]\n"
        "1... 22x15 1-0\n\n"
        "[Event \"garbage\"][GameType \"20\"]\n1. 32-28 @@@ 19-23 *\n";
    const RunResult run = RunCli({"pdn", "--board"}, text);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 3U) << run.err;
    EXPECT_TRUE(errors[0].starts_with(
        "draughts-cli: pdn: standard input: game 2 (line 6): move 2, Black 15-19 (line 8): "
        "not a legal move; the legal moves are "))
        << errors[0];
    EXPECT_NE(errors[0].find("15-18"), std::string::npos) << errors[0];
    // 22x15 takes Black's only man, so White has won. The result 1-0 contradicts that here, which
    // means it is not read as a White win under this game type.
    EXPECT_EQ(errors[1],
              "draughts-cli: pdn: standard input: game 3 (line 10): warning: the result is 1-0 "
              "but Black has no move left after the last move: White won");
    EXPECT_EQ(errors[2],
              "draughts-cli: pdn: standard input: game 4 (line 16): line 17: cannot read "
              "\"@@@\" after move 1 (32-28)");
    // Every game still gets its line, with the position it came to.
    EXPECT_EQ(FenLines(run.out).size(), 4U) << run.out;
    EXPECT_NE(run.out.find("game 2 (line 6): ? - ?, 8x8, 2 of 3 moves played, result *"),
              std::string::npos)
        << run.out;
    // The border of the diagram has three dashes for each column, which gives 24 on an 8x8 board.
    EXPECT_NE(run.out.find("   +------------------------+"), std::string::npos);

    // Input without a game and a file that cannot be opened are failures of the run, with exit
    // code 1. The two option errors after them give 2.
    EXPECT_EQ(RunCli({"pdn"}, "  \n").exitCode, 1);
    EXPECT_EQ(RunCli({"pdn", "/no/such/file.pdn"}).exitCode, 1);
    EXPECT_EQ(RunCli({"pdn", "--fast"}).exitCode, 2);
    EXPECT_EQ(RunCli({"pdn", "--flyingKing", "maybe"}).exitCode, 2);
}

TEST(PdnCommand, RuleOptionsChangeTheRulesOfTheRecord) {
    // The shorter of two captures: English checkers lets any capture be chosen, the most-pieces
    // rule does not.
    const std::string text = "[GameType \"21\"]\n[FEN \"W:W29,31:B18,25,27\"]\n1... 31x24 *\n";
    // 31x24 takes only the man on 27, while 29 jumps 25 and then 18 and lands on 15. With the
    // most-pieces rule switched on, only the double capture is left in the list of legal moves.
    const RunResult strict = RunCli({"pdn", "--captureMandatoryMaxMen", "true"}, text);
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_NE(strict.err.find("31x24 (line 3): not a legal move; the legal moves are 29x15\n"),
              std::string::npos)
        << strict.err;
    const RunResult free = RunCli({"pdn"}, text);
    EXPECT_EQ(free.exitCode, 0) << free.err;
    // The capture was played: 31 now stands on 24, the man of 27 is gone and Black is to move.
    EXPECT_EQ(FenLines(free.out), (std::vector<std::string>{"B:W24,29:B18,25"}));
}

TEST(PdnCommand, SaysWhatItAssumedAndFamilyOptionsSetTheBoard) {
    // Every square is 32 or below: English checkers is assumed, and 32-28 is no move of Black.
    const std::string text = "[White \"Ann \x1B[2J\"]\n1. 32-28 19-23 *\n";
    const RunResult guessed = RunCli({"pdn"}, text);
    EXPECT_EQ(guessed.exitCode, 1);
    EXPECT_NE(guessed.out.find("game 1 (line 1): Ann ?[2J - ?, 8x8 with English checkers rules, "
                               "assumed (no GameType, no square above 32), 0 of 2 moves played"),
              std::string::npos)
        << guessed.out;
    EXPECT_NE(guessed.err.find("not a legal move on 8x8 with English checkers rules, assumed"),
              std::string::npos)
        << guessed.err;
    // --international sets the board of a game that names none.
    const RunResult told = RunCli({"pdn", "--international"}, text);
    EXPECT_EQ(told.exitCode, 0) << told.err;
    EXPECT_NE(told.out.find(", 10x10, 2 of 2 moves played"), std::string::npos) << told.out;
    // --american does so too, and a tag that names the board wins over it.
    const RunResult named =
        RunCli({"pdn", "--american"}, "[GameType \"20\"]\n1. 32-28 *\n[FEN \"W:W45:B1\"]\n*\n");
    // The first game names its type and gets 10x10 in spite of the option. The second has no such
    // tag and falls back to 8x8, where the squares end at 32 and 45 cannot exist.
    EXPECT_EQ(named.exitCode, 1);
    EXPECT_NE(named.out.find("game 1 (line 1): ? - ?, 10x10, 1 of 1 move played"),
              std::string::npos)
        << named.out;
    EXPECT_NE(named.err.find("game 2 (line 3): FEN \"W:W45:B1\": square 45 is not on a 8x8 board"),
              std::string::npos)
        << named.err;
}

TEST(PdnCommand, ReadsFilesThatAreNotUtf8AndSaysSo) {
    // The byte FC is a u with two dots in Latin-1 but cannot stand in UTF-8. The name must come
    // out as the two UTF-8 bytes C3 BC. The note about the encoding goes to the error output and
    // leaves the exit code at 0.
    const RunResult latin = RunCli({"pdn"}, "[GameType \"21\"][Black \"M\xFCller\"]\n1. 11-15 *\n");
    EXPECT_EQ(latin.exitCode, 0);
    EXPECT_EQ(latin.err, "draughts-cli: pdn: standard input: read as Latin-1 (it is not UTF-8)\n");
    EXPECT_NE(latin.out.find("? - M\xC3\xBCller, 8x8"), std::string::npos) << latin.out;
    // FE FF is the byte order mark of big-endian UTF-16. The loop then writes a zero byte before
    // each ASCII character. The zeros are appended one at a time, since a string built from a
    // plain literal would end at the first of them.
    std::string utf16 = "\xFE\xFF";
    for (const char c : std::string("[GameType \"21\"]\n1. 11-15 *\n")) {
        utf16 += '\0';
        utf16 += c;
    }
    const RunResult wide = RunCli({"pdn"}, utf16);
    EXPECT_EQ(wide.exitCode, 0);
    EXPECT_EQ(wide.err, "draughts-cli: pdn: standard input: read as UTF-16 (big endian)\n");
    EXPECT_NE(wide.out.find("1 of 1 move played"), std::string::npos) << wide.out;
}

}  // namespace
}  // namespace clitest
