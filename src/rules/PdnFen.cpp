/*
 * Writes a board as a FEN string and builds a board from one. Both directions go through
 * SquareNumbering, which ties colours to sides and square numbers to cells, so text written with
 * one numbering must be read with a matching one. ReadFen strips and splits the text, empties a
 * new board and then places the pieces list by list, returning at the first error without a
 * position. FenNeedsTenByTen needs no board and can be asked before a numbering is chosen.
 */
#include "rules/PdnFen.h"

#include <cctype>
#include <vector>

#include "rules/PdnMoveText.h"
#include "rules/PdnText.h"

namespace draughts {
namespace {

bool IsKing(Role piece) {
    return piece == Role::KING_RED || piece == Role::KING_BLACK;
}

char ColourLetter(PdnColour colour) {
    return colour == PdnColour::White ? 'W' : 'B';
}

std::optional<PdnColour> ColourFromLetter(char c) {
    if (c == 'W' || c == 'w') {
        return PdnColour::White;
    }
    if (c == 'B' || c == 'b') {
        return PdnColour::Black;
    }
    return std::nullopt;
}

// Reads one end of a range. Algebraic squares give nothing, because a range counts through square
// numbers: "1-12" works and "a1-c3" does not.
std::optional<std::int32_t> Number(std::string_view text) {
    const auto square = ReadPdnSquare(text);
    if (!square || square->IsAlgebraic()) {
        return std::nullopt;
    }
    return square->number;
}

// Dropping the K cannot damage an algebraic square, since their letters end at j.
std::string_view WithoutKing(std::string_view item) {
    if (!item.empty() && (item.front() == 'K' || item.front() == 'k')) {
        item.remove_prefix(1);
    }
    return item;
}

}  // namespace

std::string FenOf(const CheckersLogic& board, Role toMove, const SquareNumbering& numbering) {
    std::string fen(1, ColourLetter(numbering.ColourOf(toMove)));
    for (const PdnColour colour : {PdnColour::White, PdnColour::Black}) {
        const Role side = numbering.SideOf(colour);
        // The colon and letter are written even for a colour without pieces, which then has an
        // empty list, as in "W:W:B1".
        fen += ':';
        fen += ColourLetter(colour);
        bool first = true;
        for (std::int32_t square = 1; square <= numbering.SquareCount(); ++square) {
            const auto cell = numbering.CellOf(square);
            // The numbering may cover more cells than the board has; those are passed over before
            // PieceAt is asked.
            if (!cell || cell->x >= board.boardSize || cell->y >= board.boardSize) {
                continue;
            }
            const Role piece = board.PieceAt(cell->x, cell->y);
            if (SideOf(piece) != side) {
                continue;
            }
            fen += first ? "" : ",";
            fen += (IsKing(piece) ? "K" : "") + std::to_string(square);
            first = false;
        }
    }
    return fen;
}

FenRead ReadFen(std::string_view fen, const RuleSet& rules, const SquareNumbering& numbering) {
    std::string text;
    // White space goes first, so the parsing below need not allow for it: "W : W 31" becomes
    // "W:W31".
    for (const char c : fen) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            text += c;
        }
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    const auto fail = [](std::string why) { return FenRead{std::nullopt, std::move(why)}; };
    std::vector<std::string_view> fields;
    // `rest` and the fields are views into `text`, which must stay unchanged from here on.
    std::string_view rest = text;
    while (true) {
        const std::size_t colon = rest.find(':');
        // The part is stored before the end is tested, so `fields` has at least one entry, and
        // front() below is valid even for empty text.
        fields.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(colon + 1);
    }
    if (fields.size() > 3 || fields.front().size() != 1 ||
        (!ColourFromLetter(fields.front().front()) && fields.front() != "?")) {
        return fail("it does not start with the colour to move, W, B or ?, and a colon");
    }
    const std::int32_t n = numbering.BoardSize();
    CheckersLogic board(n, rules);
    // The pieces go onto an empty board, so a square found occupied later can only mean that the
    // FEN gave it twice.
    for (std::int32_t x = 0; x < n; ++x) {
        for (std::int32_t y = 0; y < n; ++y) {
            board.SetPieceAt(x, y, Role::NONE);
        }
    }
    // The counts restart at zero and go up by one with each piece placed below.
    board.redCount = 0;
    board.blackCount = 0;
    // Indexed by the value of the colour, so the two PdnColour values must be 0 and 1.
    bool seen[2] = {false, false};
    for (std::size_t f = 1; f < fields.size(); ++f) {
        std::string_view field = fields[f];
        // An empty list, as between the colons of "W::B1", has no letter to look at and ends in
        // the error below.
        const auto colour = field.empty() ? std::nullopt : ColourFromLetter(field.front());
        if (!colour) {
            return fail("the list \"" + PdnExcerpt(field, 20) + "\" does not start with W or B");
        }
        if (seen[static_cast<int>(*colour)]) {
            return fail(std::string("the squares of ") + ColourLetter(*colour) +
                        " are given twice");
        }
        seen[static_cast<int>(*colour)] = true;
        const Role side = numbering.SideOf(*colour);
        field.remove_prefix(1);
        while (!field.empty()) {
            const std::size_t comma = field.find(',');
            std::string_view item = field.substr(0, comma);
            // A comma at the very end leaves nothing and stops the loop, while an empty item
            // between two commas fails as an unreadable square.
            field = comma == std::string_view::npos ? std::string_view() : field.substr(comma + 1);
            // Taken before the range is split, so the K counts for the whole of it: "K1-3" places
            // three kings.
            const bool king = !item.empty() && (item.front() == 'K' || item.front() == 'k');
            item = WithoutKing(item);
            std::vector<std::int32_t> squares;
            const std::size_t dash = item.find('-');
            if (dash != std::string_view::npos) {
                const auto low = Number(item.substr(0, dash));
                const auto high = Number(item.substr(dash + 1));
                if (!low || !high || *high < *low) {
                    return fail("cannot read \"" + PdnExcerpt(item, 20) + "\" as a square");
                }
                // Both ends have at most three digits, which bounds the list. Board limits are
                // tested later: on an 8x8 board "30-40" fails at square 33.
                for (std::int32_t square = *low; square <= *high; ++square) {
                    squares.push_back(square);
                }
            } else {
                const auto written = ReadPdnSquare(item);
                if (!written) {
                    return fail("cannot read \"" + PdnExcerpt(item, 20) + "\" as a square");
                }
                // Turns "c3" into its number, so that numbers and algebraic squares share the
                // placing loop below.
                const PdnSquareNumber number = NumberOfPdnSquare(*written, numbering);
                if (!number.number) {
                    return fail(number.error);
                }
                squares.push_back(*number.number);
            }
            for (const std::int32_t square : squares) {
                const auto cell = numbering.CellOf(square);
                if (!cell) {
                    return fail("square " + std::to_string(square) + " is not on a " +
                                std::to_string(n) + "x" + std::to_string(n) + " board");
                }
                if (board.PieceAt(cell->x, cell->y) != Role::NONE) {
                    return fail("square " + std::to_string(square) + " is given twice");
                }
                const Role piece = side == Role::RED ? (king ? Role::KING_RED : Role::RED)
                                                     : (king ? Role::KING_BLACK : Role::BLACK);
                board.SetPieceAt(cell->x, cell->y, piece);
                ++(side == Role::RED ? board.redCount : board.blackCount);
            }
        }
    }
    const char colour = fields.front().front();
    if (colour == '?') {
        // FenPosition needs a side even when the FEN names none, so the opening side stands in and
        // the last field says that it is not known.
        const Role opener = numbering.SideOf(OpeningColour(numbering.Style()));
        return FenRead{FenPosition{std::move(board), opener, false}, {}};
    }
    // The value is present: the check on the first field let through only a colour letter or "?",
    // and "?" has returned above.
    const Role toMove = numbering.SideOf(*ColourFromLetter(colour));
    return FenRead{FenPosition{std::move(board), toMove}, {}};
}

bool FenNeedsTenByTen(std::string_view fen) {
    std::size_t start = 0;
    // Runs one step past the last character so that the final item is tested too. Splitting at '-'
    // tests each end of a range by itself: "K1-50" is true because of 50.
    for (std::size_t i = 0; i <= fen.size(); ++i) {
        if (i < fen.size() && fen[i] != ',' && fen[i] != ':' && fen[i] != '-' &&
            !std::isspace(static_cast<unsigned char>(fen[i]))) {
            continue;
        }
        std::string_view item = fen.substr(start, i - start);
        // Only a letter right after a colon is the colour. After a comma, "b4" is a square and
        // must keep its b.
        if (!item.empty() &&
            (item.front() == 'W' || item.front() == 'B' || item.front() == 'w' ||
             item.front() == 'b') &&
            start > 0 && fen[start - 1] == ':') {
            item.remove_prefix(1);
        }
        const auto square = ReadPdnSquare(WithoutKing(item));
        if (square && square->NeedsTenByTen()) {
            return true;
        }
        start = i + 1;
    }
    return false;
}

}  // namespace draughts
