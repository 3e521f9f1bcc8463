/*
 * Turns move sequences into text and finds the listed sequence that a text names. Both directions
 * rest on RouteSquares: the writers join its ends or the whole of it, and FindMove compares it
 * with the squares that ParseMoveText read. Parsing looks only at the form of the text, while
 * board limits and legality wait for FindMove. No state is kept between calls, so an index means
 * something only with the `legal` list it came from.
 */
#include "rules/MoveNotation.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace draughts {
namespace {

// Where a sequence ends and which pieces it takes, in board order: two sequences with the same
// outcome leave the same position.
std::tuple<Position, std::vector<std::pair<std::int32_t, std::int32_t>>> Outcome(
    const MoveSequence& sequence) {
    std::vector<std::pair<std::int32_t, std::int32_t>> taken;
    for (const CheckersMove& step : sequence) {
        if (step.IsJump()) {
            taken.emplace_back(step.killedPieces.x, step.killedPieces.y);
        }
    }
    // Sorted because the same pieces can be taken in another order: (2,3) then (4,5) must equal
    // (4,5) then (2,3).
    std::sort(taken.begin(), taken.end());
    return {sequence.empty() ? Position() : sequence.back().to, std::move(taken)};
}

// The first step decides for the whole sequence, and an empty one is no capture.
bool IsCapture(const MoveSequence& sequence) {
    return !sequence.empty() && sequence.front().IsJump();
}

// Whether `inner` appears in `route` between its first and last entries, in order.
bool InnerSquaresFit(const std::vector<std::int32_t>& route,
                     const std::vector<std::int32_t>& text) {
    // Taking the earliest match leaves the most route for the squares still to come. For route
    // 1,10,19,26 and text 1,19,26 the scan passes 10, finds 19 and succeeds.
    std::size_t next = 1;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        while (next + 1 < route.size() && route[next] != text[i]) {
            ++next;
        }
        if (next + 1 >= route.size()) {
            return false;
        }
        // Steps past the match so that one landing square cannot serve twice: "1x10x10x19" does
        // not fit the route 1,10,19.
        ++next;
    }
    return true;
}

std::string JoinSquares(const std::vector<std::int32_t>& squares, char separator) {
    std::string text;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(squares[i]);
    }
    return text;
}

}  // namespace

std::vector<std::int32_t> RouteSquares(const MoveSequence& sequence,
                                       const SquareNumbering& numbering) {
    std::vector<std::int32_t> squares;
    if (sequence.empty()) {
        return squares;
    }
    // Only the first step's `from` is read, so the steps must follow on from one another. A
    // sequence of n steps gives n + 1 squares.
    squares.push_back(numbering.NumberOf(sequence.front().from).value_or(0));
    for (const CheckersMove& step : sequence) {
        squares.push_back(numbering.NumberOf(step.to).value_or(0));
    }
    return squares;
}

std::string ShortMoveText(const MoveSequence& sequence, const SquareNumbering& numbering) {
    const std::vector<std::int32_t> route = RouteSquares(sequence, numbering);
    if (route.empty()) {
        return {};
    }
    return JoinSquares({route.front(), route.back()}, IsCapture(sequence) ? 'x' : '-');
}

std::string RouteMoveText(const MoveSequence& sequence, const SquareNumbering& numbering) {
    return JoinSquares(RouteSquares(sequence, numbering), IsCapture(sequence) ? 'x' : '-');
}

std::string MoveText(const std::vector<MoveSequence>& legal, std::size_t index,
                     const SquareNumbering& numbering) {
    const MoveSequence& sequence = legal.at(index);
    std::string text = ShortMoveText(sequence, numbering);
    for (std::size_t i = 0; i < legal.size(); ++i) {
        // Two captures from 1 to 19 over different squares both shorten to "1x19", so each is then
        // written with its route. The separator is part of the comparison.
        if (i != index && ShortMoveText(legal[i], numbering) == text) {
            return RouteMoveText(sequence, numbering);
        }
    }
    return text;
}

std::optional<ParsedMove> ParseMoveText(std::string_view text) {
    while (!text.empty() && (text.back() == '!' || text.back() == '?')) {
        text.remove_suffix(1);
    }
    ParsedMove move;
    std::size_t i = 0;
    while (true) {
        std::int32_t number = 0;
        std::size_t digits = 0;
        // Reads up to a fourth digit so that the check below can reject "1234" as a whole.
        // Stopping there also keeps `number` at 9999 or less, so it cannot overflow.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            number = number * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3) {
            return std::nullopt;
        }
        move.squares.push_back(number);
        if (i == text.size()) {
            break;
        }
        if (text[i] == 'x' || text[i] == 'X') {
            move.capture = true;
        } else if (text[i] != '-') {
            return std::nullopt;
        }
        // A separator at the end of the text leads to one more round without digits, which is how
        // "11-" is rejected.
        ++i;
    }
    if (move.squares.size() < 2) {
        return std::nullopt;
    }
    return move;
}

MoveLookup FindMove(const std::vector<MoveSequence>& legal, const ParsedMove& move,
                    const SquareNumbering& numbering) {
    MoveLookup lookup;
    // Checked before any sequence, so that a square off the board is reported as such and not as
    // an illegal move.
    for (const std::int32_t square : move.squares) {
        if (!numbering.CellOf(square)) {
            lookup.status = MoveLookup::Status::NoSuchSquare;
            lookup.detail = "square " + std::to_string(square) + " is not on a " +
                            std::to_string(numbering.BoardSize()) + "x" +
                            std::to_string(numbering.BoardSize()) + " board (1 to " +
                            std::to_string(numbering.SquareCount()) + ")";
            return lookup;
        }
    }
    std::vector<std::size_t> fits;
    for (std::size_t i = 0; i < legal.size(); ++i) {
        const std::vector<std::int32_t> route = RouteSquares(legal[i], numbering);
        // `move.squares` must not be empty here; ParseMoveText gives at least two. The capture
        // test works one way: "15-24" may name a capture, but "15x24" cannot name a plain step.
        if (route.size() < 2 || route.front() != move.squares.front() ||
            route.back() != move.squares.back() || (move.capture && !IsCapture(legal[i])) ||
            !InnerSquaresFit(route, move.squares)) {
            continue;
        }
        fits.push_back(i);
    }
    if (fits.empty()) {
        lookup.status = MoveLookup::Status::Illegal;
        return lookup;
    }
    const auto first = Outcome(legal[fits.front()]);
    // A single fit passes trivially, so an ambiguous result has at least two texts to list.
    const bool oneOutcome = std::all_of(fits.begin(), fits.end(),
                                        [&](std::size_t i) { return Outcome(legal[i]) == first; });
    if (!oneOutcome) {
        lookup.status = MoveLookup::Status::Ambiguous;
        for (std::size_t k = 0; k < fits.size(); ++k) {
            // Three fits read "a, b or c": nothing before the first, " or " before the last and a
            // comma between the others.
            lookup.detail += (k == 0                 ? ""
                              : k + 1 == fits.size() ? " or "
                                                     : ", ") +
                             RouteMoveText(legal[fits[k]], numbering);
        }
        return lookup;
    }
    lookup.status = MoveLookup::Status::Found;
    lookup.index = fits.front();
    return lookup;
}

}  // namespace draughts
