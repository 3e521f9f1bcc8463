#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The words of a command line as the game and the companion both read them.

// An option written "--name=value" or "--name value"; `value` is missing when the line ends
// before it.
struct NamedOption {
    std::string name;
    std::optional<std::string> value;
};

// Reads the option at args[i] (a word that starts with "--"), moving i onto its value when that is
// the next word.
NamedOption ReadNamedOption(std::span<const char* const> args, std::size_t& i);

// The word after args[i], moving i onto it; nothing when args[i] is the last word.
std::optional<std::string_view> NextWord(std::span<const char* const> args, std::size_t& i);

}  // namespace engine
