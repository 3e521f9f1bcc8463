/*
 * Checks the numbering of the dark squares, and the move texts built on it, against known diagrams
 * and opening moves. A SquareNumbering maps cells to numbers and back, and sides to colours.
 * MoveText and FindMove both take one, so a text is found again only under the numbering it was
 * written with. The helpers generate the legal moves of a side, turn them into texts or play the
 * move a text names, and the tests compare the results with sets written by hand. A MoveLookup
 * index refers to the very list passed to FindMove, so list and index must be kept together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "rules/MoveNotation.h"
#include "rules/RuleFamilies.h"
#include "rules/SquareNumbering.h"

namespace {

using draughts::FindMove;
using draughts::MoveLookup;
using draughts::MoveText;
using draughts::ParseMoveText;
using draughts::PdnColour;
using draughts::SquareNumbering;
using rulestest::CheckersLogic;
using rulestest::Position;
using rulestest::Role;
using rulestest::WithPieces;

// One cell and its expected number. Cells are {column, row} with row 0 at the bottom, while
// numbers run from the top, so the number is (rows above) * size / 2 + column / 2 + 1 in whole
// numbers. On 8x8, {3, 3} has four rows above it: 4 * 4 + 1 + 1 = 18. Turned, {x, y} is first
// replaced by {size - 1 - x, size - 1 - y}, so {0, 0} counts as {7, 7} and gets 4.
struct SquareCase {
    int size;
    bool turned;
    Position cell;
    int number;
};

TEST(SquareNumbering, CellsAndNumbersOfEachSize) {
    const SquareCase cases[] = {
        // 8x8: 1-4 on the top row from column 1, 29 the lower-left corner, 32 next to the
        // lower-right corner.
        {8, false, {1, 7}, 1},
        {8, false, {7, 7}, 4},
        {8, false, {0, 6}, 5},
        {8, false, {7, 5}, 12},
        {8, false, {0, 2}, 21},
        {8, false, {0, 0}, 29},
        {8, false, {6, 0}, 32},
        {8, false, {3, 3}, 18},
        // 10x10: 46 the lower-left corner and 5 the upper-right one, the long diagonal.
        {10, false, {1, 9}, 1},
        {10, false, {9, 9}, 5},
        {10, false, {9, 5}, 25},
        {10, false, {0, 4}, 26},
        {10, false, {0, 0}, 46},
        {10, false, {8, 0}, 50},
        // 6x6: the same scheme, 1 to 18.
        {6, false, {1, 5}, 1},
        {6, false, {5, 5}, 3},
        {6, false, {0, 0}, 16},
        {6, false, {4, 0}, 18},
        // Turned half a turn: our upper-right corner is the lower-left one of the diagram.
        {8, true, {7, 7}, 29},
        {8, true, {0, 0}, 4},
        {10, true, {9, 9}, 46},
        {6, true, {5, 5}, 16},
    };
    for (const SquareCase& c : cases) {
        const SquareNumbering numbering(c.size, c.turned);
        SCOPED_TRACE(std::to_string(c.size) + (c.turned ? " turned" : "") + " square " +
                     std::to_string(c.number));
        EXPECT_EQ(numbering.NumberOf(c.cell), c.number);
        // The inverse is checked on the same row, so a mistake in one direction cannot be
        // cancelled by the same mistake in the other.
        EXPECT_EQ(numbering.CellOf(c.number), c.cell);
    }
}

TEST(SquareNumbering, EveryPlayableCellHasOneNumberAndNothingElseHasAny) {
    for (const int size : {6, 8, 10}) {
        for (const bool turned : {false, true}) {
            const SquareNumbering numbering(size, turned);
            std::set<int> seen;
            // The loops go one cell past each edge. The corners (-1, -1) and (size, size) have an
            // even sum like a playable cell, so a parity test without a bounds test would fail
            // here.
            for (int x = -1; x <= size; ++x) {
                for (int y = -1; y <= size; ++y) {
                    const auto number = numbering.NumberOf(Position(x, y));
                    const bool playable =
                        x >= 0 && y >= 0 && x < size && y < size && (x + y) % 2 == 0;
                    ASSERT_EQ(number.has_value(), playable) << x << "," << y;
                    if (number) {
                        // insert reports false for a number already seen, which would mean that
                        // two cells share it.
                        EXPECT_TRUE(seen.insert(*number).second);
                        EXPECT_EQ(numbering.CellOf(*number), Position(x, y));
                    }
                }
            }
            // Half of the cells are playable: 18, 32 and 50 for the three sizes. Together with the
            // lowest number being 1 and the two probes below, this pins both ends of the range.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(size * size / 2));
            EXPECT_EQ(*seen.begin(), 1);
            EXPECT_FALSE(numbering.CellOf(0));
            EXPECT_FALSE(numbering.CellOf(size * size / 2 + 1));
        }
    }
}

// The squares the pieces of `side` stand on in the opening, under `numbering`.
std::set<int> OpeningSquares(int size, Role side, const SquareNumbering& numbering) {
    // A new board stands in the opening position. The rules do not matter, since no move is made.
    const CheckersLogic logic(size, draughts::RuleSet{});
    std::set<int> squares;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            if (draughts::SideOf(logic.PieceAt(x, y)) == side) {
                // The optional is read unchecked, which holds as long as opening pieces stand on
                // playable cells.
                squares.insert(*numbering.NumberOf(Position(x, y)));
            }
        }
    }
    return squares;
}

// Both ends are included, so Range(1, 12) holds twelve squares. With low above high the set is
// empty.
std::set<int> Range(int low, int high) {
    std::set<int> squares;
    for (int i = low; i <= high; ++i) {
        squares.insert(i);
    }
    return squares;
}

// ForGame derives both the turn and the colours from who opens. Colour here means the name in the
// notation, not the Role: on 8x8 and 6x6 the opener is called Black even when it is RED, and on
// 10x10 it is called White even when it is BLACK. The board is turned when that is needed to bring
// the opener's men onto the squares of that colour.
TEST(SquareNumbering, TheOpenerHasTheOpeningColourAndItsSquares) {
    struct Case {
        int size;
        Role opener;
        bool turned;
        PdnColour openerColour;
        std::set<int> openerSquares;
    };
    const Case cases[] = {
        // English style: Black opens from 1-12 (1-6 on 6x6).
        {8, Role::BLACK, false, PdnColour::Black, Range(1, 12)},
        {8, Role::RED, true, PdnColour::Black, Range(1, 12)},
        {6, Role::BLACK, false, PdnColour::Black, Range(1, 6)},
        {6, Role::RED, true, PdnColour::Black, Range(1, 6)},
        // International: White opens from 31-50.
        {10, Role::RED, false, PdnColour::White, Range(31, 50)},
        {10, Role::BLACK, true, PdnColour::White, Range(31, 50)},
    };
    for (const Case& c : cases) {
        const SquareNumbering numbering = SquareNumbering::ForGame(c.size, c.opener);
        SCOPED_TRACE(std::to_string(c.size) + " opened by " + std::string(RoleName(c.opener)));
        EXPECT_EQ(numbering.Turned(), c.turned);
        EXPECT_EQ(numbering.ColourOf(c.opener), c.openerColour);
        EXPECT_EQ(numbering.SideOf(c.openerColour), c.opener);
        EXPECT_EQ(OpeningSquares(c.size, c.opener, numbering), c.openerSquares);
    }
}

// Gives an empty set when there is no list of legal moves. Being a set, it also merges equal
// texts, so it cannot show that two sequences share one; the loop at the end of the multiple
// capture test checks that.
std::set<std::string> Texts(const CheckersLogic& logic, Role side,
                            const SquareNumbering& numbering) {
    const auto legal = logic.GetLegalMoves(side);
    std::set<std::string> texts;
    for (std::size_t i = 0; legal && i < legal->size(); ++i) {
        texts.insert(MoveText(*legal, i, numbering));
    }
    return texts;
}

// Plays the move `text` names and returns whether it was found.
bool Play(CheckersLogic& logic, Role side, const std::string& text,
          const SquareNumbering& numbering) {
    // Neither the list nor the parsed text is checked before use, so callers must pass a side that
    // can move and a text that ParseMoveText accepts.
    const auto legal = logic.GetLegalMoves(side);
    const auto found = FindMove(*legal, *ParseMoveText(text), numbering);
    if (found.status != MoveLookup::Status::Found) {
        return false;
    }
    // The index means something only once the status is Found, hence the early return above.
    logic.MakeMoveSeq((*legal)[found.index]);
    return true;
}

TEST(MoveNotation, OpeningMovesOfEachFamily) {
    // English checkers: Black's seven openings, White's seven answers to 11-15.
    CheckersLogic american(8, draughts::kAmericanRules);
    const SquareNumbering english = SquareNumbering::ForGame(8, Role::BLACK);
    // Each of the four front men on 9 to 12 has two steps, except the one on 12 at the edge, which
    // has only 12-16: 4 * 2 - 1 = 7.
    EXPECT_EQ(Texts(american, Role::BLACK, english),
              (std::set<std::string>{"9-13", "9-14", "10-14", "10-15", "11-15", "11-16", "12-16"}));
    ASSERT_TRUE(Play(american, Role::BLACK, "11-15", english));
    EXPECT_EQ(
        Texts(american, Role::RED, english),
        (std::set<std::string>{"21-17", "22-17", "22-18", "23-18", "23-19", "24-19", "24-20"}));
    // The same game opened by RED reads the same way, the board turned.
    CheckersLogic turned(8, draughts::kAmericanRules);
    EXPECT_EQ(Texts(turned, Role::RED, SquareNumbering::ForGame(8, Role::RED)),
              Texts(CheckersLogic(8, draughts::kAmericanRules), Role::BLACK, english));

    // International draughts: White's nine openings, and a capture after 32-28 19-23.
    CheckersLogic international(10, draughts::kInternationalRules);
    const SquareNumbering fmjd = SquareNumbering::ForGame(10, Role::RED);
    EXPECT_EQ(Texts(international, Role::RED, fmjd),
              (std::set<std::string>{"31-26", "31-27", "32-27", "32-28", "33-28", "33-29", "34-29",
                                     "34-30", "35-30"}));
    ASSERT_TRUE(Play(international, Role::RED, "32-28", fmjd));
    ASSERT_TRUE(Play(international, Role::BLACK, "19-23", fmjd));
    // The capture is the whole set: with a man to take, the ordinary steps are no longer listed.
    EXPECT_EQ(Texts(international, Role::RED, fmjd), (std::set<std::string>{"28x19"}));
}

TEST(MoveNotation, MultipleCaptureWithAndWithoutATwinRoute) {
    const SquareNumbering numbering(8, false);
    // One route: 22 over 18 and 11 to 8.
    const CheckersLogic single = WithPieces(
        8, {{2, 2, Role::RED}, {3, 3, Role::BLACK}, {5, 5, Role::BLACK}}, draughts::kAmericanRules);
    // The man lands on 15 between the two jumps, but the text leaves that out because start and
    // end already tell the move apart.
    EXPECT_EQ(Texts(single, Role::RED, numbering), (std::set<std::string>{"22x8"}));

    // Two routes from 22 to 6 that take different men: both need the landing square.
    const CheckersLogic forked = WithPieces(8,
                                            {{2, 2, Role::RED},
                                             {3, 3, Role::BLACK},
                                             {3, 5, Role::BLACK},
                                             {1, 3, Role::BLACK},
                                             {1, 5, Role::BLACK}},
                                            draughts::kAmericanRules);
    // Over 18 the man lands on 15 and then takes 10; over 17 it lands on 13 and then takes 9. Both
    // routes end on 6, so 22x6 alone would not say which men leave the board.
    EXPECT_EQ(Texts(forked, Role::RED, numbering), (std::set<std::string>{"22x15x6", "22x13x6"}));
    const auto forkedMoves = *forked.GetLegalMoves(Role::RED);
    const MoveLookup ambiguous = FindMove(forkedMoves, *ParseMoveText("22x6"), numbering);
    EXPECT_EQ(ambiguous.status, MoveLookup::Status::Ambiguous);
    // The message has to offer the full texts, so that a reader can pick one of them.
    EXPECT_NE(ambiguous.detail.find("22x15x6"), std::string::npos);
    EXPECT_NE(ambiguous.detail.find("22x13x6"), std::string::npos);

    // A king round a square of four men, either way: the same men, back on 22.
    const CheckersLogic round = WithPieces(8,
                                           {{2, 2, Role::KING_RED},
                                            {3, 3, Role::BLACK},
                                            {5, 3, Role::BLACK},
                                            {5, 1, Role::BLACK},
                                            {3, 1, Role::BLACK}},
                                           draughts::kAmericanRules);
    const auto roundMoves = *round.GetLegalMoves(Role::RED);
    const std::set<std::string> roundTexts = Texts(round, Role::RED, numbering);
    // The king returns to its own starting square, so that square must count as empty during the
    // capture. The two texts visit the same landing squares in opposite order.
    EXPECT_TRUE(roundTexts.count("22x15x24x31x22"));
    EXPECT_TRUE(roundTexts.count("22x31x24x15x22"));
    // The short text names one move: either way leaves the same position.
    EXPECT_EQ(FindMove(roundMoves, *ParseMoveText("22x22"), numbering).status,
              MoveLookup::Status::Found);

    // Every listed sequence of these positions has a text of its own that finds it again.
    for (const CheckersLogic* logic : {&single, &forked, &round}) {
        const auto legal = *logic->GetLegalMoves(Role::RED);
        std::set<std::string> texts;
        for (std::size_t i = 0; i < legal.size(); ++i) {
            const std::string text = MoveText(legal, i, numbering);
            EXPECT_TRUE(texts.insert(text).second) << text;
            const MoveLookup found = FindMove(legal, *ParseMoveText(text), numbering);
            ASSERT_EQ(found.status, MoveLookup::Status::Found) << text;
            // Comparing the index is stricter than comparing the status. For the king's round
            // trip, a lookup that returned the other direction would still be Found.
            EXPECT_EQ(found.index, i) << text;
        }
    }
}

TEST(MoveNotation, ReadsMoveTexts) {
    struct Case {
        const char* text;
        std::vector<std::int32_t> squares;  // empty: not a move
        bool capture;
    };
    const Case cases[] = {
        {"11-15", {11, 15}, false},
        {"15x24", {15, 24}, true},
        {"1x10x19", {1, 10, 19}, true},
        {"32X23", {32, 23}, true},
        {"11-15!?", {11, 15}, false},
        {"11--15", {}, false},
        {"x15", {}, false},
        {"11-", {}, false},
        {"11", {}, false},
        {"1234-1", {}, false},
        {"", {}, false},
        {"c3-d4", {}, false},
    };
    for (const Case& c : cases) {
        const auto move = ParseMoveText(c.text);
        // An empty square list doubles as the expectation that parsing fails; the capture flag of
        // such a row is never looked at.
        ASSERT_EQ(move.has_value(), !c.squares.empty()) << c.text;
        if (move) {
            EXPECT_EQ(move->squares, c.squares) << c.text;
            EXPECT_EQ(move->capture, c.capture) << c.text;
        }
    }
}

TEST(MoveNotation, NamesWhatIsWrongWithAMove) {
    const CheckersLogic opening(8, draughts::kAmericanRules);
    const auto legal = *opening.GetLegalMoves(Role::BLACK);
    const SquareNumbering numbering(8, false);
    // 11 is {5, 5}, whose forward steps lead to 15 and 16. Square 14 exists but cannot be reached,
    // so the answer is Illegal and not NoSuchSquare.
    EXPECT_EQ(FindMove(legal, *ParseMoveText("11-14"), numbering).status,
              MoveLookup::Status::Illegal);
    // Written as a capture, a step is not found.
    EXPECT_EQ(FindMove(legal, *ParseMoveText("11x15"), numbering).status,
              MoveLookup::Status::Illegal);
    // An 8x8 board ends at 32. A number beyond it gets a status of its own, and the message names
    // the number.
    const MoveLookup off = FindMove(legal, *ParseMoveText("11-33"), numbering);
    EXPECT_EQ(off.status, MoveLookup::Status::NoSuchSquare);
    EXPECT_NE(off.detail.find("33"), std::string::npos);
}

}  // namespace
