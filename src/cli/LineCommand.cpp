/*
 * Runs the read-answer-write loop for commands that take one JSON question per line. ReadLine
 * limits how much of a line is held in memory, Answer turns exceptions into error objects, and
 * RunLineCommand writes the results and remembers whether one of them was an error.
 */
#include "cli/LineCommand.h"

#include <exception>
#include <istream>
#include <ostream>

namespace draughts::cli {

namespace {

enum class LineRead { Line, TooLong, End };

// The next line, without its end, when it has at most kMaxLineBytes bytes; a longer one is passed
// over to its end without being kept.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    // The bytes are taken straight from the stream's buffer, which does not touch the stream's
    // state, so the end-of-file bit is set by hand below.
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    while (true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline is still returned; End comes only when no byte was
            // read.
            if (!any) {
                return LineRead::End;
            }
            break;
        }
        any = true;
        if (c == '\n') {
            break;
        }
        // Tested before the byte is added, so a line of exactly kMaxLineBytes is kept and one more
        // byte makes it too long. Clearing brings the size back to 0, and the memory is offered
        // back while the rest is passed over.
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
        }
        if (!tooLong) {
            line.push_back(static_cast<char>(c));
        }
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

// The answer to one line; whatever the line holds (even more than memory allows), it gets one.
nlohmann::ordered_json Answer(const LineCommand& command, const std::string& line) {
    try {
        return command.answer(line);
    } catch (const std::exception& e) {
        nlohmann::ordered_json answer = nlohmann::ordered_json::object();
        answer["error"] = std::string("cannot answer this line: ") + e.what();
        return answer;
    }
}

}  // namespace

int RunLineCommand(const LineCommand& command, std::span<char* const> args, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    // The first argument decides, since each branch returns: "--help x" prints the help and "x
    // --help" is refused.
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
    while (true) {
        const LineRead read = ReadLine(in, line);
        if (read == LineRead::End) {
            break;
        }
        nlohmann::ordered_json answer;
        if (read == LineRead::TooLong) {
            answer = nlohmann::ordered_json::object();
            answer["error"] =
                "a line longer than " + std::to_string(kMaxLineBytes) + " bytes, which is not read";
        } else if (line.find_first_not_of(" \t\r") == std::string::npos) {
            // A blank line gets no answer, so answers can be fewer than input lines. '\r' counts
            // as blank, which covers empty lines that end in CRLF.
            continue;
        } else {
            answer = Answer(command, line);
        }
        anyError = anyError || answer.contains("error");
        // An answer may quote input that is not valid UTF-8. By default dump throws on that, and
        // this call is outside Answer's try block, so bad bytes are replaced instead of ending the
        // run.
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
