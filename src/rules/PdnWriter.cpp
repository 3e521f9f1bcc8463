/*
 * Writes a record as PDN text: its tags in stored order, an empty line, then the numbered moves
 * wrapped into short lines and closed by the result.
 */
#include <string>

#include "rules/Pdn.h"

namespace draughts {
namespace {

constexpr std::size_t kLineLimit = 79;

std::string Escaped(std::string_view value) {
    std::string text;
    for (const char c : value) {
        // A tag value is one line: line breaks would end it for every reader.
        if (c == '\n' || c == '\r') {
            text += ' ';
            continue;
        }
        if (c == '"' || c == '\\') {
            text += '\\';
        }
        text += c;
    }
    return text;
}

}  // namespace

std::string WritePdn(const PdnGame& game, bool firstIsSecondOfPair, std::int32_t firstMoveNumber) {
    std::string text;
    for (const PdnGame::TagPair& tag : game.tags) {
        text += "[" + tag.name + " \"" + Escaped(tag.value) + "\"]\n";
    }
    text += "\n";
    std::string line;
    // Adds one unit, breaking the line first if it would not fit: 70 characters plus a space and
    // "1. 11-15" make exactly 79 and stay. A number and its move are one unit and are never
    // parted.
    const auto put = [&](const std::string& word) {
        if (!line.empty() && line.size() + 1 + word.size() > kLineLimit) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    };
    std::int32_t number = firstMoveNumber;
    bool second = firstIsSecondOfPair;
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        const std::string& move = game.moves[i].text;
        if (!second) {
            put(std::to_string(number) + ". " + move);
        } else if (i == 0) {
            put(std::to_string(number) + "... " + move);
        } else {
            put(move);
        }
        if (second) {
            ++number;
        }
        second = !second;
    }
    // The result also leaves the last line non-empty for the final flush.
    put(game.result.empty() ? "*" : game.result);
    text += line + "\n\n";
    return text;
}

}  // namespace draughts
