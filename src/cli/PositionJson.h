#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/CheckersLogic.h"
#include "rules/RuleSet.h"

namespace draughts::cli {

// A position as the commands read and write it, one JSON object:
//   {"size":8,
//    "rules":{"captureBackward":true,"flyingKing":true,"flyingKingStopAfterCapture":false,
//             "kingCapturePriority":true,"captureMandatory":true,"captureMandatoryMaxMen":false},
//    "turn":"RED",
//    "red":[[x,y],...],"redKings":[...],"black":[...],"blackKings":[...]}
// "size" is 6, 8 or 10. Every other key may be left out: a missing rule keeps its default, a
// missing turn is RED, a missing piece list is empty.
struct PositionInput {
    CheckersLogic logic;
    Role turn;
};

// Either a value or the text of what is wrong with the input.
template <typename T>
struct ReadResult {
    std::optional<T> value;
    std::string error;

    static ReadResult Ok(T v) { return {std::move(v), {}}; }
    static ReadResult Fail(std::string e) { return {std::nullopt, std::move(e)}; }
};

// A short excerpt of `value` for an error text: its JSON text cut after about `limit` bytes (at a
// character boundary, "..." marking the cut), made without recursion and without building more
// than the excerpt, so that a value nested or sized without bound costs no more than a short one.
std::string Excerpt(const nlohmann::json& value, std::size_t limit = 40);
// The same for a text such as a key, quoted as JSON.
std::string QuotedExcerpt(std::string_view text, std::size_t limit = 40);

// The names of the six flags, in RuleSet order.
const std::vector<std::string_view>& RuleNames();

// Reads a rules object onto `base` (keys left out keep base's value). Unknown keys and values that
// are not true or false are errors.
ReadResult<RuleSet> ReadRules(const nlohmann::json& rules, RuleSet base = RuleSet{});
ReadResult<RuleSet> ParseRules(std::string_view text, RuleSet base = RuleSet{});

// Reads a position object. The pieces are set on an empty board of that size with the counters
// matching. Pieces off the board, on an unplayable cell or two on one cell are errors, and so is
// an unknown key unless it is one of `extraKeys` (left for the caller to read).
ReadResult<PositionInput> ReadPosition(const nlohmann::json& object,
                                       std::initializer_list<std::string_view> extraKeys = {});
// The same from one line of text; text that is not JSON is an error.
ReadResult<PositionInput> ParsePosition(std::string_view line,
                                        std::initializer_list<std::string_view> extraKeys = {});

// The writers; keys come out in the order shown above.
nlohmann::ordered_json WriteRules(const RuleSet& rules);
nlohmann::ordered_json WritePosition(const CheckersLogic& logic, Role turn);
// {"moves":[[{"from":[x,y],"to":[x,y],"killed":[x,y] or null},...],...]} or {"moves":null}.
nlohmann::ordered_json WriteMoves(const std::optional<std::vector<MoveSequence>>& moves);

}  // namespace draughts::cli
