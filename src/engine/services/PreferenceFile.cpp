/*
 * Turns preference text into a map of values and back. While parsing, the JSON library's events go
 * to a reader that remembers the latest key and stores the next value under it. The first event it
 * refuses returns false, which ends the parse with the reason left in the reader. The map is
 * handed out only once the whole text was accepted, so a caller gets no partial result.
 */
#include "engine/services/PreferenceFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads the flat object straight from the parser's events, so that no document is built and any
// nesting is refused at its first bracket.
class FlatObjectReader final : public nlohmann::json_sax<Json> {
public:
    PreferenceValues values;
    std::string error;

    bool null() override { return Refuse("null"); }
    bool boolean(bool) override { return Refuse("true or false"); }
    bool number_float(number_float_t, const string_t&) override {
        return Refuse("a number that is not a 32-bit integer");
    }
    bool binary(binary_t&) override { return Refuse("binary data"); }
    bool start_array(std::size_t) override { return Refuse("a list"); }
    bool end_array() override { return false; }

    bool number_integer(number_integer_t value) override { return Integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Compared before the cast, because a value above the signed 64-bit range could turn
        // negative and pass the check in Integer: 18446744073709551615 would become -1.
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return Refuse("a number that is not a 32-bit integer");
        }
        return Integer(static_cast<number_integer_t>(value));
    }
    bool string(string_t& value) override {
        if (!inObject_) {
            return Refuse("a text");
        }
        // Overwrites an earlier entry, so the later of two equal keys wins. The key may be moved
        // from here; the next key event refills it.
        values.insert_or_assign(std::move(key_), PreferenceValue(std::move(value)));
        return true;
    }

    bool start_object(std::size_t) override {
        if (inObject_ || finished_) {
            return Refuse("a nested object");
        }
        inObject_ = true;
        return true;
    }
    bool key(string_t& key) override {
        key_ = std::move(key);
        return true;
    }
    bool end_object() override {
        inObject_ = false;
        finished_ = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        if (error.empty()) {
            error = "not valid JSON (at byte " + std::to_string(position) + ")";
        }
        return false;
    }

private:
    bool Integer(number_integer_t value) {
        if (!inObject_) {
            return Refuse("a number");
        }
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return Refuse("a number that is not a 32-bit integer");
        }
        values.insert_or_assign(std::move(key_), PreferenceValue(static_cast<std::int32_t>(value)));
        return true;
    }

    // Returns false so that a handler can pass it straight on and stop the parser. A null under
    // "Mute" gives: the value of "Mute" is null. A bare list gives: the file holds a list instead
    // of an object.
    bool Refuse(const char* what) {
        error = inObject_ ? "the value of \"" + key_ + "\" is " + what
                          : std::string("the file holds ") + what + " instead of an object";
        return false;
    }

    bool inObject_ = false;
    bool finished_ = false;
    std::string key_;
};

}  // namespace

std::optional<PreferenceValues> ParsePreferences(std::string_view text, std::string* error) {
    FlatObjectReader reader;
    bool ok = false;
    try {
        // Strict mode also refuses text after the closing bracket, as in "{} x".
        ok = Json::sax_parse(text, &reader, Json::input_format_t::json, /*strict=*/true);
    } catch (const Json::exception& e) {
        reader.error = e.what();
        ok = false;
    }
    if (!ok) {
        if (error != nullptr) {
            *error = reader.error.empty() ? "not valid JSON" : reader.error;
        }
        return std::nullopt;
    }
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return.
    return std::move(reader.values);
}

std::string SerializePreferences(const PreferenceValues& values) {
    // Starts as an object, not as the default null, so that an empty map is written as {} and can
    // be parsed again.
    Json object = Json::object();
    for (const auto& [key, value] : values) {
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            object[key] = *integer;
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    // With the default handler, dump throws on text that is not valid UTF-8.
    return object.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
