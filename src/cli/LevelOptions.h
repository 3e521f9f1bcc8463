#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/CommandLine.h"
#include "rules/RuleSet.h"

namespace draughts::cli {

using engine::NamedOption;
using engine::ReadNamedOption;

// What the options of play and match share: levels by name, numbers, and the words of an option.

// EASY, MEDIUM, HARD, EXPERT, MASTER for 0 to 4.
std::string_view LevelName(int level);

// A level by name in any case (easy ... master) or as 0 to 4.
std::optional<int> ParseLevel(std::string_view text);

// A whole decimal number that fills `text`.
std::optional<int> ParseInt(std::string_view text);

std::string Lower(std::string_view text);

// What is wrong with a rule option (IsRuleOption(name)) and the text to quote with it.
struct OptionProblem {
    std::string what;
    std::string given;
};
// Applies --name `value` to `rules`; `arg` is the whole word, quoted when the name is unknown.
std::optional<OptionProblem> ApplyRuleOptionOrSayWhy(const std::string& name,
                                                     const std::string& value, std::string_view arg,
                                                     RuleSet& rules);

}  // namespace draughts::cli
