#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/RuleFamilies.h"
#include "rules/RuleSet.h"

namespace draughts::cli {

// The rule options of the commands that start a new game (perft, play, snapshot make), applied
// in the order given, starting from the engine's defaults:
//   --american | --international   the flags a new game of that family gets
//   --rules JSON                    a rules object, read onto the rules set so far
//   --FLAG true|false               one of the six flags
// Each command reads its own --name value pairs and words its own messages.

// The flags of the two rule families, also as cli names.
using draughts::kAmericanRules;
using draughts::kInternationalRules;

// The rules that the whole argument `arg` sets: --american or --international; nothing for any
// other argument.
std::optional<RuleSet> RuleFamilyOption(std::string_view arg);

// Whether --name is "rules" or one of the six flags.
bool IsRuleOption(std::string_view name);

struct RuleOptionResult {
    enum class Status {
        Applied,
        // --rules: the value is not JSON or not a sound rules object; `error` says why.
        BadRules,
        // Any other name: the value is neither true nor false.
        NotTrueOrFalse,
        // A true or false value for a name that is no flag; `error` says so.
        UnknownFlag,
    };
    Status status;
    std::string error;
};

// Applies --name value to `rules`, which change only when the result is Applied. The value is
// checked before the name: any name but "rules" with a value other than true or false is
// NotTrueOrFalse.
RuleOptionResult ApplyRuleOption(std::string_view name, std::string_view value, RuleSet& rules);

}  // namespace draughts::cli
