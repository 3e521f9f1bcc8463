/*
 * Draws a position as text and spells out a move sequence. DrawBoard goes through the cells from
 * the top row down, asks MarkOf what the last move did at each and lets Cell turn piece and mark
 * into three visible characters. That fixed width keeps the frame and the column numbers aligned;
 * colour codes add bytes but take no room on a terminal.
 */
#include "cli/BoardDiagram.h"

#include <algorithm>
#include <sstream>

namespace draughts::cli {

namespace {

constexpr const char* kRedColor = "\033[1;31m";
constexpr const char* kBlackColor = "\033[1;36m";
constexpr const char* kMarkColor = "\033[1;33m";
constexpr const char* kDimColor = "\033[2m";
constexpr const char* kReset = "\033[0m";

enum class Mark { None, Origin, Landing, Passed, Captured };

char PieceLetter(Role piece) {
    switch (piece) {
        case Role::RED:
            return 'r';
        case Role::KING_RED:
            return 'R';
        case Role::BLACK:
            return 'b';
        case Role::KING_BLACK:
            return 'B';
        default:
            return '.';
    }
}

// The order of the tests settles cells with two parts in a move. Landing comes before origin, so a
// capture that ends where it began shows the piece and not an empty start. For (2,2)x(4,4)x(6,6),
// (6,6) is the landing, (2,2) the origin and (4,4) is passed.
Mark MarkOf(const MoveSequence& lastMove, int x, int y) {
    if (lastMove.empty()) {
        return Mark::None;
    }
    const Position cell(x, y);
    if (lastMove.back().to == cell) {
        return Mark::Landing;
    }
    if (lastMove.front().from == cell) {
        return Mark::Origin;
    }
    for (const CheckersMove& step : lastMove) {
        if (step.IsJump() && step.killedPieces == cell) {
            return Mark::Captured;
        }
        if (step.to == cell) {
            return Mark::Passed;
        }
    }
    return Mark::None;
}

std::string Paint(const std::string& text, const char* colour, bool color) {
    // Each piece of text ends with a reset, so a colour does not run on into the next cell or the
    // frame.
    return color ? std::string(colour) + text + kReset : text;
}

std::string Cell(Role piece, Mark mark, bool dark, bool color) {
    // An empty light cell is blank whatever its mark. A piece on a light cell is still drawn, so
    // an odd position stays visible.
    if (!dark && piece == Role::NONE) {
        return "   ";
    }
    const char letter = PieceLetter(piece);
    const std::string pieceText(1, letter);
    const char* pieceColour = SideOf(piece) == Role::RED ? kRedColor : kBlackColor;
    const std::string shown =
        piece == Role::NONE ? Paint(".", kDimColor, color) : Paint(pieceText, pieceColour, color);
    switch (mark) {
        case Mark::Landing:
            return Paint("[", kMarkColor, color) + shown + Paint("]", kMarkColor, color);
        case Mark::Origin:
            return Paint("[ ]", kMarkColor, color);
        case Mark::Captured:
            return " " + Paint("x", kMarkColor, color) + " ";
        case Mark::Passed:
            return " " + Paint("*", kMarkColor, color) + " ";
        case Mark::None:
            break;
    }
    return " " + shown + " ";
}

std::string RowLabel(int y) {
    std::string label = std::to_string(y);
    // Pads to two characters: "7" becomes " 7" and "10" stays. The size test keeps the unsigned
    // subtraction from wrapping on longer labels.
    return std::string(label.size() < 2 ? 2 - label.size() : 0, ' ') + label;
}

}  // namespace

std::string DrawBoard(const CheckersLogic& logic, const MoveSequence& lastMove, bool color) {
    // A negative size counts as 0; otherwise the cast for the border's length would turn it into a
    // huge number.
    const int size = std::max(logic.boardSize, 0);
    std::ostringstream out;
    const auto columns = [&] {
        // Four spaces match the row label and " |" before the first cell. Each number then fills
        // three characters, " 7 " or "10 ", as a cell does, and the last trailing space is
        // removed.
        std::string line = "    ";
        for (int x = 0; x < size; ++x) {
            const std::string label = std::to_string(x);
            line += (label.size() < 2 ? " " : "") + label + " ";
        }
        line.pop_back();
        out << line << '\n';
    };
    const std::string border =
        "   +" + std::string(static_cast<std::size_t>(3 * size), '-') + "+\n";
    columns();
    out << border;
    for (int y = size - 1; y >= 0; --y) {
        out << RowLabel(y) << " |";
        for (int x = 0; x < size; ++x) {
            out << Cell(logic.PieceAt(x, y), MarkOf(lastMove, x, y), (x + y) % 2 == 0, color);
        }
        out << "| " << y << '\n';
    }
    out << border;
    columns();
    return out.str();
}

std::string DescribeSequence(const MoveSequence& sequence) {
    if (sequence.empty()) {
        return "(none)";
    }
    std::ostringstream out;
    out << '(' << sequence.front().from.x << ',' << sequence.front().from.y << ')';
    for (const CheckersMove& step : sequence) {
        // The start is written once, then each step adds its sign and landing, so a chain of
        // captures does not repeat the cells between.
        out << (step.IsJump() ? 'x' : '-') << '(' << step.to.x << ',' << step.to.y << ')';
    }
    return out.str();
}

}  // namespace draughts::cli
