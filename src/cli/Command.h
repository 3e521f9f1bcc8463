#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace draughts::cli {

// One sub-command of draughts-cli. `args` holds the words after the command's name.
struct Command {
    std::string_view name;
    std::string_view summary;
    int (*run)(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);
};

// Every command, in the order --help lists them.
std::span<const Command> AllCommands();

}  // namespace draughts::cli
