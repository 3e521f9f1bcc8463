/*
 * Splits command-line words into option names and values, with one index shared by caller and
 * helpers so that a consumed value is not read again.
 */
#include "engine/base/CommandLine.h"

namespace engine {

NamedOption ReadNamedOption(std::span<const char* const> args, std::size_t& i) {
    NamedOption option{std::string(std::string_view(args[i]).substr(2)), std::nullopt};
    // "--size=" gives an empty value, not a missing one.
    if (const auto equals = option.name.find('='); equals != std::string::npos) {
        option.value = option.name.substr(equals + 1);
        option.name.resize(equals);
    } else if (const auto next = NextWord(args, i)) {
        option.value = std::string(*next);
    }
    return option;
}

std::optional<std::string_view> NextWord(std::span<const char* const> args, std::size_t& i) {
    if (i + 1 >= args.size()) {
        return std::nullopt;
    }
    return std::string_view(args[++i]);
}

}  // namespace engine
