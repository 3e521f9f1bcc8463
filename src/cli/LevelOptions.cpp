/*
 * Reads and names the option values that the computer-player commands share. Levels go through one
 * table in both directions, and a failed rule option comes back as a pair of texts that the caller
 * builds its own message from.
 */
#include "cli/LevelOptions.h"

#include <array>
#include <cctype>
#include <charconv>

#include "cli/RuleOptions.h"

namespace draughts::cli {
namespace {

// The position in the array is the level number, for LevelName and ParseLevel alike, so reordering
// the names changes what each number means.
constexpr std::array<std::string_view, 5> kLevelNames = {"EASY", "MEDIUM", "HARD", "EXPERT",
                                                         "MASTER"};

}  // namespace

std::string_view LevelName(int level) {
    return level >= 0 && level < static_cast<int>(kLevelNames.size())
               ? kLevelNames[static_cast<std::size_t>(level)]
               : "?";
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // tolower is undefined for negative values, which a signed char gives for bytes above 127;
        // hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" is caught by the pointer
    // test, while empty text and overflow are caught by the error code. "-5" is accepted, "+5" is
    // not.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseLevel(std::string_view text) {
    const std::string lower = Lower(text);
    for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
        if (lower == Lower(kLevelNames[i])) {
            return static_cast<int>(i);
        }
    }
    const auto number = ParseInt(text);
    // Both "Hard" and "2" give 2; "5" is a number but no level, so it gives nothing.
    if (number && *number >= 0 && *number < static_cast<int>(kLevelNames.size())) {
        return number;
    }
    return std::nullopt;
}

std::optional<OptionProblem> ApplyRuleOptionOrSayWhy(const std::string& name,
                                                     const std::string& value, std::string_view arg,
                                                     RuleSet& rules) {
    const auto applied = ApplyRuleOption(name, value, rules);
    switch (applied.status) {
        case RuleOptionResult::Status::Applied:
            return std::nullopt;
        case RuleOptionResult::Status::BadRules:
            // The text stops short because the caller puts the quoted value after it.
            return OptionProblem{"--rules: " + applied.error + ", in", value};
        case RuleOptionResult::Status::NotTrueOrFalse:
            return OptionProblem{"--" + name + " is true or false, not", value};
        case RuleOptionResult::Status::UnknownFlag:
            break;
    }
    return OptionProblem{"unknown option", std::string(arg)};
}

}  // namespace draughts::cli
