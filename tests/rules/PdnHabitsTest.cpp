// The habits of game files written elsewhere: each fixture replays to the same position as the
// same game written the way this game writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Pdn.h"
#include "rules/PdnFen.h"
#include "rules/PdnReplay.h"
#include "rules/PdnRules.h"
#include "rules/PdnText.h"

namespace {

using draughts::PdnGame;
using draughts::ReadPdn;
using draughts::ReplayPdn;

// The setup supplies the square numbering and is read just when a final position exists. The side
// to move is part of the text, so two replays with equal pieces but different turns do not compare
// equal.
std::string FinalFen(const draughts::PdnReplay& replay) {
    return replay.final ? draughts::FenOf(*replay.final, replay.toMove, replay.setup->numbering)
                        : std::string("(no position)");
}

// Gives an empty string for an empty list. Comparing that string with "" makes a failure print the
// warnings themselves instead of their number.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Writes the byte order mark FF FE and then each character as its low byte followed by a zero
// byte, so 'A' becomes 41 00. This holds for ASCII input, where the high byte is zero.
std::string Utf16LittleEndian(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(PdnHabits, EachHabitReplaysLikeTheGameWrittenPlainly) {
    // The text is a std::string because the UTF-16 fixture contains zero bytes, at which a plain C
    // string would end. The default for the warning lets most rows leave the last field out.
    struct Case {
        const char* habit;
        std::string text;
        const char* plain;
        const char* warning = "";  // a part of the only warning; empty: none
    };
    // Put inside an engine comment between two moves, to show that the length of a comment does
    // not disturb the moves after it.
    const std::string longComment(6000, 'e');
    // Algebraic squares are turned into numbers: with a1 as 29 on 8x8, the sixth rank b6, d6, f6,
    // h6 is 9 to 12, so f6-e5 is 11-15. Where a move is left out, the plain version cannot skip a
    // turn and starts from a FEN instead: after 11-15 23-19 Black has 15 in place of 11 and White
    // 19 in place of 23, with White to move.
    const Case cases[] = {
        {"old fixed-column squares, spaced after the separator",
         "[GameType \"21\"]\n1. 11- 15 23 -19 2. 8-11 22- 17 *",
         "[GameType \"21\"]\n1. 11-15 23-19 2. 8-11 22-17 *"},
        {"a capture route spaced after a separator",
         "[GameType \"21\"][FEN \"B:W7,14,30:B3\"]\n1. 3x10x 17 *",
         "[GameType \"21\"][FEN \"B:W7,14,30:B3\"]\n1. 3x17 *"},
        {"quiet steps written with x", "[GameType \"21\"]\n1. 11x15 23x19 2. 8x11 *",
         "[GameType \"21\"]\n1. 11-15 23-19 2. 8-11 *"},
        {"':' as the capture separator", "[GameType \"21\"][FEN \"B:W7,14,30:B3\"]\n1. 3:10:17 *",
         "[GameType \"21\"][FEN \"B:W7,14,30:B3\"]\n1. 3x17 *"},
        {"a FEN broken over two lines", "[GameType \"21\"]\n[FEN \"B:W7,14,\n  30:B3\"]\n1. 3x17 *",
         "[GameType \"21\"][FEN \"B:W7,14,30:B3\"]\n1. 3x17 *"},
        {"FEN colour '?' and lower-case letters, the side of the first move's piece",
         "[GameType \"21\"][FEN \"?:w7,14,k30:b3\"]\n1. 3x17 *",
         "[GameType \"21\"][FEN \"B:W7,14,K30:B3\"]\n1. 3x17 *"},
        {"FEN colour '?' with the moves opening on the second of a pair",
         "[GameType \"21\"][FEN \"?:W30:B3\"]\n1... 30-26 3-7 *",
         "[GameType \"21\"][FEN \"W:W30:B3\"]\n1... 30-26 3-7 *"},
        {"algebraic squares on 8x8 (a1 is White's corner, square 29)",
         "[GameType \"21\"]\n1. f6-e5 e3-f4 *", "[GameType \"21\"]\n1. 11-15 23-19 *"},
        {"algebraic squares in a FEN", "[GameType \"21\"][FEN \"W:Wb2,d2:Bg7\"]\n1... d2-c3 *",
         "[GameType \"21\"][FEN \"W:W25,26:B8\"]\n1... 26-22 *"},
        {"algebraic squares on 10x10 (a1 is square 46)", "[GameType \"20\"]\n1. d4-e5 g7-f6 *",
         "[GameType \"20\"]\n1. 32-28 19-23 *"},
        {"a move-strength mark after a space",
         "[GameType \"21\"]\n1. 11-15 ! 23-19 ?! 2. 8-11 !! 22-17 ? *",
         "[GameType \"21\"]\n1. 11-15 23-19 2. 8-11 22-17 *"},
        {"clock and engine comments of any length",
         "[GameType \"21\"]\n1. 11-15 {[%clock w0:05:00 b0:05:00]} 23-19 {%eval 0.35 " +
             longComment + "}\n{\n[%clock w0:04:58]\n%eval -0.1\n} 2. 8-11 *",
         "[GameType \"21\"]\n1. 11-15 23-19 2. 8-11 *"},
        {"a result written with spaces", "[GameType \"20\"]\n1. 32-28 19-23 1 - 1",
         "[GameType \"20\"]\n1. 32-28 19-23 1-1"},
        {"a match score as the result", "[GameType \"20\"][Result \"4-6\"]\n1. 32-28 4-6",
         "[GameType \"20\"]\n1. 32-28 *", "the Result tag \"4-6\" is not a result"},
        {"'...' for a move left out keeps the sides in step",
         "[GameType \"21\"]\n1. 11-15 23-19 2. ... 22-17 3. 15-18 *",
         "[GameType \"21\"][FEN \"W:W19,21,22,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,"
         "12,15\"]\n2... 22-17 3. 15-18 *",
         "move 2, Black ... (line 2): the move is left out"},
        {"'...' after a move", "[GameType \"21\"]\n1. 11-15 ... 2. 15-18 *",
         "[GameType \"21\"][FEN \"B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,"
         "12,15\"]\n1. 15-18 *",
         "move 1, White ... (line 2): the move is left out"},
        {"a number said again after a comment", "[GameType \"21\"]\n1. 11-15 {why} 1. ... 23-19 *",
         "[GameType \"21\"]\n1. 11-15 23-19 *"},
        {"'1...' where the FEN has the opening colour to move",
         "[GameType \"21\"][FEN \"B:W30:B3\"]\n1... 30-26 *",
         "[GameType \"21\"][FEN \"W:W30:B3\"]\n1... 30-26 *", "move 1, Black is left out"},
        {"no GameType, a square above 32: International",
         "1. 32-28 19-23 2. 28x19 14x23 3. 37-32 *",
         "[GameType \"20\"]\n1. 32-28 19-23 2. 28x19 14x23 3. 37-32 *"},
        {"no GameType, no square above 32: English checkers", "1. 11-15 23-19 *",
         "[GameType \"21\"]\n1. 11-15 23-19 *"},
        {"a tag value with quotes in it",
         "[Event \"The \"Big\" match\"][GameType \"21\"]\n1. 11-15 *",
         "[GameType \"21\"]\n1. 11-15 *"},
        {"a file heading comment before the first tags",
         "{ collected games,\n  [2026] edition }\n[GameType \"21\"]\n1. 11-15 *",
         "[GameType \"21\"]\n1. 11-15 *"},
        {"Latin-1 text", "[Event \"Caf\xE9\"][GameType \"21\"]\n1. 11-15 *",
         "[GameType \"21\"]\n1. 11-15 *"},
        {"UTF-16 with a byte order mark", Utf16LittleEndian("[GameType \"21\"]\n1. 11-15 *"),
         "[GameType \"21\"]\n1. 11-15 *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.habit);
        const std::vector<PdnGame> games = ReadPdn(c.text);
        // A heading comment, a broken FEN or a repeated move number must not split the text into
        // more games. The count also guards the calls to front below.
        ASSERT_EQ(games.size(), 1U);
        // The streamed part is evaluated just when the check fails, which is when readError holds
        // a value, so the dereference is valid there.
        EXPECT_FALSE(games.front().readError) << *games.front().readError;
        const auto replay = ReplayPdn(games.front());
        const auto plain = ReplayPdn(ReadPdn(c.plain).at(0));
        // Asserted first, since the plain version is the yardstick: if it did not replay,
        // comparing positions with it would prove nothing.
        ASSERT_EQ(plain.error, "");
        EXPECT_EQ(replay.error, "");
        EXPECT_EQ(FinalFen(replay), FinalFen(plain));
        ASSERT_TRUE(replay.setup);
        // Board size and rules are compared as well as the position. This matters for the rows
        // without a GameType, where both are guessed and must match what GameType 20 or 21 sets.
        EXPECT_EQ(replay.setup->numbering.BoardSize(), plain.setup->numbering.BoardSize());
        EXPECT_EQ(replay.setup->rules, plain.setup->rules);
        // The conversion to std::string compares the characters; comparing the pointers would not
        // tell whether the text is empty. A row without a warning tolerates none, the others
        // exactly one.
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(Joined(replay.warnings), "");
        } else {
            ASSERT_EQ(replay.warnings.size(), 1U) << Joined(replay.warnings);
            EXPECT_NE(replay.warnings.front().find(c.warning), std::string::npos)
                << replay.warnings.front();
        }
    }
}

// Reads texts without replaying them and looks at the results, tags and moves taken from each.
TEST(PdnHabits, TextsOfTheHabitsReadAsTheyMean) {
    // Several games in a row, each ending in a habit of its own.
    const std::vector<PdnGame> games = ReadPdn(
        "[Event \"glued\"]\n1. 32-28 19-23 0-21. 33-29 2-01. 31-27 *\n"
        "[Event \"latin \xE9\"]\n1. 32-28 1/2 - 1/2\n"
        "[Event \"The \"Big\" match\"]\n[FEN \"W:W31,\n32:B1\"]\n*\n");
    // The first line alone holds three games, because a result may be glued to the next move
    // number: "0-21." is read as 0-2 and then 1., and "2-01." as 2-0 and then 1. With the two
    // games after it that makes five.
    ASSERT_EQ(games.size(), 5U);
    EXPECT_EQ(games[0].result, "0-2");
    EXPECT_EQ(games[1].result, "2-0");
    EXPECT_EQ(games[1].moves.front().text, "33-29");
    EXPECT_EQ(games[2].moves.front().text, "31-27");
    // The lone byte E9 is not valid UTF-8, so the text is read as Latin-1 and the letter arrives
    // as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(*games[3].Tag("Event"), "latin \xC3\xA9");
    EXPECT_EQ(games[3].result, "1/2-1/2");
    EXPECT_EQ(*games[4].Tag("Event"), "The \"Big\" match");
    // The line break inside the value has become a single space.
    EXPECT_EQ(*games[4].Tag("FEN"), "W:W31, 32:B1");

    // An unclosed value stops before the next line of a tag pair and says where it opened.
    const std::vector<PdnGame> open =
        ReadPdn("[Event \"open\n1. 11-15 *\n[Event \"next\"]\n1. 9-13 *\n");
    // The open quote costs the first game alone. Without the stop at the tag line, the value would
    // run on into the second game's tag.
    ASSERT_EQ(open.size(), 2U);
    ASSERT_TRUE(open[0].readError);
    EXPECT_EQ(*open[0].readError, "line 1: the value of the tag Event is not closed");
    EXPECT_EQ(*open[1].Tag("Event"), "next");
}

TEST(PdnHabits, AnUnclosedCommentIsToldWhereItOpenedAndTheNextGameIsRead) {
    // The brace opens on the third line, and the line after it is still taken as comment. The tag
    // line that follows ends the broken game, so the two later games are read in full.
    const std::vector<PdnGame> games = ReadPdn(
        "[Event \"first\"]\n1. 11-15 23-19\n2. 8-11 {forgot to close\nthis comment\n"
        "[Event \"second\"]\n1. 9-13 *\n[Event \"third\"]\n1. 10-14 *\n");
    ASSERT_EQ(games.size(), 3U);
    ASSERT_TRUE(games[0].readError);
    EXPECT_EQ(*games[0].readError, "line 3: the comment opened on line 3 is not closed");
    // Moves read before the brace are kept: 11-15, 23-19 and 8-11.
    EXPECT_EQ(games[0].moves.size(), 3U);
    EXPECT_EQ(*games[1].Tag("Event"), "second");
    // Lines are counted from the start of the whole text, not from the start of each game.
    EXPECT_EQ(games[1].line, 5);
    EXPECT_EQ(games[1].moves.front().text, "9-13");
    EXPECT_EQ(*games[2].Tag("Event"), "third");
}

// Covers how a guessed board is reported, how an illegal move is worded with and without a guess,
// and how the caller can replace the guess.
TEST(PdnHabits, WhatIsAssumedIsSaidAndAnIllegalMoveStaysAnError) {
    const auto english = ReplayPdn(ReadPdn("1. 11-15 23-19 2. 15-19 *").at(0));
    EXPECT_EQ(english.setup->assumed,
              "8x8 with English checkers rules, assumed (no GameType, no square above 32)");
    // Counts the moves of both sides one by one: 11-15 and 23-19 were played, and 15-19 fails
    // because White's man now stands on 19.
    EXPECT_EQ(english.played, 2U);
    EXPECT_NE(english.error.find("move 2, Black 15-19 (line 1): not a legal move on 8x8 with "
                                 "English checkers rules, assumed (no GameType, no square above "
                                 "32); the legal moves are "),
              std::string::npos)
        << english.error;

    // The illegal move is 19-25. The first square above 32 is the 37 of move 2, so the guess looks
    // at the moves beyond the one that fails.
    const auto international = ReplayPdn(ReadPdn("1. 32-28 19-25 2. 37-32 *").at(0));
    EXPECT_EQ(international.setup->assumed,
              "10x10 with International rules, assumed (no GameType, a square above 32)");
    EXPECT_NE(international.error.find("not a legal move on 10x10 with International rules"),
              std::string::npos)
        << international.error;
    // The tags say the board: nothing assumed, the message as before.
    const auto named = ReplayPdn(ReadPdn("[GameType \"21\"]\n1. 11-14 *").at(0));
    EXPECT_EQ(named.setup->assumed, "");
    EXPECT_NE(named.error.find("not a legal move; the legal moves are"), std::string::npos);
    // A board given from outside replaces the guess.
    const auto told = ReplayPdn(ReadPdn("1. 32-28 *").at(0), {std::nullopt, 10});
    EXPECT_EQ(told.setup->numbering.BoardSize(), 10);
    EXPECT_EQ(told.setup->assumed, "");
    EXPECT_EQ(told.error, "");
}

// Very long input must not be copied whole into a message. The checks go through a FEN, a GameType
// value, a tag name and a word among the moves, each with the same limit of 200 characters.
TEST(PdnHabits, ErrorsQuoteAShortPartOfAHugeValue) {
    const std::string fen = "W:W" + std::string(5'000'000, '1');
    const auto replay = ReplayPdn(ReadPdn("[GameType \"21\"][FEN \"" + fen + "\"]\n*").at(0));
    EXPECT_FALSE(replay.setup);
    // The failure output is itself cut to 300 characters, so a broken limit does not print
    // millions of digits.
    EXPECT_LT(replay.error.size(), 200U) << replay.error.substr(0, 300);
    EXPECT_NE(replay.error.find("FEN \"W:W111"), std::string::npos);
    const auto type = ReplayPdn(ReadPdn("[GameType \"" + std::string(100'000, '7') + "\"]").at(0));
    EXPECT_LT(type.error.size(), 200U);
    // A tag name fails while the text is read, so the message is in readError and no replay is
    // needed.
    const auto name = ReadPdn("[" + std::string(1'000'000, 'A') + "]").at(0);
    ASSERT_TRUE(name.readError);
    EXPECT_LT(name.readError->size(), 200U);
    const auto word = ReadPdn("1. 11-15 " + std::string(1'000'000, 'z')).at(0);
    ASSERT_TRUE(word.readError);
    EXPECT_LT(word.readError->size(), 200U);
}

// Each row gives the raw bytes, the expected UTF-8 text and the encoding that was recognised.
TEST(PdnText, ReadsEveryEncodingAsUtf8) {
    struct Case {
        std::string bytes;
        std::string text;
        draughts::PdnEncoding read;
    };
    // Rows with zero bytes pass an explicit length, because the constructor would otherwise stop
    // at the first zero. A byte order mark is not part of the decoded text. UTF-16 is also
    // recognised without a mark, from the zero bytes between the letters. A surrogate without its
    // partner and a leftover single byte each become the replacement character U+FFFD.
    const Case cases[] = {
        {"M\xC3\xBCller", "M\xC3\xBCller", draughts::PdnEncoding::Utf8},
        {"\xEF\xBB\xBFok", "ok", draughts::PdnEncoding::Utf8},
        {"M\xFCller \x80", "M\xC3\xBCller \xE2\x82\xAC", draughts::PdnEncoding::Latin1},
        // An overlong form and a lone continuation byte are not UTF-8.
        {"\xC0\xAF\xBF", "\xC3\x80\xC2\xAF\xC2\xBF", draughts::PdnEncoding::Latin1},
        {std::string("\xFE\xFF\0O\0K\xD8\x3D\xDE\x00", 10), "OK\xF0\x9F\x98\x80",
         draughts::PdnEncoding::Utf16BigEndian},
        {std::string("[\0E\0v\0", 6), "[Ev", draughts::PdnEncoding::Utf16LittleEndian},
        {std::string("\xFF\xFE\x00\xD8x", 5), "\xEF\xBF\xBD\xEF\xBF\xBD",
         draughts::PdnEncoding::Utf16LittleEndian},
    };
    for (const Case& c : cases) {
        const draughts::PdnText decoded = draughts::DecodePdnText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
        EXPECT_EQ(decoded.read, c.read) << c.bytes;
    }
    // The first six characters are kept, with the control character shown as '?', and the dots
    // mark that something was cut.
    EXPECT_EQ(draughts::PdnExcerpt("ab\x1B[2Jc\xC3\xA9", 6), "ab?[2J...");
    // The limit counts characters, not bytes: the text has four bytes but three characters, so it
    // fits and is not cut.
    EXPECT_EQ(draughts::PdnExcerpt("ab\xC3\xA9", 3), "ab\xC3\xA9");
}

}  // namespace
