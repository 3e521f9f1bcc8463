/*
 * Runs the play subcommand: two computer players play a whole game against each other while the
 * moves, and unless turned off the boards, are printed. RunPlay answers a request for help first,
 * has ParseOptions turn the arguments into PlayOptions, and builds a SelfPlay from them, which
 * holds the game from then on. Its loop looks for a winner and the move limit, plays and prints
 * one move, then asks about repetition. Each way a game can end gives status 0, and a bad option
 * gives 2.
 */
#include "cli/PlayCommand.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ai/SelfPlay.h"
#include "cli/BoardDiagram.h"
#include "cli/LevelOptions.h"
#include "cli/PositionJson.h"
#include "cli/RuleOptions.h"

namespace draughts::cli {

namespace {

// Printed only for a help request. It repeats the defaults of PlayOptions and the limits
// ParseOptions checks, so a change there has to be made here too.
constexpr std::string_view kUsage =
    "usage: draughts-cli play [OPTIONS]\n"
    "\n"
    "Plays a whole game between two computer players and prints the board after every move.\n"
    "\n"
    "  --size N          board size: 6, 8 or 10 (default 8)\n"
    "\n"
    "rules, applied in the order given, starting from the engine's defaults:\n"
    "  --american        the rules of a new American Standard game\n"
    "  --international   the rules of a new International game\n"
    "  --rules JSON      a rules object as draughts-cli moves reads it\n"
    "  --FLAG true|false one flag: captureBackward, flyingKing, flyingKingStopAfterCapture,\n"
    "                    kingCapturePriority, captureMandatory, captureMandatoryMaxMen\n"
    "\n"
    "players and display:\n"
    "  --red LEVEL       RED's strength: easy, medium, hard, expert, master or 0-4 (default\n"
    "                    hard)\n"
    "  --black LEVEL     BLACK's strength (default medium)\n"
    "  --thinkMs MS      a master's time for each move (default 1000)\n"
    "  --first SIDE      who opens: red or black (default red)\n"
    "  --pause MS        wait MS milliseconds after each move (default 0)\n"
    "  --max-moves N     stop unfinished after N moves (default 200)\n"
    "  --no-board        print the moves and the result only\n"
    "  --color WHEN      auto, always or never (default auto: colours on a terminal)\n"
    "\n"
    "RED men move up the board and BLACK men down. Each side keeps its own search depth, as it\n"
    "would in a game against a person. The game ends with a winner, with a draw offered when\n"
    "the side that just moved has played its last seven moves on two from-to pairs, or\n"
    "unfinished at the move limit.\n";

// Starts out with the defaults, so ParseOptions only writes what was given. Levels are the numbers
// 0 to 4 that the usage text names from easy to master, which makes 2 hard and 1 medium.
struct PlayOptions {
    std::int32_t size = 8;
    RuleSet rules;
    int redLevel = 2;
    int blackLevel = 1;
    Role first = Role::RED;
    int pauseMs = 0;
    int thinkMs = 1000;
    int maxMoves = 200;
    bool board = true;
    std::string color = "auto";
};

// Names the rules for the heading. A set equal to one of the two families gets the family's name;
// for others the flags that are on are listed, for example "rules: captureBackward, flyingKing".
std::string DescribeRules(const RuleSet& rules) {
    if (rules == kAmericanRules) {
        return "American rules";
    }
    if (rules == kInternationalRules) {
        return "International rules";
    }
    std::string text;
    const nlohmann::ordered_json flags = WriteRules(rules);
    for (const auto& [name, on] : flags.items()) {
        // Asks for a boolean, so WriteRules must write nothing but true or false values; the JSON
        // library throws on another type.
        if (on.get<bool>()) {
            text += (text.empty() ? "" : ", ") + name;
        }
    }
    return "rules: " + (text.empty() ? std::string("no flag set") : text);
}

// Reads the options; on a bad one, writes what is wrong to `err` and returns nothing.
std::optional<PlayOptions> ParseOptions(std::span<char* const> args, std::ostream& err) {
    PlayOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Returns nullopt so that a check can report and leave in one statement. Both parts are
        // only printed, the second in quotes.
        const auto bad = [&](std::string_view what, std::string_view given) {
            err << "draughts-cli play: " << what << " '" << given << "' (see play --help)\n";
            return std::nullopt;
        };
        if (arg == "--no-board") {
            options.board = false;
            continue;
        }
        if (const auto family = RuleFamilyOption(arg)) {
            // Overwrites flags given before it: --flyingKing true --american plays the plain
            // American rules, and the reverse order plays them with flying kings.
            options.rules = *family;
            continue;
        }
        if (!arg.starts_with("--")) {
            return bad("unexpected argument", arg);
        }
        // Moves i on when the value is a separate argument, so the loop does not meet the value
        // again. arg was taken before that and still holds the option as typed for the messages
        // below.
        const NamedOption option = ReadNamedOption(args, i);
        const std::string& name = option.name;
        if (!option.value) {
            err << "draughts-cli play: --" << name << " needs a value (see play --help)\n";
            return std::nullopt;
        }
        const std::string& text = *option.value;
        if (name == "size") {
            const auto size = ParseInt(text);
            if (!size || (*size != 6 && *size != 8 && *size != 10)) {
                return bad("the board size is 6, 8 or 10, not", text);
            }
            options.size = *size;
        } else if (name == "red" || name == "black") {
            // One branch serves both sides; the name decides at the end which level is written.
            const auto level = ParseLevel(text);
            if (!level) {
                return bad("unknown level", text);
            }
            (name == "red" ? options.redLevel : options.blackLevel) = *level;
        } else if (name == "first") {
            // Lower makes the comparison blind to case, so RED and Red are taken as well.
            const std::string side = Lower(text);
            if (side != "red" && side != "black") {
                return bad("the opening side is red or black, not", text);
            }
            options.first = side == "red" ? Role::RED : Role::BLACK;
        } else if (name == "pause") {
            const auto pause = ParseInt(text);
            // From no pause up to one minute; the 0 is allowed and switches the wait off.
            if (!pause || *pause < 0 || *pause > 60000) {
                return bad("the pause is 0 to 60000 milliseconds, not", text);
            }
            options.pauseMs = *pause;
        } else if (name == "thinkMs") {
            const auto thinkMs = ParseInt(text);
            // Up to one hour. Zero is refused here, unlike for the pause, so a move is given at
            // least one millisecond.
            if (!thinkMs || *thinkMs < 1 || *thinkMs > 3600000) {
                return bad("the time for a move is 1 to 3600000 milliseconds, not", text);
            }
            options.thinkMs = *thinkMs;
        } else if (name == "max-moves") {
            const auto limit = ParseInt(text);
            if (!limit || *limit < 1) {
                return bad("the move limit is a positive number, not", text);
            }
            options.maxMoves = *limit;
        } else if (name == "color") {
            const std::string when = Lower(text);
            if (when != "auto" && when != "always" && when != "never") {
                return bad("--color takes auto, always or never, not", text);
            }
            options.color = when;
        } else if (IsRuleOption(name)) {
            // The helper gives back a problem only when the option could not be applied. Its two
            // parts go to bad, so rule errors read like the others.
            if (const auto problem = ApplyRuleOptionOrSayWhy(name, text, arg, options.rules)) {
                return bad(problem->what, problem->given);
            }
        } else {
            return bad("unknown option", arg);
        }
    }
    return options;
}

// Settles the auto setting. The words always and never decide at once, without a look at the
// terminal or the environment.
bool UseColor(const std::string& when, const std::ostream& out) {
    if (when == "always") {
        return true;
    }
    if (when == "never") {
        return false;
    }
    // isatty speaks for the process's standard output, so its answer counts only when out is
    // std::cout itself; a string or file stream gets no colours. The NO_COLOR variable turns them
    // off on a terminal too.
    return &out == &std::cout && ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
}

std::string_view SideName(Role side) {
    return side == Role::RED ? "RED" : "BLACK";
}

// Asks the game for the level, so the name printed is that of the level it plays with, as in "RED
// (hard)".
std::string Player(const SelfPlay& game, Role side) {
    return std::string(SideName(side)) + " (" + std::string(LevelName(game.LevelOf(side))) + ")";
}

}  // namespace

int RunPlay(std::span<char* const> args, std::istream& /*in*/, std::ostream& out,
            std::ostream& err) {
    // Looks through all arguments before parsing, so --help wins even after a bad option and no
    // error is printed.
    for (const char* arg : args) {
        if (std::string_view(arg) == "--help" || std::string_view(arg) == "-h") {
            out << kUsage;
            return 0;
        }
    }
    const auto options = ParseOptions(args, err);
    if (!options) {
        return 2;
    }
    const bool color = UseColor(options->color, out);
    SelfPlay game(options->size, options->rules, options->redLevel, options->blackLevel,
                  options->first);
    // Both sides get the same time, as there is one --thinkMs for the two of them. It has to be
    // set before the first PlayNext to hold for the whole game.
    game.SetThinkMs(Role::RED, options->thinkMs);
    game.SetThinkMs(Role::BLACK, options->thinkMs);
    out << options->size << 'x' << options->size << ", " << DescribeRules(options->rules) << '\n'
        << Player(game, Role::RED) << " against " << Player(game, Role::BLACK) << ", "
        << SideName(options->first) << " opens\n";
    // The opening board has no move to mark, hence the empty sequence; later boards are drawn with
    // the move just played.
    if (options->board) {
        out << '\n' << DrawBoard(game.Logic(), {}, color);
    }
    out << std::flush;
    while (true) {
        // Comes before the move limit, so a game won by the very last allowed move is told as won
        // and not as unfinished.
        const Role winner = game.Winner();
        if (winner != Role::NONE) {
            const Role loser = Opponent(winner);
            // Picks the wording only. A loser that still has pieces must have lost for want of a
            // move.
            const bool noPieces =
                (loser == Role::RED ? game.Logic().redCount : game.Logic().blackCount) <= 0;
            out << '\n'
                << Player(game, winner) << " wins after " << game.MovesPlayed()
                << " moves: " << SideName(loser)
                << (noPieces ? " has no pieces left" : " cannot move") << ".\n";
            return 0;
        }
        // Counts the moves of both sides together: with the default of 200, each side has made 100
        // when the game stops.
        if (game.MovesPlayed() >= options->maxMoves) {
            out << "\nUnfinished after " << game.MovesPlayed() << " moves, the move limit.\n";
            return 0;
        }
        // Read before PlayNext, which passes the turn on; afterwards the move and the draw message
        // would name the wrong side.
        const Role mover = game.SideToMove();
        const MoveSequence played = game.PlayNext();
        out << '\n'
            << "Move " << game.MovesPlayed() << ": " << Player(game, mover) << ' '
            << DescribeSequence(played) << '\n';
        if (options->board) {
            out << DrawBoard(game.Logic(), played, color);
        }
        // Sends the move out before the pause and before the next search, so that it can be seen
        // while the program waits or thinks.
        out << std::flush;
        // Asked right after the move, since it concerns the side that just moved. A repetition on
        // the last allowed move is therefore told as a draw and not as the move limit.
        if (game.Repetition()) {
            out << "\nDraw offered after " << game.MovesPlayed() << " moves: " << SideName(mover)
                << " has played its last seven moves on two from-to pairs.\n";
            return 0;
        }
        // Not reached after a draw, but a winning move is still followed by the pause, as the
        // winner is found at the top of the next round.
        if (options->pauseMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(options->pauseMs));
        }
    }
}

}  // namespace draughts::cli
