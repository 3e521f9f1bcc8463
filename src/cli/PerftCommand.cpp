/*
 * Runs the perft subcommand: it counts the move paths from the opening position for each depth
 * from 1 up to the one asked for, and prints a timed table. RunPerft reads the options from left
 * to right into local values, and checks that size and depth were given only after the last one.
 * It then builds one CheckersLogic and passes it to Perft once per depth. A bad or missing option
 * ends the run with status 2 before anything is counted.
 */
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/PositionJson.h"
#include "cli/RuleOptions.h"
#include "engine/base/CommandLine.h"
#include "rules/Perft.h"

namespace draughts::cli {
namespace {

// Printed only when help is asked for; an error message points to it instead of repeating it.
constexpr std::string_view kHelp =
    R"(usage: draughts-cli perft --size 6|8|10 --depth D [--turn RED|BLACK] [--bulk] [rules...]

Counts the move paths of every depth from 1 to D from the opening position, each
ply one whole legal sequence, and prints per depth the leaf count, the time and
the nodes (leaves) per second. Every sequence of the last ply is listed, as the
game lists them (two routes of one capture are two sequences), unless --bulk:
  --bulk               count the last ply without listing it (same counts)

rules, applied in the order given, starting from the defaults:
  --american           the rules of a new American Standard game:
                       men capture forward only, no flying kings, king priority,
                       compulsory capture, any capture may be chosen
  --international      the rules of a new International game:
                       men capture backward, flying kings, king priority,
                       compulsory capture of the most pieces
  --rules JSON         a rules object as draughts-cli moves reads it
  --FLAG true|false    one flag (also --FLAG=true); FLAG is one of
                       captureBackward flyingKing flyingKingStopAfterCapture
                       kingCapturePriority captureMandatory captureMandatoryMaxMen
  --turn RED|BLACK     the side that opens (default RED)
)";

// Reads a plain decimal number within low and high, both included. Signs, spaces and empty text
// give nothing. The limit of nine digits keeps the sum within a 32-bit int, as 999999999 is the
// largest value it can reach; leading zeros count towards the nine.
std::optional<int> ParseInt(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int RunPerft(std::span<char* const> args, std::istream&, std::ostream& out, std::ostream& err) {
    // Returns the status as well as writing the message, so that a caller can write "return
    // fail(...)".
    auto fail = [&err](const std::string& message) {
        err << "draughts-cli perft: " << message << " (see --help)\n";
        return 2;
    };
    std::optional<int> size;
    std::optional<int> depth;
    Role turn = Role::RED;
    PerftCounting counting = PerftCounting::Listing;
    RuleSet rules;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Looked for in turn with the other options, so a bad option standing before --help still
        // ends with status 2.
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return 0;
        }
        if (arg == "--bulk") {
            counting = PerftCounting::Bulk;
            continue;
        }
        if (const auto family = RuleFamilyOption(arg)) {
            // Replaces the whole set, flags given earlier included; flags that follow are applied
            // on top of the family.
            rules = *family;
            continue;
        }
        if (!arg.starts_with("--")) {
            return fail("unexpected argument '" + std::string(arg) + "'");
        }
        // Takes i because the value may be the next argument, which the loop must then step over:
        // in --size 8 the 8 would otherwise come round as an unexpected argument.
        const engine::NamedOption option = engine::ReadNamedOption(args, i);
        const std::string& name = option.name;
        if (!option.value) {
            return fail("--" + name + " needs a value");
        }
        const std::string& value = *option.value;

        if (name == "size") {
            // The wide range only gets the number read; the next check picks the sizes. 12 is read
            // and then refused there, while 1001 already gives nothing, and both end in the same
            // message.
            size = ParseInt(value, 0, 1000);
            if (!size || (*size != 6 && *size != 8 && *size != 10)) {
                return fail("--size must be 6, 8 or 10");
            }
        } else if (name == "depth") {
            depth = ParseInt(value, 1, 64);
            if (!depth) {
                return fail("--depth must be a whole number from 1 to 64");
            }
        } else if (name == "turn") {
            if (value == "RED") {
                turn = Role::RED;
            } else if (value == "BLACK") {
                turn = Role::BLACK;
            } else {
                return fail("--turn must be RED or BLACK");
            }
        } else {
            // Names not matched above are taken for rule options, so this is also where an unknown
            // option is found out.
            const auto applied = ApplyRuleOption(name, value, rules);
            switch (applied.status) {
                case RuleOptionResult::Status::Applied:
                    break;
                case RuleOptionResult::Status::BadRules:
                    return fail("--rules: " + applied.error);
                case RuleOptionResult::Status::NotTrueOrFalse:
                    return fail("--" + name + " must be true or false");
                case RuleOptionResult::Status::UnknownFlag:
                    return fail("unknown option --" + name);
            }
        }
    }
    if (!size) {
        return fail("--size is missing");
    }
    if (!depth) {
        return fail("--depth is missing");
    }

    // One logic serves all depths and is not set up again between them, so Perft has to leave it
    // in the opening position.
    CheckersLogic logic(*size, rules);
    out << "perft " << *size << "x" << *size << ", " << (turn == Role::RED ? "RED" : "BLACK")
        << " to move, rules " << WriteRules(rules).dump()
        << (counting == PerftCounting::Bulk ? ", last ply counted in bulk" : "") << "\n";
    out << "depth\tleaves\tseconds\tnodes/s\n";
    for (int d = 1; d <= *depth; ++d) {
        // The steady clock is used because a change of the system time cannot make the measured
        // span wrong or negative.
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t leaves = Perft(logic, turn, d, counting);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A shallow depth can finish within one tick of the clock; the rate is then given as 0
        // instead of dividing by zero. 1500 leaves in 0.5 seconds give 3000.
        const double rate = seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0;
        // The flush shows each row as soon as it is counted, which matters because deeper rows can
        // take far longer.
        out << d << '\t' << leaves << '\t' << std::fixed << std::setprecision(3) << seconds << '\t'
            << std::setprecision(0) << rate << '\n'
            << std::flush;
        // The fixed format would otherwise stay set on the caller's stream after this call.
        out.unsetf(std::ios::floatfield);
    }
    return 0;
}

}  // namespace draughts::cli
