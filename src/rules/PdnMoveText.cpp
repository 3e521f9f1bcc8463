/*
 * Reads squares and moves in their looser PDN spellings and turns them into square numbers.
 * ReadPdnMoveText splits a move and hands each piece to ReadPdnSquare, which looks only at the
 * form; NumberPdnMove then asks NumberOfPdnSquare whether the board has each square. The resulting
 * ParsedMove is the type FindMove takes. Reading and numbering are separate so that a text can be
 * recognised as a move before the board is known.
 */
#include "rules/PdnMoveText.h"

namespace draughts {
namespace {

// The whole text must be digits, so a sign or space gives nothing. The callers' limits of 2 and 3
// digits keep the value far from overflow.
std::optional<std::int32_t> Digits(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsSeparator(char c) {
    return c == '-' || c == 'x' || c == 'X' || c == ':';
}

std::string SquareName(const PdnSquare& square) {
    if (!square.IsAlgebraic()) {
        return std::to_string(square.number);
    }
    return std::string(1, static_cast<char>('a' + square.file)) + std::to_string(square.rank + 1);
}

}  // namespace

bool PdnSquare::NeedsTenByTen() const {
    return IsAlgebraic() ? file > 7 || rank > 7 : number > 32;
}

std::optional<PdnSquare> ReadPdnSquare(std::string_view text) {
    if (const auto number = Digits(text, 3)) {
        // Zero is refused because a `number` of 0 marks an algebraic square.
        return *number == 0 ? std::nullopt : std::optional<PdnSquare>(PdnSquare{*number});
    }
    if (text.size() < 2) {
        return std::nullopt;
    }
    // Setting this bit turns an ASCII capital into its small letter, so "C3" and "c3" both become
    // file 2, rank 2.
    const char letter = static_cast<char>(text.front() | 0x20);
    const auto rank = Digits(text.substr(1), 2);
    if (letter < 'a' || letter > 'j' || !rank || *rank < 1 || *rank > 10) {
        return std::nullopt;
    }
    return PdnSquare{0, letter - 'a', *rank - 1};
}

PdnSquareNumber NumberOfPdnSquare(const PdnSquare& square, const SquareNumbering& numbering) {
    const std::int32_t size = numbering.BoardSize();
    const std::string board = std::to_string(size) + "x" + std::to_string(size) + " board";
    if (!square.IsAlgebraic()) {
        if (!numbering.CellOf(square.number)) {
            return {std::nullopt, "square " + std::to_string(square.number) + " is not on a " +
                                      board + " (1 to " + std::to_string(numbering.SquareCount()) +
                                      ")"};
        }
        return {square.number, {}};
    }
    // Tested before the light-square check, so that "j10" on an 8x8 board is reported as off the
    // board.
    if (square.file >= size || square.rank >= size) {
        return {std::nullopt, "square " + SquareName(square) + " is not on a " + board};
    }
    // A written square such as "c3" has a fixed number, so it is looked up unturned, whichever way
    // `numbering` is turned. Only dark squares have numbers: a1 has one and a2 does not.
    const SquareNumbering unturned(size, false);
    const auto number = unturned.NumberOf(Position(square.file, square.rank));
    if (!number) {
        return {std::nullopt, "square " + SquareName(square) + " is a light square"};
    }
    return {*number, {}};
}

std::optional<PdnMoveText> ReadPdnMoveText(std::string_view text) {
    while (!text.empty() && (text.back() == '!' || text.back() == '?')) {
        text.remove_suffix(1);
    }
    PdnMoveText move;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // An 'x' right after a letter's digits separates; the letter of a square never follows one.
        const bool end = i == text.size() || (i > start && IsSeparator(text[i]));
        if (!end) {
            continue;
        }
        const auto square = ReadPdnSquare(text.substr(start, i - start));
        if (!square || (!move.squares.empty() &&
                        square->IsAlgebraic() != move.squares.front().IsAlgebraic())) {
            return std::nullopt;
        }
        move.squares.push_back(*square);
        // The last square has no separator after it to read. One capture sign is enough:
        // "11-18x25" is a capture.
        if (i < text.size()) {
            move.capture = move.capture || text[i] != '-';
        }
        start = i + 1;
    }
    if (move.squares.size() < 2) {
        return std::nullopt;
    }
    return move;
}

PdnMoveNumbers NumberPdnMove(const PdnMoveText& text, const SquareNumbering& numbering) {
    ParsedMove move;
    move.capture = text.capture;
    for (const PdnSquare& square : text.squares) {
        const PdnSquareNumber number = NumberOfPdnSquare(square, numbering);
        // The first square the board lacks ends the work, and its error is passed on without a
        // partial move.
        if (!number.number) {
            return {std::nullopt, number.error};
        }
        move.squares.push_back(*number.number);
    }
    return {std::move(move), {}};
}

}  // namespace draughts
