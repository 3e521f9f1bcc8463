#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value: a 32-bit integer or a text, never both; the two kinds never convert.
using PreferenceValue = std::variant<std::int32_t, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// The preference file is one flat JSON object from key to value, where a value is a JSON string
// (a text) or a JSON integer that fits 32 bits (an integer):
//
//   {
//       "Mute": 0,
//       "kBoardSize": "1"
//   }
//
// Anything else (not JSON, not an object, a nested value, a fraction, true/false/null, an integer
// out of range) makes the whole file damaged: no value is given and `error` says why. A key given
// twice keeps its last value, as JSON readers usually do.
std::optional<PreferenceValues> ParsePreferences(std::string_view text,
                                                 std::string* error = nullptr);

// The file text of `values`, keys in byte order, ending in a newline. Texts that are not valid
// UTF-8 are written with U+FFFD in place of each bad byte sequence, since JSON cannot hold them.
std::string SerializePreferences(const PreferenceValues& values);

}  // namespace engine
