#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace draughts {

// One game of a PDN file (Portable Draughts Notation): its tag pairs in file order, the moves of
// its main line (comments, variations and annotation glyphs are not kept) and its result.
struct PdnGame {
    struct TagPair {
        std::string name;
        std::string value;
    };
    struct Move {
        // The move as written, or kPlaceholder for a move the file leaves out ("...").
        std::string text;
        // The file line the move is on, from 1.
        std::int32_t line = 0;
    };

    static constexpr std::string_view kPlaceholder = "...";

    std::vector<TagPair> tags;
    std::vector<Move> moves;
    // The moves open with "12..." (or "..."): the first is the second of its pair.
    bool firstIsSecondOfPair = false;
    // The game termination marker ("2-0", "1-0", "1-1", "1/2-1/2", "*", ...); empty when the game
    // ended without one.
    std::string result;
    // The line of the game's first token, from 1.
    std::int32_t line = 0;
    // The first thing that could not be read; the moves before it are kept.
    std::optional<std::string> readError;

    // The value of the first tag of that name (names compare exactly), or nothing.
    const std::string* Tag(std::string_view name) const;
    // Replaces the first tag of that name, or adds it at the end.
    void SetTag(std::string_view name, std::string value);
};

// Reads every game of a PDN text (any encoding DecodePdnText reads; every text kept is UTF-8).
// Never fails: an unreadable part of a game ends that game's moves and is told in its readError,
// and reading goes on with the next game. Tags outside the seven names the writer uses are kept
// as they are; comments ({...} and ; to the end of the line), variations ((...), nested), move
// numbers ("12." or "12..."), annotation glyphs ($n, a lone "!" or "?") and lines starting with %
// are skipped. Read as real files write them: squares spaced from their separator ("32- 28"),
// results spaced or glued to the next game's first move number ("1 - 1", "0-21."), a result
// that is a match score ("4-6") when the Result tag says the same, a tag value broken over lines,
// and quotes inside a tag value. A "..." after a move, or a "12. ..." where the twelfth pair has
// not begun, stands for a move left out and is kept as a kPlaceholder move ("12..." glued is a
// number). A comment or a variation that a line starting with a tag pair interrupts is not closed:
// the game ends with that error and the next one starts at that line. A text with nothing but white
// space holds no game.
std::vector<PdnGame> ReadPdn(std::string_view text);

// The game as PDN: one tag pair per line in the order held, a blank line, the moves numbered in
// pairs from `firstMoveNumber` ("1. 11-15 23-19 2. ..."; "1... 23-19" when the first move is the
// second of its pair, said by `firstIsSecondOfPair`), lines of at most 79 characters, the result
// (or "*") and a blank line. Tag values are escaped (\" and \\).
std::string WritePdn(const PdnGame& game, bool firstIsSecondOfPair = false,
                     std::int32_t firstMoveNumber = 1);

// Whether `text` is one of the game termination markers this reader knows (spaces aside).
bool IsPdnResult(std::string_view text);

}  // namespace draughts
