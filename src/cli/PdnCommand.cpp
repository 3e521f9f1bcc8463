/*
 * Runs the pdn subcommand: it reads the recorded games of each input, replays them against the
 * rules and prints a summary and a FEN for each game that can be set up. RunPdn turns the
 * arguments into Options, then hands the bytes of each input to ReplayAll, which decodes them,
 * splits them into games and replays these in turn. Rule options are kept as a list, not as a
 * finished rule set, because each game can bring its own rules and the options are laid over
 * those. One failed game or input makes the status 1 but does not stop the rest.
 */
#include "cli/PdnCommand.h"

#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cli/BoardDiagram.h"
#include "cli/RuleOptions.h"
#include "engine/base/Files.h"
#include "rules/PdnFen.h"
#include "rules/PdnReplay.h"
#include "rules/PdnText.h"

namespace draughts::cli {
namespace {

// Goes to out with status 0 when help is asked for, and to err after the message about a bad
// option.
constexpr std::string_view kUsage =
    "usage: draughts-cli pdn [--board] [rules...] [FILE...]\n"
    "\n"
    "Reads the PDN games of each FILE (standard input without one, or for -) and plays each\n"
    "against the rules from its start. For every game it prints one line: its number, where it\n"
    "starts, the players, the board, how many moves were played and the result, then the final\n"
    "position as a FEN. A move that cannot be played, a tag that cannot be used or a part of the\n"
    "file that cannot be read is told on standard error with the game and the move; results that\n"
    "do not fit the game are told as warnings. The status is 1 when any game could not be played\n"
    "to its end or a file holds no game.\n"
    "\n"
    "  --board   also draw the final board, White r/R at the bottom and Black b/B at the top\n"
    "\n"
    "The board and the rules come from the tags: GameType 21 is English checkers (8x8, a capture\n"
    "is compulsory but any may be chosen), GameType 20 10x10 with the International flags,\n"
    "BoardSize and RuleFlags say any other. A game without them is 10x10 International when a\n"
    "square is above 32 and 8x8 English checkers otherwise, and its line says so. Rule options\n"
    "change them for every game, applied in order; --american and --international also set the\n"
    "board of a game that names none:\n"
    "  --american | --international | --rules JSON | --FLAG true|false\n";

// Not larger than this is read.
constexpr std::size_t kMaxPdnBytes = std::size_t{64} * 1024 * 1024;

// Order matters in both lists: a later rule option is applied on top of the earlier ones, and the
// files are replayed in the order given.
struct Options {
    bool board = false;
    // Rule options in the order given: a family ("--american") has an empty value.
    std::vector<std::pair<std::string, std::string>> rules;
    // A single - stands for standard input; RunPdn adds one when the list is empty.
    std::vector<std::string> files;
};

// Only a null from Tag brings the fallback; a tag that is found with empty text does not.
std::string TagOr(const PdnGame& game, std::string_view name, std::string_view fallback) {
    const std::string* value = game.Tag(name);
    return value ? PdnExcerpt(*value, 60) : std::string(fallback);
}

// The board the last family option sets, for games that name none.
std::optional<std::int32_t> FamilyBoardSize(const Options& options) {
    std::optional<std::int32_t> size;
    // Goes through the whole list so that a later family overwrites an earlier one:
    // --international --american gives 8, and a list of single flags gives no size.
    for (const auto& [name, value] : options.rules) {
        if (RuleFamilyOption(name)) {
            size = name == "--international" ? 10 : 8;
        }
    }
    return size;
}

// The rules of the record changed by the options; the options were checked while parsing.
RuleSet WithOptions(RuleSet rules, const Options& options) {
    for (const auto& [name, value] : options.rules) {
        if (const auto family = RuleFamilyOption(name)) {
            // A family replaces the whole set, the record's own rules included: --flyingKing true
            // --american ends as the plain American rules, while the other order keeps the flag.
            rules = *family;
        } else {
            // Names are stored as typed, dashes included, because RuleFamilyOption is asked with
            // them; here --flyingKing has to become flyingKing.
            ApplyRuleOption(name.substr(2), value, rules);
        }
    }
    return rules;
}

// Replays every game of one text; false when one could not be played to its end.
bool ReplayAll(const std::string& source, const std::string& bytes, const Options& options,
               std::ostream& out, std::ostream& err) {
    const PdnText text = DecodePdnText(bytes);
    // Another encoding is only mentioned: the games are still replayed and the status does not
    // change for it.
    if (text.read != PdnEncoding::Utf8) {
        err << "draughts-cli: pdn: " << source << ": read as " << PdnEncodingName(text.read)
            << (text.read == PdnEncoding::Latin1 ? " (it is not UTF-8)" : "") << "\n";
    }
    const std::vector<PdnGame> games = ReadPdn(text.text);
    if (games.empty()) {
        err << "draughts-cli: pdn: " << source << ": no game in it\n";
        return false;
    }
    bool allPlayed = true;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const PdnGame& game = games[i];
        const std::string name =
            "game " + std::to_string(i + 1) + " (line " + std::to_string(game.line) + ")";
        // The override is filled in two steps. With just the board size in it, SetupOf tells which
        // rules the record leads to; the options are then applied to those and the result becomes
        // the override for the replay. Without rule options the record's rules stand untouched.
        PdnOverride override{std::nullopt, FamilyBoardSize(options)};
        if (!options.rules.empty()) {
            if (const PdnSetupRead setup = SetupOf(game, override); setup.setup) {
                override.rules = WithOptions(setup.setup->rules, options);
            }
        }
        // Runs even when SetupOf gave no setup, since the warnings and the error to print come
        // from this call.
        const PdnReplay replay = ReplayPdn(game, override);
        for (const std::string& warning : replay.warnings) {
            err << "draughts-cli: pdn: " << source << ": " << name << ": warning: " << warning
                << "\n";
        }
        if (!replay.error.empty()) {
            err << "draughts-cli: pdn: " << source << ": " << name << ": " << replay.error << "\n";
            allPlayed = false;
        }
        // Without a setup there is no board or numbering to print. Below this point final is read
        // unchecked, so ReplayPdn has to fill it whenever it fills setup.
        if (!replay.setup) {
            continue;
        }
        const std::int32_t size = replay.setup->numbering.BoardSize();
        out << name << ": " << TagOr(game, "White", "?") << " - " << TagOr(game, "Black", "?")
            << ", "
            << (replay.setup->assumed.empty() ? std::to_string(size) + "x" + std::to_string(size)
                                              : replay.setup->assumed)
            << ", " << replay.played << " of " << game.moves.size()
            << (game.moves.size() == 1 ? " move" : " moves") << " played, result "
            << TagOr(game, "Result", game.result.empty() ? "*" : game.result) << "\n";
        out << "FEN \"" << FenOf(*replay.final, replay.toMove, replay.setup->numbering) << "\"\n";
        if (options.board) {
            out << DrawBoard(*replay.final, {}, false);
        }
    }
    return allPlayed;
}

// Stops at the first bad option with a message on err, leaving options partly filled. Anything
// that does not start with two dashes is a file name, so a lone - gets through as one.
bool Parse(std::span<char* const> args, Options& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg == "--board") {
            options.board = true;
        } else if (RuleFamilyOption(arg)) {
            options.rules.emplace_back(arg, "");
        } else if (arg.starts_with("--")) {
            const std::string name = arg.substr(2);
            // Asked before the value is looked for, so an unknown option at the end is called
            // unknown and not short of a value.
            if (!IsRuleOption(name)) {
                err << "draughts-cli: pdn: unknown option '" << arg << "'\n";
                return false;
            }
            if (i + 1 >= args.size()) {
                err << "draughts-cli: pdn: " << arg << " needs a value\n";
                return false;
            }
            const std::string value = args[++i];
            // A scratch set: the value is tried here to refuse it before a file is read, while the
            // real rules are known only game by game.
            RuleSet check;
            const auto applied = ApplyRuleOption(name, value, check);
            if (applied.status != RuleOptionResult::Status::Applied) {
                err << "draughts-cli: pdn: "
                    << (applied.error.empty() ? arg + " must be true or false" : applied.error)
                    << "\n";
                return false;
            }
            options.rules.emplace_back(arg, value);
        } else {
            options.files.push_back(arg);
        }
    }
    return true;
}

}  // namespace

int RunPdn(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (!args.empty() &&
        (std::string_view(args[0]) == "--help" || std::string_view(args[0]) == "-h")) {
        out << kUsage;
        return 0;
    }
    Options options;
    if (!Parse(args, options, err)) {
        err << kUsage;
        return 2;
    }
    if (options.files.empty()) {
        options.files.push_back("-");
    }
    bool ok = true;
    for (const std::string& file : options.files) {
        std::string text;
        if (file == "-") {
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            std::string error;
            auto read = engine::ReadFileText(file, kMaxPdnBytes, &error);
            if (!read) {
                err << "draughts-cli: pdn: " << error << "\n";
                // An input that cannot be read spoils the status, but the remaining ones are still
                // replayed.
                ok = false;
                continue;
            }
            text = std::move(*read);
        }
        // The call stands left of && so that it runs even after an earlier failure; the other way
        // round, one bad file would silence the files after it.
        ok = ReplayAll(file == "-" ? "standard input" : file, text, options, out, err) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace draughts::cli
