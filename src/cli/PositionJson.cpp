/*
 * Turns JSON text into checked positions and rule sets, and turns positions, rules and move lists
 * back into JSON. On the way in, ParsePosition parses the text and ReadPosition checks keys, size,
 * rules and turn before PlacePieces fills an emptied board. The first problem found stops the
 * reading and travels back as an error text in ReadResult. Readers and writers share RuleNames
 * with FlagOf, and the kPieceLists table, so the keys accepted and the keys written stay the same.
 * Input quoted in error texts goes through the excerpt functions, which keep it short.
 */
#include "cli/PositionJson.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace draughts::cli {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Finds a flag by its position in RuleNames, so the pointers below must stand in the same order as
// the names there. The result points into `rules` and is good only as long as that object lives;
// an unknown name gives nullptr.
bool* FlagOf(RuleSet& rules, std::string_view name) {
    bool* const flags[] = {
        &rules.captureBackward,     &rules.flyingKing,       &rules.flyingKingStopAfterCapture,
        &rules.kingCapturePriority, &rules.captureMandatory, &rules.captureMandatoryMaxMen};
    const auto& names = RuleNames();
    // The count of names bounds the index into `flags` too: a name added to RuleNames needs its
    // pointer added above.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return flags[i];
        }
    }
    return nullptr;
}

struct PieceList {
    const char* key;
    Role role;
};

// ReadPosition takes its known piece keys from this table and places the lists in this order;
// WritePosition writes them in the same order.
constexpr std::array<PieceList, 4> kPieceLists = {{{"red", Role::RED},
                                                   {"redKings", Role::KING_RED},
                                                   {"black", Role::BLACK},
                                                   {"blackKings", Role::KING_BLACK}}};

// Places the pieces of one list; the error text, or empty when all went well.
std::string PlacePieces(const json& list, const PieceList& kind, CheckersLogic& logic) {
    if (!list.is_array()) {
        return std::string("\"") + kind.key + "\" must be a list of [x,y] cells";
    }
    // Kept in 64 bits so that the coordinates are compared with it before they are narrowed.
    const std::int64_t size = logic.boardSize;
    for (const json& cell : list) {
        // The array and length tests come first because the indexing after them relies on both. A
        // number written as 3.0 is a float in JSON terms and is refused.
        if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() ||
            !cell[1].is_number_integer()) {
            return std::string("\"") + kind.key + "\" holds " + Excerpt(cell) +
                   ", which is not an [x,y] pair of integers";
        }
        // Unsigned values beyond the signed range are off the board like any other large value.
        const auto coordinate = [](const json& v) {
            return v.is_number_unsigned() && v.get<std::uint64_t>() > INT64_MAX
                       ? INT64_MAX
                       : v.get<std::int64_t>();
        };
        const std::int64_t x = coordinate(cell[0]);
        const std::int64_t y = coordinate(cell[1]);
        // Must come before the narrowing and the board access below, which rely on coordinates
        // from 0 to size - 1, that is 0 to 7 on a board of 8.
        if (x < 0 || y < 0 || x >= size || y >= size) {
            return "piece " + Excerpt(cell) + " is off the " + std::to_string(size) + "x" +
                   std::to_string(size) + " board";
        }
        // [1,3] adds up to 4 and is playable; [1,2] adds up to 3 and is refused.
        if ((x + y) % 2 != 0) {
            return "piece " + Excerpt(cell) + " is on an unplayable cell, where x + y is odd";
        }
        const auto cx = static_cast<std::int32_t>(x);
        const auto cy = static_cast<std::int32_t>(y);
        // All lists go onto the same board, so this finds a cell repeated within one list as well
        // as a cell claimed by two lists.
        if (logic.PieceAt(cx, cy) != Role::NONE) {
            return "two pieces on " + Excerpt(cell);
        }
        logic.SetPieceAt(cx, cy, kind.role);
        // Men and kings of a side share one counter, which ReadPosition sets to zero before the
        // first list.
        ++(SideOf(kind.role) == Role::RED ? logic.redCount : logic.blackCount);
    }
    return {};
}

// The length of the longest prefix of `text` of at most `limit` bytes that ends on a character
// boundary of UTF-8.
std::size_t CutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t cut = limit;
    // Bytes of the form 10xxxxxx continue a character, so a cut in front of one would split it.
    // For the bytes 61 C3 A9 and a limit of 2, text[2] is A9, so the cut moves back to 1 and the
    // whole two-byte character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

void AppendQuoted(std::string_view text, std::size_t limit, std::string& out) {
    const std::size_t cut = CutAt(text, limit);
    // The text is shortened before it is quoted, so a huge key costs no more than a short one. The
    // replace handler matters: by default dump throws on bytes that are not valid UTF-8.
    out +=
        json(std::string(text.substr(0, cut))).dump(-1, ' ', false, json::error_handler_t::replace);
    // The dots stand after the closing quote, which tells a cut text from one that really ends in
    // dots.
    if (cut < text.size()) {
        out += "...";
    }
}

ordered_json CellJson(const Position& p) {
    return ordered_json::array({p.x, p.y});
}

}  // namespace

std::string QuotedExcerpt(std::string_view text, std::size_t limit) {
    std::string out;
    AppendQuoted(text, limit, out);
    // Escapes can make the quoted text several times longer than the text it quotes.
    if (out.size() > limit + 5) {
        // The five spare bytes are two quotes and three dots, so with a limit of 40 a plain cut
        // text of up to 45 bytes passes untouched. Forty control characters written as six-byte
        // escapes would make 240 bytes and are cut again here, losing the closing quote.
        out.resize(CutAt(out, limit));
        out += "...";
    }
    return out;
}

std::string Excerpt(const json& value, std::size_t limit) {
    // An explicit stack of the containers open so far; it never grows past the excerpt's length,
    // since each one opened writes a bracket.
    struct Open {
        // Points into the value being excerpted, which is never copied and outlives the stack.
        const json* container;
        json::const_iterator next;
        bool first;
    };
    std::vector<Open> open;
    std::string out;
    // Writes a scalar in full, or writes a container's opening bracket and leaves its contents to
    // the loop below. [1,2] thus goes out as "[", "1", ",2" and "]", one step of the loop for each
    // part after the first.
    const auto start = [&](const json& v) {
        if (v.is_structured()) {
            out += v.is_array() ? '[' : '{';
            open.push_back({&v, v.cbegin(), true});
        } else if (v.is_string()) {
            // A string is cut on its own here, since the loop checks the length only between
            // items.
            AppendQuoted(v.get_ref<const std::string&>(), limit, out);
        } else {
            out += v.dump();
        }
    };
    start(value);
    // The length may pass the limit by the last item written; the cut after the loop takes that
    // back.
    while (!open.empty() && out.size() <= limit) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            out += top.container->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (!top.first) {
            out += ',';
        }
        top.first = false;
        // `item` is its own copy of the iterator, and `top` has moved on already, so both are
        // settled before a nested container can make the vector reallocate.
        const auto item = top.next++;
        if (top.container->is_object()) {
            AppendQuoted(item.key(), limit, out);
            out += ':';
        }
        start(*item);  // may open a container: `top` is not used after this
    }
    if (!open.empty() || out.size() > limit) {
        // Text of exactly `limit` bytes is left whole; anything longer ends up at no more than
        // `limit` bytes plus the dots.
        out.resize(CutAt(out, limit));
        out += "...";
    }
    return out;
}

const std::vector<std::string_view>& RuleNames() {
    static const std::vector<std::string_view> names = {
        "captureBackward",     "flyingKing",       "flyingKingStopAfterCapture",
        "kingCapturePriority", "captureMandatory", "captureMandatoryMaxMen"};
    return names;
}

// `base` is a copy, so flags set before an error is met never reach the caller.
ReadResult<RuleSet> ReadRules(const json& rules, RuleSet base) {
    if (!rules.is_object()) {
        return ReadResult<RuleSet>::Fail("\"rules\" must be an object of true/false flags");
    }
    for (const auto& [key, value] : rules.items()) {
        bool* flag = FlagOf(base, key);
        if (flag == nullptr) {
            return ReadResult<RuleSet>::Fail("unknown rule " + QuotedExcerpt(key));
        }
        if (!value.is_boolean()) {
            return ReadResult<RuleSet>::Fail("rule " + QuotedExcerpt(key) +
                                             " must be true or false");
        }
        *flag = value.get<bool>();
    }
    return ReadResult<RuleSet>::Ok(base);
}

ReadResult<RuleSet> ParseRules(std::string_view text, RuleSet base) {
    // The false turns exceptions off: malformed text comes back as a discarded value, which must
    // be tested before any other use.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return ReadResult<RuleSet>::Fail("the rules are not valid JSON");
    }
    return ReadRules(parsed, base);
}

ReadResult<PositionInput> ReadPosition(const json& object,
                                       std::initializer_list<std::string_view> extraKeys) {
    using Result = ReadResult<PositionInput>;
    if (!object.is_object()) {
        return Result::Fail("a position must be a JSON object");
    }
    // Unknown keys are refused before anything is read, because a misspelled optional key would
    // otherwise pass as a missing one and silently take its default.
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const bool known = key == "size" || key == "rules" || key == "turn" ||
                           std::any_of(kPieceLists.begin(), kPieceLists.end(),
                                       [&key](const PieceList& l) { return key == l.key; }) ||
                           std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end();
        if (!known) {
            return Result::Fail("unknown key " + QuotedExcerpt(key));
        }
    }

    const auto size = object.find("size");
    if (size == object.end()) {
        return Result::Fail("\"size\" is missing");
    }
    // The type test is needed beside the comparisons, since the JSON library counts 8.0 as equal
    // to 8.
    if (!size->is_number_integer() || (*size != 6 && *size != 8 && *size != 10)) {
        return Result::Fail("\"size\" must be 6, 8 or 10, not " + Excerpt(*size));
    }

    RuleSet rules;
    if (const auto found = object.find("rules"); found != object.end()) {
        auto read = ReadRules(*found);
        if (!read.value) {
            return Result::Fail(read.error);
        }
        rules = *read.value;
    }

    Role turn = Role::RED;
    if (const auto found = object.find("turn"); found != object.end()) {
        // A JSON value equals this text only if it is a string with the same letters, so null,
        // numbers and "red" all end in the error below.
        if (*found == "RED") {
            turn = Role::RED;
        } else if (*found == "BLACK") {
            turn = Role::BLACK;
        } else {
            return Result::Fail("\"turn\" must be \"RED\" or \"BLACK\", not " + Excerpt(*found));
        }
    }

    CheckersLogic logic(size->get<std::int32_t>(), rules);
    // PlacePieces takes any occupied cell for a duplicate, so every cell has to be empty before
    // the first list is placed.
    for (std::int32_t x = 0; x < logic.boardSize; ++x) {
        for (std::int32_t y = 0; y < logic.boardSize; ++y) {
            logic.SetPieceAt(x, y, Role::NONE);
        }
    }
    logic.redCount = 0;
    logic.blackCount = 0;
    for (const PieceList& kind : kPieceLists) {
        if (const auto found = object.find(kind.key); found != object.end()) {
            if (std::string error = PlacePieces(*found, kind, logic); !error.empty()) {
                return Result::Fail(error);
            }
        }
    }
    return Result::Ok(PositionInput{std::move(logic), turn});
}

ReadResult<PositionInput> ParsePosition(std::string_view line,
                                        std::initializer_list<std::string_view> extraKeys) {
    const json parsed = json::parse(line, nullptr, false);
    if (parsed.is_discarded()) {
        return ReadResult<PositionInput>::Fail("the line is not valid JSON");
    }
    return ReadPosition(parsed, extraKeys);
}

// FlagOf needs a rule set it may point into for writing, hence the copy. The names come from
// RuleNames itself, so the pointer is never null here.
ordered_json WriteRules(const RuleSet& rules) {
    RuleSet copy = rules;
    ordered_json out = ordered_json::object();
    for (std::string_view name : RuleNames()) {
        out[std::string(name)] = *FlagOf(copy, name);
    }
    return out;
}

ordered_json WritePosition(const CheckersLogic& logic, Role turn) {
    ordered_json out = ordered_json::object();
    out["size"] = logic.boardSize;
    out["rules"] = WriteRules(logic.rules);
    // Any role other than BLACK is written as RED.
    out["turn"] = turn == Role::BLACK ? "BLACK" : "RED";
    for (const PieceList& kind : kPieceLists) {
        ordered_json cells = ordered_json::array();
        // Cells are listed row by row, with x rising within each y, so equal boards give equal
        // text. A list without pieces is still written, as [].
        for (std::int32_t y = 0; y < logic.boardSize; ++y) {
            for (std::int32_t x = 0; x < logic.boardSize; ++x) {
                if (logic.PieceAt(x, y) == kind.role) {
                    cells.push_back(ordered_json::array({x, y}));
                }
            }
        }
        out[kind.key] = std::move(cells);
    }
    return out;
}

ordered_json WriteMoves(const std::optional<std::vector<MoveSequence>>& moves) {
    ordered_json out = ordered_json::object();
    // No value becomes null, which a reader can tell from the [] that an empty vector gives.
    if (!moves) {
        out["moves"] = nullptr;
        return out;
    }
    ordered_json list = ordered_json::array();
    for (const MoveSequence& sequence : *moves) {
        ordered_json steps = ordered_json::array();
        for (const CheckersMove& step : sequence) {
            ordered_json s = ordered_json::object();
            s["from"] = CellJson(step.from);
            s["to"] = CellJson(step.to);
            // The null is wrapped so that both arms have the same type; a step that is no jump has
            // no captured cell to report.
            s["killed"] = step.IsJump() ? CellJson(step.killedPieces) : ordered_json(nullptr);
            steps.push_back(std::move(s));
        }
        list.push_back(std::move(steps));
    }
    out["moves"] = std::move(list);
    return out;
}

}  // namespace draughts::cli
