/*
 * Runs a line-by-line command: it settles the arguments first, then writes one JSON line for each
 * input line that is not blank.
 */
#include "cli/LineCommand.h"

#include <exception>
#include <istream>
#include <ostream>

namespace draughts::cli {

int RunLineCommand(const LineCommand& command, std::span<char* const> args, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    // The first argument decides, as both branches return: "--help x" prints the help, "x --help"
    // is refused.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << command.help;
            return 0;
        }
        err << "draughts-cli " << command.name << ": unknown argument '" << arg
            << "' (see --help)\n";
        return 2;
    }
    bool anyError = false;
    std::string line;
    while (std::getline(in, line)) {
        // Counting "\r" as blank also skips the empty lines of files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        nlohmann::ordered_json answer;
        try {
            answer = command.answer(line);
        } catch (const std::exception& e) {
            // Whatever one line holds, it gets its answer and the next line is read.
            answer = nlohmann::ordered_json::object();
            answer["error"] = std::string("cannot answer this line: ") + e.what();
        }
        anyError = anyError || answer.contains("error");
        // Invalid UTF-8 echoed from the input is replaced here; a strict dump would throw, and
        // this call is outside the try block.
        out << answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << '\n';
        if (command.flushEachAnswer) {
            out << std::flush;
        }
    }
    out.flush();
    return anyError ? 1 : 0;
}

}  // namespace draughts::cli
