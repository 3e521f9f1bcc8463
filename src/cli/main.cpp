/*
 * Starts the command line tool: it takes leading --home options, finds the named command in
 * AllCommands and returns that command's status. The home folder is set before the command runs.
 * Misuse that is noticed here gives status 2.
 */
#include <algorithm>
#include <iostream>
#include <span>
#include <string_view>

#include "cli/Command.h"
#include "engine/services/Paths.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "draughts-cli: the headless companion of the draughts game\n\n"
           "usage: draughts-cli [--home DIR] COMMAND [ARGS...]\n"
           "       draughts-cli COMMAND --help\n\n"
           "  --home DIR  keep settings and saved games under DIR (as DRAUGHTS_HOME does)\n\n"
           "commands:\n";
    for (const auto& command : draughts::cli::AllCommands()) {
        out << "  " << command.name;
        // Pads names to ten columns so that the summaries line up: a name of 4 letters gets 6
        // blanks, one of 10 or more gets none.
        for (std::size_t pad = command.name.size(); pad < 10; ++pad) {
            out << ' ';
        }
        out << command.summary << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::span<char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
    // Only options before the command are taken here; a later --home is left to the command. When
    // it is repeated, each folder is passed on in turn.
    while (!args.empty() && std::string_view(args.front()) == "--home") {
        if (args.size() < 2) {
            std::cerr << "draughts-cli: --home needs a folder\n";
            return 2;
        }
        engine::SetHomeOverride(args[1]);
        args = args.subspan(2);
    }
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string_view name = args.front();
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    for (const auto& command : draughts::cli::AllCommands()) {
        // An entry without a function to run is passed over, so its name ends in the unknown
        // command message although the usage lists it.
        if (command.name != name || command.run == nullptr) {
            continue;
        }
        const std::span<char* const> words = args.subspan(1);
        // --help anywhere after the command (after a subcommand too) asks for the command's help:
        // the command gets it alone, so that no other word is read as an option or a file first.
        if (std::ranges::any_of(
                words, [](std::string_view word) { return word == "--help" || word == "-h"; })) {
            // Commands take pointers to writable characters, which a string literal does not give,
            // hence the array.
            static char help[] = "--help";
            char* const helpOnly[] = {help};
            return command.run(std::span<char* const>(helpOnly), std::cin, std::cout, std::cerr);
        }
        return command.run(words, std::cin, std::cout, std::cerr);
    }
    std::cerr << "draughts-cli: unknown command '" << name << "' (see draughts-cli --help)\n";
    return 2;
}
