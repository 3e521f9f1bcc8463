/*
 * Turns rule options into rule sets: a family option yields a complete set by itself, while a name
 * and value pair is read onto the caller's set, so a later option builds on the earlier ones.
 */
#include "cli/RuleOptions.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "cli/PositionJson.h"

namespace draughts::cli {

std::optional<RuleSet> RuleFamilyOption(std::string_view arg) {
    if (arg == "--american") {
        return kAmericanRules;
    }
    if (arg == "--international") {
        return kInternationalRules;
    }
    return std::nullopt;
}

bool IsRuleOption(std::string_view name) {
    const auto& flags = RuleNames();
    return name == "rules" || std::find(flags.begin(), flags.end(), name) != flags.end();
}

RuleOptionResult ApplyRuleOption(std::string_view name, std::string_view value, RuleSet& rules) {
    using Status = RuleOptionResult::Status;
    ReadResult<RuleSet> read;
    if (name == "rules") {
        read = ParseRules(value, rules);
        if (!read.value) {
            return {Status::BadRules, read.error};
        }
    } else {
        if (value != "true" && value != "false") {
            return {Status::NotTrueOrFalse, {}};
        }
        // A flag takes the form of a one-member rules object, so a name F with the value true
        // becomes F holding the boolean true, not a string. Whether the name exists is left to
        // ReadRules.
        nlohmann::json flag = nlohmann::json::object();
        flag[std::string(name)] = value == "true";
        read = ReadRules(flag, rules);
        if (!read.value) {
            return {Status::UnknownFlag, read.error};
        }
    }
    rules = *read.value;
    return {Status::Applied, {}};
}

}  // namespace draughts::cli
