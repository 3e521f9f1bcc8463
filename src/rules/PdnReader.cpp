/*
 * Turns PDN text into a list of games in one forward pass, without consulting a board or judging
 * whether a move is legal. A cursor and a line counter are shared by the whole reader: each game
 * takes its tags first, then move tokens, until a result, the next tag section or the end of the
 * text closes it. Damage stays inside one game, which keeps what was read before it plus a
 * message, while the cursor moves on to the next likely start. The tag lookup and update at the
 * end work on any record, read or built.
 */
#include <cctype>

#include "rules/MoveNotation.h"
#include "rules/Pdn.h"

namespace draughts {
namespace {

// Both scoring styles are accepted on reading, two points for a win as well as one, whatever the
// board of the game.
constexpr std::string_view kResults[] = {"2-0", "0-2", "1-1", "0-0", "1-0", "0-1", "1/2-1/2", "*"};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A delimiter ends a word even without white space, so "11-15{good}" gives the word "11-15" and
// leaves the brace for the next token.
bool EndsWord(char c) {
    return IsSpace(c) || c == '[' || c == ']' || c == '{' || c == '}' || c == '(' || c == ')' ||
           c == ';';
}

// A word for a message: at most 20 characters, with anything unprintable as '?'.
std::string Quoted(std::string_view word) {
    std::string text = "\"";
    for (std::size_t i = 0; i < word.size() && i < 20; ++i) {
        // The cast keeps bytes above 0x7f from being negative, so each byte of a multi-byte
        // character becomes one '?'.
        const auto c = static_cast<unsigned char>(word[i]);
        text += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (word.size() > 20) {
        text += "...";
    }
    return text + "\"";
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        // A UTF-8 byte order mark is not part of the first game.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
    }

    // Call it once, since the list is moved out. Each pass starts on a character that is not white
    // space and ReadOne consumes at least that one, so the loop ends.
    std::vector<PdnGame> ReadAll() {
        while (SkipSpace()) {
            ReadOne();
        }
        return std::move(games_);
    }

private:
    // Skips white space and % escape lines; false at the end of the text.
    bool SkipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '%' && AtLineStart()) {
                // The line break itself is left for the next pass, where Advance counts it.
                // Skipping it here would make later line numbers too small.
                while (pos_ < text_.size() && text_[pos_] != '\n') {
                    ++pos_;
                }
            } else if (IsSpace(c)) {
                Advance();
            } else {
                return true;
            }
        }
        return false;
    }

    bool AtLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }

    // Steps over one character and keeps line_ right. Code that raises pos_ directly does so only
    // over characters that cannot be a line break.
    void Advance() {
        if (text_[pos_] == '\n') {
            ++line_;
        }
        ++pos_;
    }

    // One game: its tags, then its moves up to the result, the next game's tags or the end.
    void ReadOne() {
        PdnGame game;
        game.line = line_;
        bool inMoves = false;
        while (SkipSpace()) {
            const char c = text_[pos_];
            if (c == '[') {
                if (inMoves) {
                    // The bracket is not consumed, so the next ReadOne starts with it.
                    break;  // the next game's tags: this one had no result
                }
                if (!ReadTag(game)) {
                    SkipToNextGame();
                    break;
                }
                continue;
            }
            inMoves = true;
            if (!ReadMoveToken(game)) {
                SkipToNextGame();
                break;
            }
            if (!game.result.empty()) {
                break;
            }
        }
        // A game is stored on every way out of the loop, so a damaged one still appears in the
        // list with the tags and moves read before the error.
        games_.push_back(std::move(game));
    }

    // After an error: everything up to the next result or tag section belongs to the damaged
    // game.
    void SkipToNextGame() {
        while (SkipSpace()) {
            const char c = text_[pos_];
            // A bracket in the middle of a line does not count as a new tag section, so stray
            // brackets in damaged move text do not split off a game.
            if (c == '[' && AtLineStartIgnoringSpace()) {
                return;
            }
            if (c == '{') {
                SkipUntil('}');
                continue;
            }
            const std::string_view word = Word();
            if (IsPdnResult(word)) {
                return;
            }
            // The cursor stands on a delimiter, which Word does not consume. Without this step the
            // loop would never move on.
            if (word.empty()) {
                Advance();
            }
        }
    }

    bool AtLineStartIgnoringSpace() const {
        std::size_t i = pos_;
        while (i > 0 && (text_[i - 1] == ' ' || text_[i - 1] == '\t')) {
            --i;
        }
        return i == 0 || text_[i - 1] == '\n';
    }

    // Also consumes the closing character. When there is none, the cursor ends at the end of the
    // text, and the caller has to tell the two cases apart.
    void SkipUntil(char close) {
        while (pos_ < text_.size() && text_[pos_] != close) {
            Advance();
        }
        if (pos_ < text_.size()) {
            Advance();
        }
    }

    // The word at the cursor (up to white space or a delimiter), consumed.
    std::string_view Word() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !EndsWord(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    // Always returns false, so that a reading method can record the error and give up in one
    // statement. The line is where the cursor stands now, which can be far below where the
    // construct was opened.
    bool Fail(PdnGame& game, std::string message) {
        game.readError = "line " + std::to_string(line_) + ": " + std::move(message);
        return false;
    }

    // [Name "value"]
    bool ReadTag(PdnGame& game) {
        Advance();  // [
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
            ++pos_;
        }
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
            ++pos_;
        }
        const std::string name(text_.substr(start, pos_ - start));
        if (name.empty()) {
            return Fail(game, "a tag without a name");
        }
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
            ++pos_;
        }
        if (pos_ >= text_.size() || text_[pos_] != '"') {
            return Fail(game, "the tag " + name + " has no quoted value");
        }
        ++pos_;
        std::string value;
        while (true) {
            // A value has to close on its own line, so one missing quote cannot swallow the games
            // that follow. The line break stays unread, which keeps the reported line right.
            if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
                return Fail(game, "the value of the tag " + name + " is not closed");
            }
            const char c = text_[pos_++];
            if (c == '"') {
                break;
            }
            if (c == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\')) {
                value += text_[pos_++];
            } else {
                value += c;
            }
        }
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
            ++pos_;
        }
        if (pos_ >= text_.size() || text_[pos_] != ']') {
            return Fail(game, "the tag " + name + " is not closed with ]");
        }
        ++pos_;
        game.tags.push_back({name, std::move(value)});
        return true;
    }

    // The number counts single moves of both sides, not numbered pairs: after "1. 11-15 22-18" it
    // says "after move 2 (22-18)".
    std::string AfterMove(const PdnGame& game) const {
        if (game.moves.empty()) {
            return "before the first move";
        }
        return "after move " + std::to_string(game.moves.size()) + " (" + game.moves.back().text +
               ")";
    }

    // One token of the move text; false when it cannot be read.
    bool ReadMoveToken(PdnGame& game) {
        const char c = text_[pos_];
        if (c == '{') {
            const std::int32_t opened = line_;
            SkipUntil('}');
            // An unclosed comment runs to the end of the text, whose last character then cannot be
            // '}', as the search would have stopped there. The index is valid because the opening
            // brace was consumed.
            if (text_[pos_ - 1] != '}') {
                return Fail(game, "the comment opened on line " + std::to_string(opened) +
                                      " is not closed");
            }
            return true;
        }
        if (c == ';') {
            while (pos_ < text_.size() && text_[pos_] != '\n') {
                ++pos_;
            }
            return true;
        }
        if (c == '(') {
            return SkipVariation(game);
        }
        if (c == ')' || c == ']' || c == '}') {
            Advance();
            return Fail(game, std::string("a stray '") + c + "' " + AfterMove(game));
        }
        std::string_view word = Word();
        // A move number, possibly glued to its move: "12." "12..." "12.11-15".
        std::size_t digits = 0;
        while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) {
            ++digits;
        }
        // Digits count as a move number only with a dot behind them. "12.11-15" becomes "11-15",
        // while "1-0" and "11-15" stay whole because a '-' follows their digits.
        if (digits < word.size() && word[digits] == '.') {
            word.remove_prefix(digits);
            while (!word.empty() && word.front() == '.') {
                word.remove_prefix(1);
            }
            if (word.empty()) {
                return true;
            }
        }
        if (word.find_first_not_of('.') == std::string_view::npos) {
            return true;  // "..." standing for a move left out before the first one
        }
        // Annotation codes such as "$1" are dropped without a trace in the record.
        if (word.front() == '$') {
            return true;
        }
        // Tested before the move syntax because a result such as "2-0" has the shape of a move.
        // Setting the result is what makes ReadOne finish the game.
        if (IsPdnResult(word)) {
            game.result = std::string(word);
            return true;
        }
        if (ParseMoveText(word)) {
            game.moves.push_back({std::string(word), line_});
            return true;
        }
        return Fail(game, "cannot read " + Quoted(word) + " " + AfterMove(game));
    }

    // Starts on the opening bracket, which raises the depth to 1. "(a (b) c)" goes through 1, 2, 1
    // and 0, and the bracket that brings it to 0 ends the variation.
    bool SkipVariation(PdnGame& game) {
        const std::int32_t opened = line_;
        std::int64_t depth = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            // Comments are skipped as a whole, so a bracket inside one does not change the depth.
            if (c == '{') {
                SkipUntil('}');
                continue;
            }
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
                if (depth == 0) {
                    Advance();
                    return true;
                }
            }
            Advance();
        }
        return Fail(game,
                    "the variation opened on line " + std::to_string(opened) + " is not closed");
    }

    // Only a view, so the caller's text must outlive the reader. Tags, moves and results are
    // copied into the games and do not depend on it.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::int32_t line_ = 1;
    std::vector<PdnGame> games_;
};

}  // namespace

bool IsPdnResult(std::string_view text) {
    for (const std::string_view result : kResults) {
        if (text == result) {
            return true;
        }
    }
    return false;
}

// The first of several tags with the same name wins. The pointer leads into this record and must
// not be used after its tags change.
const std::string* PdnGame::Tag(std::string_view name) const {
    for (const PdnGame::TagPair& tag : tags) {
        if (tag.name == name) {
            return &tag.value;
        }
    }
    return nullptr;
}

// An existing tag keeps its place, and a new one goes last. That order matters because the writer
// puts tags out as they are stored.
void PdnGame::SetTag(std::string_view name, std::string value) {
    for (PdnGame::TagPair& tag : tags) {
        if (tag.name == name) {
            tag.value = std::move(value);
            return;
        }
    }
    tags.push_back({std::string(name), std::move(value)});
}

std::vector<PdnGame> ReadPdn(std::string_view text) {
    return Reader(text).ReadAll();
}

}  // namespace draughts
