/*
 * Checks that draughts games survive the trip between the engine's objects and PDN text. One half
 * feeds hand-written text to ReadPdn, ReadFen and ReplayPdn and compares moves, positions and
 * messages. The other half plays games on a CheckersLogic, turns its history into a record with
 * NotateGame and MakePdnRecord, and writes, reads and replays that record. The two ends are
 * compared as FEN text, so the whole chain has to agree on square numbers, colours and side to
 * move. Errors are matched mostly by a part of the message, which leaves the rest of the wording
 * free to change.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/GameNotation.h"
#include "rules/Pdn.h"
#include "rules/PdnFen.h"
#include "rules/PdnReplay.h"
#include "rules/PdnRules.h"
#include "rules/RuleFamilies.h"

namespace {

using draughts::FenOf;
using draughts::NotateGame;
using draughts::PdnGame;
using draughts::PdnOutcome;
using draughts::ReadFen;
using draughts::ReadPdn;
using draughts::ReplayPdn;
using draughts::SquareNumbering;
using rulestest::CheckersLogic;
using rulestest::Role;
using rulestest::RuleSet;

// Drops the line number each move carries, so that games read from different texts can be compared
// by their moves alone.
std::vector<std::string> MoveTexts(const PdnGame& game) {
    std::vector<std::string> texts;
    for (const auto& move : game.moves) {
        texts.push_back(move.text);
    }
    return texts;
}

// One text holds the layouts the reader has to accept: a byte order mark, escaped quotes, two tags
// on a line, both comment forms, nested variations, a number glued to its move (3.9-13) and an
// escape line.
TEST(PdnReader, ReadsTagsAndTheMainLineAndSkipsTheRest) {
    const std::string text =
        "\xEF\xBB\xBF[Event \"Club \\\"open\\\" night\"]\n"
        "[White \"Ann\"] [Black \"Bob\"]\n"
        "[Annotator \"someone\"]\n"
        "\n"
        "1. 11-15 {a quiet start} 23-19 ; the usual reply\n"
        "2. 8-11 (2. 9-14 (2. 10-14) 22-17) 22-17 $1 3.9-13 17x10! 4... 6x15 *\n"
        "% an escape line 12-16\n"
        "[Event \"second\"]\n"
        "1. 32-28 19-23 28x19 14x23 2-0\n"
        "[Event \"third, no result\"]\n"
        "1. 11-15\n"
        "[Event \"fourth\"]\n";
    const std::vector<PdnGame> games = ReadPdn(text);
    // A tag pair after moves starts a new game even when no result closed the last one, as with
    // the third game. The fourth has a tag and no moves and still counts.
    ASSERT_EQ(games.size(), 4U);
    EXPECT_EQ(*games[0].Tag("Event"), "Club \"open\" night");
    EXPECT_EQ(*games[0].Tag("Annotator"), "someone");
    EXPECT_EQ(games[0].Tag("Result"), nullptr);
    // 22-17 stands in the text twice, once inside the variation and once after it, and may appear
    // here only once. The mark in 17x10! stays part of the move text.
    EXPECT_EQ(MoveTexts(games[0]), (std::vector<std::string>{"11-15", "23-19", "8-11", "22-17",
                                                             "9-13", "17x10!", "6x15"}));
    // Lines count from 1 and include blank and escape lines: 8-11 is on the sixth line, and the
    // second game's first tag is on the eighth.
    EXPECT_EQ(games[0].moves[2].line, 6);
    EXPECT_EQ(games[0].result, "*");
    EXPECT_FALSE(games[0].readError);
    EXPECT_EQ(games[1].line, 8);
    EXPECT_EQ(MoveTexts(games[1]), (std::vector<std::string>{"32-28", "19-23", "28x19", "14x23"}));
    EXPECT_EQ(games[1].result, "2-0");
    EXPECT_EQ(MoveTexts(games[2]), (std::vector<std::string>{"11-15"}));
    EXPECT_EQ(games[2].result, "");
    EXPECT_TRUE(games[3].moves.empty());
    EXPECT_TRUE(ReadPdn(" \n\t\n").empty());
}

TEST(PdnReader, DamageEndsOnlyTheDamagedGame) {
    struct Case {
        const char* text;
        const char* error;  // a part of the message
        std::size_t moves;  // moves kept before it
        bool nextGameRead = true;
    };
    // The reader's messages count single moves, not the printed numbers: 23-19 belongs to number 1
    // of the text but is reported as move 2.
    const Case cases[] = {
        {"1. 11-15 23-19 2. hello 22-17 *", "line 1: cannot read \"hello\" after move 2 (23-19)",
         2},
        // An unclosed comment or variation ends at the next line that starts with a tag pair.
        {"1. 11-15 {never closed", "line 1: the comment opened on line 1 is not closed", 1},
        {"1. 11-15 (2. 8-11", "line 1: the variation opened on line 1 is not closed", 1},
        {"1. 11-15\n{never\nclosed", "line 2: the comment opened on line 2 is not closed", 1},
        {"[Event \"open", "the value of the tag Event is not closed", 0},
        {"[Event]", "the tag Event has no quoted value", 0},
        {"[Event \"x\"\n1. 11-15", "the tag Event is not closed with ]", 0},
        {"1. 11-15 ) 23-19", "a stray ')' after move 1 (11-15)", 1},
        // Not UTF-8: read as Latin-1, quoted as UTF-8, control characters as '?'.
        {"\x01\xff\xfe 1. 11-15", "cannot read \"?\xC3\xBF\xC3\xBE\" before the first move", 0},
    };
    for (const Case& c : cases) {
        // The added newline matters, because reading resumes at a tag pair that starts a line.
        // Without it the next game's tag would be swallowed by an unclosed comment.
        const std::string text = std::string(c.text) + "\n[Event \"next\"]\n1. 9-13 *\n";
        const std::vector<PdnGame> games = ReadPdn(text);
        ASSERT_EQ(games.size(), c.nextGameRead ? 2U : 1U) << c.text;
        ASSERT_TRUE(games.front().readError) << c.text;
        EXPECT_NE(games.front().readError->find(c.error), std::string::npos)
            << *games.front().readError;
        // Moves before the damage are kept and the ones after it are dropped: in the first case
        // 11-15 and 23-19 stay, while 22-17 after the bad word is lost.
        EXPECT_EQ(games.front().moves.size(), c.moves) << c.text;
        if (!c.nextGameRead) {
            continue;
        }
        EXPECT_EQ(*games.back().Tag("Event"), "next") << c.text;
        EXPECT_EQ(MoveTexts(games.back()), (std::vector<std::string>{"9-13"})) << c.text;
    }
}

TEST(PdnWriter, WritesWhatTheReaderReadsBack) {
    PdnGame game;
    game.SetTag("Event", "A \"quoted\" \\ name\nwith a break");
    game.SetTag("White", "W");
    // Sixty moves of five characters need at least 300 characters, so the move text has to wrap.
    // The squares run up to 79, beyond an 8x8 or 10x10 board, which works because writer and
    // reader treat moves as plain text.
    for (int i = 0; i < 60; ++i) {
        game.moves.push_back({std::to_string(10 + i) + "x" + std::to_string(20 + i), 0});
    }
    game.result = "1-0";
    // The flag says that the second side makes the first move. That move then stands alone behind
    // 1... and the pairs shift by one: 11x21 and 12x22 share number 2 instead of 11x21 closing
    // number 1.
    for (const bool second : {false, true}) {
        const std::string text = draughts::WritePdn(game, second);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 79U) << line;
        }
        EXPECT_NE(text.find(second ? "1... 10x20 2. 11x21 12x22" : "1. 10x20 11x21 2. 12x22"),
                  std::string::npos)
            << text;
        // The text is doubled so that the second copy is read correctly only if the first one ends
        // where it should.
        const std::vector<PdnGame> back = ReadPdn(text + text);
        ASSERT_EQ(back.size(), 2U);
        // Quotes and backslashes come back unchanged, but the line break inside the value has
        // become a space.
        EXPECT_EQ(*back[0].Tag("Event"), "A \"quoted\" \\ name with a break");
        EXPECT_EQ(MoveTexts(back[1]), MoveTexts(game));
        EXPECT_EQ(back[1].result, "1-0");
    }
}

TEST(PdnFen, WritesAndReadsPositions) {
    // With false as the second argument, Role::BLACK has its opening men on squares 1 to 12 and is
    // written B, and Role::RED is written W. The record tests further down also use the turned
    // numbering.
    const SquareNumbering numbering(8, false);
    const CheckersLogic opening(8, draughts::kAmericanRules);
    EXPECT_EQ(FenOf(opening, Role::BLACK, numbering),
              "B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12");
    // Loose input is accepted: spaces, either order of the colours, a closing full stop and
    // ranges. 3-5 stands for 3, 4 and 5, so Black has four pieces with K1. FenOf writes the same
    // position back in one fixed form, without ranges.
    const auto read = ReadFen(" W : B K1 , 3-5 :W 30,K32. ", draughts::kAmericanRules, numbering);
    ASSERT_TRUE(read.position) << read.error;
    EXPECT_EQ(read.position->toMove, Role::RED);
    EXPECT_EQ(read.position->board.redCount, 2);
    EXPECT_EQ(read.position->board.blackCount, 4);
    EXPECT_EQ(FenOf(read.position->board, Role::RED, numbering), "W:W30,K32:BK1,3,4,5");

    struct Bad {
        const char* fen;
        const char* error;
    };
    // Each text breaks one rule: squares must exist on the board, no square may be used twice by
    // either colour, a range must not run downwards, and a third list of pieces is refused.
    const Bad bad[] = {
        {"X:W1", "colour to move"},
        {"W:W1,33", "square 33 is not on a 8x8"},
        {"W:W1:B1", "square 1 is given twice"},
        {"W:W1:W2", "given twice"},
        {"W:Q1", "does not start with W or B"},
        {"W:W5-2", "cannot read \"5-2\""},
        {"", "colour to move"},
        {"W:W1:B2:W3", "colour to move"},
    };
    for (const Bad& b : bad) {
        const auto failed = ReadFen(b.fen, RuleSet{}, numbering);
        EXPECT_FALSE(failed.position) << b.fen;
        EXPECT_NE(failed.error.find(b.error), std::string::npos) << b.fen << ": " << failed.error;
    }
}

TEST(PdnReplay, PlaysAGameAndSaysWhereItGoesWrong) {
    // Only the first game of the text is replayed. at(0) throws if the text holds no game, so a
    // case with nothing to read fails instead of touching an empty vector.
    const auto replay = [](const std::string& text) { return ReplayPdn(ReadPdn(text).at(0)); };

    const auto good = replay("[GameType \"21\"]\n1. 11-15 23-19 2. 8-11 22-17 *");
    EXPECT_EQ(good.error, "");
    // played counts single moves, so two full numbers give 4 and it is Black's turn again.
    EXPECT_EQ(good.played, 4U);
    EXPECT_EQ(good.toMove, Role::BLACK);
    EXPECT_EQ(good.final->boardSize, 8);

    struct Case {
        const char* text;
        const char* error;
    };
    // Replay messages use the printed move number and the colour, unlike the reader's: 11-16 is
    // the third single move but is reported as move 2, Black. In the ambiguous case 22x6 can take
    // 18 and 10 by way of 15, or 17 and 9 by way of 13. Damage found by the reader also comes out
    // as a replay error, as the last case shows.
    const Case cases[] = {
        {"[GameType \"21\"]\n1. 11-15 23-19\n2. 11-16 *",
         "move 2, Black 11-16 (line 3): not a legal move; the legal moves are "},
        {"[GameType \"21\"]\n1. 11-15 23-19 2. 8-11 22-17 3. 1x10", "move 3, Black 1x10"},
        {"[GameType \"21\"]\n1. 11-15 23-33", "square 33 is not on a 8x8 board"},
        {"[GameType \"21\"]\n[FEN \"W:W22:B9,10,17,18\"]\n1... 22x6 *",
         "move 1, White 22x6 (line 3): ambiguous, it could be 22x15x6 or 22x13x6"},
        {"[GameType \"21\"]\n[FEN \"B:W22:B15\"]\n1. 15-18 22x15 2. 13-17", "already over"},
        {"[GameType \"25\"]\n1. 11-15", "GameType \"25\" is not one this game plays"},
        {"[BoardSize \"12\"]\n1. 11-15", "BoardSize \"12\" is not 6, 8 or 10"},
        {"[BoardSize \"8\"]\n[RuleFlags \"flyingKing=maybe\"]", "neither true nor false"},
        {"[BoardSize \"8\"]\n[RuleFlags \"jumpAround=true\"]", "names no flag \"jumpAround\""},
        {"[FEN \"W:W51\"]", "FEN \"W:W51\": square 51 is not on a 10x10 board"},
        {"[GameType \"21\"]\n1. 11-15 23-19 fish", "cannot read \"fish\" after move 2"},
    };
    for (const Case& c : cases) {
        const auto wrong = replay(c.text);
        EXPECT_NE(wrong.error.find(c.error), std::string::npos) << c.text << "\n" << wrong.error;
    }
    // The moves ahead of the unreadable word are still played, so a caller gets the position up to
    // the damage along with the error.
    EXPECT_EQ(replay("[GameType \"21\"]\n1. 11-15 23-19 fish").played, 2U);
}

TEST(PdnReplay, WarnsOfResultsThatDoNotFit) {
    struct Case {
        const char* text;
        const char* warning;  // empty: none
    };
    // The order of the two numbers depends on the game: type 21 puts Black's score first, type 20
    // White's. The same 1-0 therefore means a Black win in one and a White win in the other.
    const Case cases[] = {
        // White takes Black's last man: White won, which checkers writes 0-1.
        {"[GameType \"21\"][FEN \"W:W22:B18\"][Result \"0-1\"] 1... 22x15 0-1", ""},
        {"[GameType \"21\"][FEN \"W:W22:B18\"][Result \"1-0\"] 1... 22x15 1-0",
         "the result is 1-0 but Black has no move left after the last move: White won"},
        {"[GameType \"21\"][FEN \"W:W22:B18\"][Result \"0-1\"] 1... 22x15 1/2-1/2",
         "the Result tag says 0-1 but the moves end with 1/2-1/2"},
        // On 10x10 1-0 is a win of White, who opens there.
        {"[GameType \"20\"][FEN \"B:W33:BK28\"][Result \"1-0\"] 1... 28x39 1-0",
         "the result is 1-0 but White has no move left after the last move: Black won"},
        {"[GameType \"20\"][FEN \"B:W33:BK28\"][Result \"0-2\"] 1... 28x39 0 - 2", ""},
        {"[GameType \"21\"][Result \"3-1\"] 1. 11-15 *", "the Result tag \"3-1\" is not a result"},
        // A game that is not over may end in any result: a player resigned.
        {"[GameType \"21\"][Result \"0-1\"] 1. 11-15 0-1", ""},
        {"[GameType \"20\"][Result \"2-0\"] 1. 32-28 2-0", ""},
    };
    for (const Case& c : cases) {
        const auto replay = ReplayPdn(ReadPdn(c.text).at(0));
        // A result that does not fit is only a warning. The moves are legal, so error has to stay
        // empty.
        EXPECT_EQ(replay.error, "") << c.text;
        if (std::string(c.warning).empty()) {
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty vector.
            EXPECT_TRUE(replay.warnings.empty()) << c.text << "\n" << replay.warnings.front();
        } else {
            ASSERT_EQ(replay.warnings.size(), 1U) << c.text;
            EXPECT_EQ(replay.warnings.front(), c.warning);
        }
    }
}

// A record of `logic` and the replay of its text end on the same position.
void ExpectRoundTrip(const CheckersLogic& logic, Role toMove, const std::string& what) {
    // Failures below are reported at lines of this helper, and the trace adds which game was being
    // tested. An ASSERT here leaves only the helper, so the caller goes on with its next game.
    SCOPED_TRACE(what);
    const draughts::NotatedGame notated = NotateGame(logic, toMove);
    ASSERT_EQ(notated.problem, "");
    const PdnGame record = draughts::MakePdnRecord(notated, PdnOutcome::Unfinished,
                                                   {"Test", "2026.12.25", "Red", "Black"});
    const std::string text = draughts::WritePdnRecord(record, notated);
    const std::vector<PdnGame> read = ReadPdn(text);
    ASSERT_EQ(read.size(), 1U) << text;
    const auto replay = ReplayPdn(read.front());
    ASSERT_EQ(replay.error, "") << text;
    EXPECT_EQ(replay.played, logic.histories->size());
    // Each position is written with its own numbering. The record may call RED Black and turn the
    // board, so comparing the boards cell by cell could fail on equal positions.
    EXPECT_EQ(FenOf(*replay.final, replay.toMove, replay.setup->numbering),
              FenOf(logic, toMove, notated.numbering))
        << text;
}

TEST(GameNotation, RandomGamesOfEveryKindReadBackToTheSamePosition) {
    struct Kind {
        int size;
        RuleSet rules;
    };
    // The six flags stand in the order captureBackward, flyingKing, flyingKingStopAfterCapture,
    // kingCapturePriority, captureMandatory, captureMandatoryMaxMen. Sizes and rules are mixed so
    // that records with a GameType and records with BoardSize and RuleFlags are both covered.
    const Kind kinds[] = {
        {8, draughts::kAmericanRules},
        {10, draughts::kInternationalRules},
        {6, draughts::kAmericanRules},
        {8, draughts::kInternationalRules},
        {10, draughts::kAmericanRules},
        {6, RuleSet{true, true, true, false, false, false}},
        {8, RuleSet{false, true, false, true, true, false}},
        // Written as English checkers, read back with its wider choice of captures.
        {8, RuleSet{false, false, false, true, true, true}},
        {8, RuleSet{false, false, true, false, true, false}},
    };
    // The fixed seed makes every run play the same games. One generator serves all kinds, so
    // adding a kind in the middle changes the games of those after it.
    std::mt19937 random(19);
    for (const Kind& kind : kinds) {
        // The opener decides which role is written as Black and whether the board is turned, so
        // each kind is played both ways.
        for (const Role opener : {Role::RED, Role::BLACK}) {
            CheckersLogic logic(kind.size, kind.rules);
            Role side = opener;
            // Kings can move to and fro without end, so the length is capped. Whether the loop
            // ends by the cap or by the break, side is the one to move next, as ExpectRoundTrip
            // needs.
            for (int ply = 0; ply < 150; ++ply) {
                const auto legal = logic.GetLegalMoves(side);
                if (!legal || logic.CheckEndGameGetWinner(side) != Role::NONE) {
                    break;
                }
                // The remainder is used instead of a standard distribution, whose results may
                // differ between library implementations and would change the games.
                logic.MakeMoveSeq((*legal)[random() % legal->size()]);
                side = draughts::Opponent(side);
            }
            ExpectRoundTrip(logic, side,
                            std::to_string(kind.size) + " " + draughts::RuleFlagsText(kind.rules) +
                                " opened by " + std::string(RoleName(opener)));
        }
    }
}

TEST(GameNotation, AnEnglishRecordOfNarrowerRulesNamesOneSequenceAmongTheWiderOnes) {
    // With the most pieces taken, the king has one capture to 13; English checkers also lets it
    // take one piece on the way there, so the short text would fit both.
    const RuleSet mostPieces{false, false, false, true, true, true};
    // The capture to 13 that takes the most runs 15x24x31x22x13 and removes 19, 27, 26 and 17. The
    // wider rules also allow 15x22x13, which removes only 18 and 17. A record saying just 15x13
    // could be replayed as either.
    const auto read = ReadFen("W:WK15:B17,18,19,K26,K27", mostPieces, SquareNumbering(8, false));
    ASSERT_TRUE(read.position) << read.error;
    const auto legal = read.position->board.GetLegalMoves(Role::RED);
    ASSERT_TRUE(legal);
    for (std::size_t i = 0; i < legal->size(); ++i) {
        // Each capture is played on a fresh clone, so the position that was read stays unchanged
        // for the next one.
        CheckersLogic logic = read.position->board.Clone();
        logic.MakeMoveSeq((*legal)[i]);
        ExpectRoundTrip(logic, Role::BLACK, "capture " + std::to_string(i));
    }
}

TEST(GameNotation, RecordTagsSayTheBoardTheRulesAndAStartThatIsNotTheOpening) {
    const auto recordOf = [](const CheckersLogic& logic, Role toMove, PdnOutcome outcome) {
        return draughts::MakePdnRecord(NotateGame(logic, toMove), outcome,
                                       {"Event", "2026.12.25", "Red player", "Black player"});
    };
    // English checkers opened by RED: RED is Black, the board read turned.
    CheckersLogic american(8, draughts::kAmericanRules);
    // One move by RED is enough to make RED the opener, and with it Black in the record.
    american.MakeMoveSeq(american.GetLegalMoves(Role::RED)->front());
    const PdnGame english = recordOf(american, Role::BLACK, PdnOutcome::RedWins);
    EXPECT_EQ(*english.Tag("GameType"), "21");
    EXPECT_EQ(*english.Tag("Black"), "Red player");
    EXPECT_EQ(*english.Tag("White"), "Black player");
    EXPECT_EQ(*english.Tag("Result"), "1-0");  // Black won
    EXPECT_EQ(english.Tag("FEN"), nullptr);
    EXPECT_EQ(english.Tag("RuleFlags"), nullptr);
    std::vector<std::string> names;
    for (const auto& tag : english.tags) {
        names.push_back(tag.name);
    }
    // The order of the tags is part of the check. White comes before Black even though the names
    // were passed with RED's, here the Black player, first.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Event", "Date", "White", "Black", "Result", "GameType"}));

    // International opened by RED: RED is White.
    CheckersLogic international(10, draughts::kInternationalRules);
    international.MakeMoveSeq(international.GetLegalMoves(Role::RED)->front());
    const PdnGame fmjd = recordOf(international, Role::BLACK, PdnOutcome::Draw);
    EXPECT_EQ(*fmjd.Tag("GameType"), "20");
    EXPECT_EQ(*fmjd.Tag("White"), "Red player");
    EXPECT_EQ(*fmjd.Tag("Result"), "1-1");

    // 6x6, custom flags: the board and every flag in tags of their own.
    const RuleSet custom{true, false, false, true, false, false};
    const PdnGame small = recordOf(CheckersLogic(6, custom), Role::BLACK, PdnOutcome::Unfinished);
    EXPECT_EQ(small.Tag("GameType"), nullptr);
    EXPECT_EQ(*small.Tag("BoardSize"), "6");
    EXPECT_EQ(*small.Tag("RuleFlags"),
              "captureBackward=true,flyingKing=false,flyingKingStopAfterCapture=false,"
              "kingCapturePriority=true,captureMandatory=false,captureMandatoryMaxMen=false");
    EXPECT_EQ(*small.Tag("Result"), "*");

    // Every 8x8 game whose legal moves are all English checkers moves is an English game.
    struct Kind {
        RuleSet rules;
        bool english;
    };
    const Kind kinds[] = {
        {RuleSet{false, false, false, true, true, true}, true},
        {RuleSet{false, false, true, false, true, false}, true},
        {draughts::kEnglishCheckersRules, true},
        {RuleSet{true, false, false, true, true, false}, false},    // men capture backward
        {RuleSet{false, true, false, true, true, false}, false},    // flying kings
        {RuleSet{false, false, false, true, false, false}, false},  // captures not compulsory
    };
    for (const Kind& kind : kinds) {
        const PdnGame record =
            recordOf(CheckersLogic(8, kind.rules), Role::BLACK, PdnOutcome::Unfinished);
        // GameType and RuleFlags exclude each other: a record either names a known game or spells
        // out its flags.
        EXPECT_EQ(record.Tag("GameType") != nullptr, kind.english)
            << draughts::RuleFlagsText(kind.rules);
        EXPECT_EQ(record.Tag("RuleFlags") == nullptr, kind.english);
    }
    // English rules alone do not make a record of type 21, since that type also means an 8x8
    // board. The 6x6 size has to be written out.
    EXPECT_NE(recordOf(CheckersLogic(6, draughts::kEnglishCheckersRules), Role::BLACK,
                       PdnOutcome::Unfinished)
                  .Tag("BoardSize"),
              nullptr);

    // A history that does not reach back to the opening starts from a FEN.
    CheckersLogic later(8, draughts::kAmericanRules);
    later.MakeMoveSeq(later.GetLegalMoves(Role::BLACK)->front());
    CheckersLogic cut = later.Clone();  // an empty history: the start is the position itself
    cut.MakeMoveSeq(cut.GetLegalMoves(Role::RED)->front());
    const PdnGame fromFen = recordOf(cut, Role::BLACK, PdnOutcome::Unfinished);
    ASSERT_NE(fromFen.Tag("FEN"), nullptr);
    // The FEN holds the position before the recorded move, with RED to move. RED makes the first
    // move of this record and so plays Black, hence the turned numbering.
    EXPECT_EQ(*fromFen.Tag("FEN"), FenOf(later, Role::RED, SquareNumbering(8, true)));
    ExpectRoundTrip(cut, Role::BLACK, "from a FEN");
}

TEST(GameNotation, SaysWhichRecordIsNotAMoveOfItsPosition) {
    CheckersLogic logic(8, draughts::kAmericanRules);
    logic.MakeMoveSeq(logic.GetLegalMoves(Role::BLACK)->front());
    logic.MakeMoveSeq(logic.GetLegalMoves(Role::RED)->front());
    // The same side twice in a row.
    logic.histories->back().Side = Role::BLACK;
    const auto notated = NotateGame(logic, Role::BLACK);
    // Both moves are still listed although the second is out of turn, so a caller must look at
    // problem and not judge by the number of moves.
    EXPECT_EQ(notated.moves.size(), 2U);
    EXPECT_NE(notated.problem.find("move 2 of the history"), std::string::npos) << notated.problem;
    EXPECT_NE(notated.problem.find("not that side's turn"), std::string::npos) << notated.problem;

    // A record that points off the board cannot be taken back.
    CheckersLogic broken(8, draughts::kAmericanRules);
    broken.MakeMoveSeq(broken.GetLegalMoves(Role::BLACK)->front());
    // Notation has to go back through the history to find the starting position. Column 40 does
    // not exist on an 8x8 board, so no start can be found and no move is listed at all.
    broken.histories->back().to = draughts::Position(40, 3);
    const auto cannot = NotateGame(broken, Role::RED);
    EXPECT_TRUE(cannot.moves.empty());
    EXPECT_NE(cannot.problem.find("cannot be taken back"), std::string::npos);
}

}  // namespace
