#include <algorithm>
#include <cctype>
#include <optional>

#include "rules/Pdn.h"
#include "rules/PdnMoveText.h"
#include "rules/PdnText.h"

namespace draughts {
namespace {

constexpr std::string_view kResults[] = {
    "2-0", "0-2", "1-1", "0-0", "1-0", "0-1", "1/2-1/2", "\xC2\xBD-\xC2\xBD", "*"};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A delimiter ends a word even without white space, so "11-15{good}" gives the word "11-15" and
// leaves the brace for the next token.
bool EndsWord(char c) {
    return IsSpace(c) || c == '[' || c == ']' || c == '{' || c == '}' || c == '(' || c == ')' ||
           c == ';';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == '-' || c == 'x' || c == 'X' || c == ':';
}

// The file letter of an algebraic square, a to j.
bool IsSquareLetter(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'j';
}

std::string Quoted(std::string_view word) {
    return "\"" + PdnExcerpt(word, 20) + "\"";
}

// Without spaces: "1 - 1" is "1-1".
std::string Compact(std::string_view text) {
    std::string compact;
    for (const char c : text) {
        if (!IsSpace(c)) {
            compact += c;
        }
    }
    return compact;
}

// "4-6", a match score.
bool IsScore(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == text.size() || dash > 2 ||
        text.size() - dash - 1 > 2) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != dash && !IsDigit(text[i])) {
            return false;
        }
    }
    return true;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Call it once, since the list is moved out. Each pass starts on a character that is not white
    // space and ReadOne consumes at least that one, so the loop ends.
    std::vector<PdnGame> ReadAll() {
        while (SkipSpace()) {
            ReadOne();
        }
        return std::move(games_);
    }

private:
    // Where the move text of the game being read stands: the number of the last move number
    // seen, and whether the next move is the second of its pair.
    struct Pairs {
        std::int64_t lastNumber = -1;
        bool second = false;
        // The last token was a move number with one dot: a "..." after it belongs to it.
        bool afterNumber = false;
        // The Result tag without spaces, once a move looks like a score ("4-6").
        std::optional<std::string> resultTag;
    };

    // Skips white space and % escape lines; false at the end of the text.
    bool SkipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '%' && AtLineStart()) {
                SkipRestOfLine();
            } else if (IsSpace(c)) {
                Advance();
            } else {
                return true;
            }
        }
        return false;
    }

    void SkipRestOfLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            ++pos_;
        }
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

    // Whether the line starting at `i` starts (after blanks) with a tag pair: [Name "
    bool TagLineAt(std::size_t i) const {
        while (i < text_.size() && IsBlank(text_[i])) {
            ++i;
        }
        if (i >= text_.size() || text_[i] != '[') {
            return false;
        }
        ++i;
        while (i < text_.size() && IsBlank(text_[i])) {
            ++i;
        }
        if (i >= text_.size() || !std::isalpha(static_cast<unsigned char>(text_[i]))) {
            return false;
        }
        while (i < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[i])) || text_[i] == '_')) {
            ++i;
        }
        while (i < text_.size() && IsBlank(text_[i])) {
            ++i;
        }
        return i < text_.size() && text_[i] == '"';
    }

    // One game: its tags, then its moves up to the result, the next game's tags or the end.
    void ReadOne() {
        PdnGame game;
        game.line = line_;
        bool inMoves = false;
        Pairs pairs;
        while (SkipSpace()) {
            const char c = text_[pos_];
            if (c == '[') {
                if (inMoves) {
                    break;  // the next game's tags: this one had no result
                }
                if (!ReadTag(game)) {
                    SkipToNextGame();
                    break;
                }
                continue;
            }
            // A comment before the tags (a file's heading) does not begin the moves.
            inMoves = inMoves || (c != '{' && c != ';');
            if (!ReadMoveToken(game, pairs)) {
                SkipToNextGame();
                break;
            }
            if (!game.result.empty()) {
                break;
            }
        }
        games_.push_back(std::move(game));
    }

    // After an error: everything up to the next result or tag section belongs to the damaged
    // game.
    void SkipToNextGame() {
        while (SkipSpace()) {
            const char c = text_[pos_];
            if (c == '[' && AtLineStartIgnoringSpace()) {
                return;
            }
            if (c == '{') {
                SkipComment();
                continue;
            }
            const std::string_view word = Word();
            if (IsPdnResult(word)) {
                return;
            }
            if (word.empty()) {
                Advance();
            }
        }
    }

    bool AtLineStartIgnoringSpace() const {
        std::size_t i = pos_;
        while (i > 0 && IsBlank(text_[i - 1])) {
            --i;
        }
        return i == 0 || text_[i - 1] == '\n';
    }

    // Skips a {comment}; false when it is not closed, the cursor then at the start of the line
    // of the next tag pair (or at the end).
    bool SkipComment() {
        Advance();  // {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            Advance();
            if (c == '}') {
                return true;
            }
            if (c == '\n' && TagLineAt(pos_)) {
                return false;
            }
        }
        return false;
    }

    // The word at the cursor (up to white space or a delimiter), consumed.
    std::string_view Word() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !EndsWord(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    // The word at the cursor and, written apart on the same line, the rest of its move or
    // result: "32- 28", "3x14x 5", "1 - 1", "32 -28". Consumed.
    std::string MoveWord() {
        std::string word(Word());
        while (!word.empty()) {
            const bool open = IsSeparator(word.back());
            const bool number =
                word == "1/2" || word.find_first_not_of("0123456789") == std::string::npos;
            std::size_t i = pos_;
            while (i < text_.size() && IsBlank(text_[i])) {
                ++i;
            }
            std::size_t end = i;
            while (end < text_.size() && !EndsWord(text_[end])) {
                ++end;
            }
            const std::string_view next = text_.substr(i, end - i);
            const bool fits = i > pos_ && !next.empty() &&
                              (open ? IsDigit(next.front()) || IsSquareLetter(next.front())
                                    : number && IsSeparator(next.front()) &&
                                          (next.size() == 1 || IsDigit(next[1])));
            if (!fits) {
                return word;
            }
            word += next;
            pos_ = end;
        }
        return word;
    }

    // Always returns false, so that a reading method can record the error and give up in one
    // statement. The line is where the cursor stands now, which can be far below where the
    // construct was opened.
    bool Fail(PdnGame& game, std::string message) {
        game.readError = "line " + std::to_string(line_) + ": " + std::move(message);
        return false;
    }

    bool FailAt(PdnGame& game, std::int32_t line, std::string message) {
        game.readError = "line " + std::to_string(line) + ": " + std::move(message);
        return false;
    }

    // Past a closing quote at `i`, blanks and ']'.
    bool ClosesTag(std::size_t i) const {
        ++i;
        while (i < text_.size() && IsBlank(text_[i])) {
            ++i;
        }
        return i < text_.size() && text_[i] == ']';
    }

    // The last quote on the line from `i` that closes a tag, or npos.
    std::size_t LastClosingQuote(std::size_t i) const {
        std::size_t last = std::string_view::npos;
        for (; i < text_.size() && text_[i] != '\n'; ++i) {
            if (text_[i] == '"' && ClosesTag(i)) {
                last = i;
            }
        }
        return last;
    }

    // Where a value broken at the line end at `i` closes: the start of the later line that holds
    // a closing quote, before a blank line or a line of another tag pair; npos when none does.
    std::size_t ValueGoesOnTo(std::size_t i) const {
        while (i < text_.size()) {
            if (text_[i] == '\r') {
                ++i;
            }
            if (i >= text_.size() || text_[i] != '\n') {
                return std::string_view::npos;
            }
            ++i;
            std::size_t first = i;
            while (first < text_.size() && IsBlank(text_[first])) {
                ++first;
            }
            if (first >= text_.size() || text_[first] == '\n' || text_[first] == '\r' ||
                TagLineAt(i)) {
                return std::string_view::npos;
            }
            if (LastClosingQuote(i) != std::string_view::npos) {
                return i;
            }
            while (i < text_.size() && text_[i] != '\n' && text_[i] != '\r') {
                ++i;
            }
        }
        return std::string_view::npos;
    }

    // [Name "value"]
    bool ReadTag(PdnGame& game) {
        const std::int32_t opened = line_;
        Advance();  // [
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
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
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            ++pos_;
        }
        if (pos_ >= text_.size() || text_[pos_] != '"') {
            return Fail(game, "the tag " + PdnExcerpt(name, 20) + " has no quoted value");
        }
        ++pos_;
        const auto notClosed = [&] {
            return FailAt(game, opened,
                          "the value of the tag " + PdnExcerpt(name, 20) + " is not closed");
        };
        std::string value;
        // Each line is looked at once: where the value's last closing quote on it is, and the
        // line a broken value closes on.
        std::size_t lastClose = LastClosingQuote(pos_);
        std::size_t closingLine = std::string_view::npos;
        while (true) {
            if (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) {
                if (closingLine == std::string_view::npos || pos_ >= closingLine) {
                    closingLine = ValueGoesOnTo(pos_);
                }
                if (closingLine == std::string_view::npos) {
                    return notClosed();
                }
                while (pos_ < text_.size() && IsSpace(text_[pos_])) {
                    Advance();
                }
                value += ' ';
                lastClose = LastClosingQuote(pos_);
                continue;
            }
            if (pos_ >= text_.size()) {
                return notClosed();
            }
            const char c = text_[pos_++];
            // A quote inside the value, as in a nickname, when the closing one comes later.
            if (c == '"' && (lastClose == std::string_view::npos || pos_ - 1 >= lastClose ||
                             ClosesTag(pos_ - 1))) {
                break;
            }
            if (c == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\')) {
                value += text_[pos_++];
            } else {
                value += c;
            }
        }
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            ++pos_;
        }
        if (pos_ >= text_.size() || text_[pos_] != ']') {
            return Fail(game, "the tag " + PdnExcerpt(name, 20) + " is not closed with ]");
        }
        ++pos_;
        game.tags.push_back({name, std::move(value)});
        return true;
    }

    std::string AfterMove(const PdnGame& game) const {
        if (game.moves.empty()) {
            return "before the first move";
        }
        return "after move " + std::to_string(game.moves.size()) + " (" +
               PdnExcerpt(game.moves.back().text, 20) + ")";
    }

    void AddMove(PdnGame& game, Pairs& pairs, std::string text) {
        game.moves.push_back({std::move(text), line_});
        pairs.second = !pairs.second;
    }

    // "12. ...": the next move is the second of its pair. When the pair has not begun, its first
    // move is left out, unless nothing came before it.
    void SecondOfPair(PdnGame& game, Pairs& pairs) {
        if (pairs.second) {
            return;  // "12. 11-15 {...} 12. ... 23-19": the number said again
        }
        if (game.moves.empty() && !game.firstIsSecondOfPair) {
            game.firstIsSecondOfPair = true;
            pairs.second = true;
        } else {
            AddMove(game, pairs, std::string(PdnGame::kPlaceholder));
        }
    }

    // One token of the move text; false when it cannot be read.
    bool ReadMoveToken(PdnGame& game, Pairs& pairs) {
        const char c = text_[pos_];
        const bool afterNumber = pairs.afterNumber;
        pairs.afterNumber = false;
        if (c == '{') {
            const std::int32_t opened = line_;
            if (!SkipComment()) {
                return FailAt(
                    game, opened,
                    "the comment opened on line " + std::to_string(opened) + " is not closed");
            }
            pairs.afterNumber = afterNumber;
            return true;
        }
        if (c == ';') {
            SkipRestOfLine();
            return true;
        }
        if (c == '(') {
            return SkipVariation(game);
        }
        if (c == ')' || c == ']' || c == '}') {
            Advance();
            return Fail(game, std::string("a stray '") + c + "' " + AfterMove(game));
        }
        const std::size_t start = pos_;
        std::string word = MoveWord();
        // A move number, possibly glued to its move: "12." "12..." "12.11-15".
        std::size_t digits = 0;
        while (digits < word.size() && IsDigit(word[digits])) {
            ++digits;
        }
        if (digits > 0 && digits < word.size() && word[digits] == '.') {
            const std::int64_t number = digits > 9 ? -2 : std::stoll(word.substr(0, digits));
            std::size_t dots = 0;
            while (digits + dots < word.size() && word[digits + dots] == '.') {
                ++dots;
            }
            if (dots > 1 && game.moves.empty() && !game.firstIsSecondOfPair) {
                // Glued, it is taken as a number only: files write "4..." for "4." too.
                game.firstIsSecondOfPair = true;
                pairs.second = true;
                pairs.lastNumber = number;
            } else if (dots > 1) {
                pairs.lastNumber = number;
                pairs.second = true;
            } else if (number != pairs.lastNumber) {
                pairs.lastNumber = number;
                pairs.second = false;
            }
            word.erase(0, digits + dots);
            if (word.empty()) {
                pairs.afterNumber = dots == 1;
                return true;
            }
            pos_ = start + digits + dots;
            word = MoveWord();
        }
        if (word.find_first_not_of('.') == std::string::npos || word == "\xE2\x80\xA6") {
            if (afterNumber) {
                SecondOfPair(game, pairs);
            } else if (game.moves.empty() && !game.firstIsSecondOfPair) {
                game.firstIsSecondOfPair = true;
                pairs.second = true;
            } else {
                AddMove(game, pairs, std::string(PdnGame::kPlaceholder));
            }
            return true;
        }
        if (word.front() == '$' || word.find_first_not_of("!?") == std::string::npos) {
            return true;
        }
        if (IsPdnResult(word)) {
            game.result = Compact(word);
            return true;
        }
        // A result glued to the next game's first move number: "0-21." is "0-2" and "1.".
        for (const std::string_view result : kResults) {
            const std::string_view rest =
                std::string_view(word).substr(std::min(word.size(), result.size()));
            const std::size_t digits = rest.find_first_not_of("0123456789");
            if (result != "*" && text_.substr(start).starts_with(result) && !rest.empty() &&
                rest.front() != '0' && digits != std::string_view::npos && digits > 0 &&
                rest[digits] == '.') {
                game.result = std::string(result);
                pos_ = start + result.size();
                return true;
            }
        }
        if (IsScore(word)) {
            if (!pairs.resultTag) {
                const std::string* tag = game.Tag("Result");
                pairs.resultTag = tag ? Compact(*tag) : std::string();
            }
            if (*pairs.resultTag == word) {
                game.result = word;
                return true;
            }
        }
        if (ReadPdnMoveText(word)) {
            AddMove(game, pairs, word);
            return true;
        }
        return Fail(game, "cannot read " + Quoted(word) + " " + AfterMove(game));
    }

    bool SkipVariation(PdnGame& game) {
        const std::int32_t opened = line_;
        std::int64_t depth = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '{') {
                if (!SkipComment()) {
                    break;
                }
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
            if (c == '\n' && TagLineAt(pos_)) {
                break;
            }
        }
        return FailAt(game, opened,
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
    const std::string compact = Compact(text);
    for (const std::string_view result : kResults) {
        if (compact == result) {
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
    const PdnText decoded = DecodePdnText(text);
    return Reader(decoded.text).ReadAll();
}

}  // namespace draughts
