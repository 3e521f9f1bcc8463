/*
 * Lays out a game's moves as numbered text and finds the moves again in a laid out line. MovePairs
 * numbers the moves, WrapPairs joins the pairs into lines, and MoveSpans reads such a line back
 * into move indices and places. Wrapping and spans both measure with EstimatedTextWidth, so they
 * agree with each other.
 */
#include "game/MoveListText.h"

#include <algorithm>
#include <charconv>

namespace draughts {
namespace {

// Three spaces between two pairs on a line.
constexpr std::string_view kPairGap = "   ";

}  // namespace

std::vector<std::string> MovePairs(const NotatedGame& game) {
    const SquareNumbering& numbering = game.numbering;
    const bool startsSecond =
        numbering.ColourOf(game.firstToMove) != OpeningColour(numbering.Style());
    std::vector<std::string> pairs;
    std::size_t i = 0;
    int number = 1;
    // The lone first move uses up number 1: moves a, b, c become "1... a" and "2. b c", where
    // otherwise they give "1. a b" and "2. c".
    if (startsSecond && !game.moves.empty()) {
        pairs.push_back("1... " + game.moves.front());
        i = 1;
        number = 2;
    }
    for (; i < game.moves.size(); i += 2, ++number) {
        std::string pair = std::to_string(number) + ". " + game.moves[i];
        if (i + 1 < game.moves.size()) {
            pair += " " + game.moves[i + 1];
        }
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

// "1. 11-15 23-19" comes to 7.4 ems, or 296 at size 40.
float EstimatedTextWidth(std::string_view text, float fontSize) {
    float ems = 0.0F;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ems += 0.636F;
        } else if (c == ' ' || c == '.') {
            ems += 0.318F;
        } else if (c == '-') {
            ems += 0.361F;
        } else if (c == 'x') {
            ems += 0.592F;
        } else {
            ems += 0.7F;
        }
    }
    return ems * fontSize;
}

std::vector<std::string> WrapPairs(const std::vector<std::string>& pairs, float width,
                                   float fontSize) {
    std::vector<std::string> lines;
    for (const std::string& pair : pairs) {
        if (!lines.empty()) {
            std::string joined = lines.back();
            joined += kPairGap;
            joined += pair;
            // At size 40 and width 900 two such pairs take about 630; a third would need about 964
            // and starts a new line.
            if (EstimatedTextWidth(joined, fontSize) <= width) {
                lines.back() = std::move(joined);
                continue;
            }
        }
        lines.push_back(pair);
    }
    return lines;
}

std::vector<MoveSpan> MoveSpans(std::string_view line, std::size_t firstMove, float fontSize) {
    std::vector<MoveSpan> spans;
    int number = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, end - at);
        if (word.back() == '.') {
            // Parsing stops at the first dot, so "12." and "12..." both give 12, which holds for
            // the moves up to the next number.
            std::from_chars(word.data(), word.data() + word.size(), number);
        } else {
            const float left = EstimatedTextWidth(line.substr(0, at), fontSize);
            // The spans found so far give the offset: with firstMove 22, "12. 11-15 23-19" yields
            // moves 22 and 23.
            spans.push_back({firstMove + spans.size(), number, left,
                             left + EstimatedTextWidth(word, fontSize)});
        }
        at = end;
    }
    return spans;
}

std::string ViewingBanner(int moveNumber) {
    return "Viewing move " + std::to_string(moveNumber) + " - tap to return";
}

}  // namespace draughts
