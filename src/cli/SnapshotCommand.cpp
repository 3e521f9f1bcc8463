/*
 * Shows a stored unfinished game, or makes one by playing random legal plies and storing the
 * result. RunSnapshotCommand picks the action from the first word and hands the rest to Show or
 * Make. Show reads the file, decodes it and prints either a report or a PDN record. Make parses
 * its options, plays a live game, copies the final position into a snapshot, encodes it and writes
 * it. Misuse of the command line gives status 2, while a failure with a file or with the game
 * gives 1.
 */
#include "cli/SnapshotCommand.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "cli/BoardDiagram.h"
#include "cli/PositionJson.h"
#include "cli/RuleOptions.h"
#include "engine/base/CommandLine.h"
#include "engine/base/Files.h"
#include "saves/GameModeNames.h"
#include "saves/GameRecord.h"
#include "saves/SnapshotFormat.h"

namespace draughts::cli {
namespace {

using GameSnapshot = GameProgressUtils::GameSnapshot;

constexpr std::string_view kUsage =
    "usage: draughts-cli snapshot show [--pdn] FILE\n"
    "       draughts-cli snapshot make --level L --plies K --seed S --size N [rules...]\n"
    "                                  [--time SECONDS] --out FILE\n"
    "\n"
    "show  prints the unfinished game stored in FILE: mode, clock, move counters, rule flags,\n"
    "      the board (RED r/R at the bottom, BLACK b/B at the top; capitals are kings) and the\n"
    "      history. A damaged file is reported and the status is 1. With --pdn it prints the\n"
    "      game instead as a PDN record (Result \"*\", RED to move), as draughts-cli pdn reads "
    "it.\n"
    "make  plays K random legal plies (at most 5000, seeded with S) of a new N x N game\n"
    "      (N = 6, 8 or 10) so that RED, the human's side, is to move, and stores it in FILE\n"
    "      as the game screen of strength L (0 EASY to 3 EXPERT, 4 MASTER) does at the start of\n"
    "      a human turn, with the whole history.\n"
    "\n"
    "rules, as draughts-cli perft takes them, applied in order from the defaults:\n"
    "  --american | --international | --rules JSON | --FLAG true|false\n";

std::string Cell(const Position& p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // The shortest form of a float, with sign and exponent, fits well within 32 characters, so the
    // conversion has room for any value.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A non-negative number's whole part in decimal digits, however large.
std::string WholeText(double value) {
    // The largest double has 309 digits before the point, so 400 characters hold any finite value
    // in fixed notation.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::floor(value),
                                      std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

void PrintSnapshot(const GameSnapshot& snapshot, std::ostream& out) {
    out << "mode:    " << GameModeName(snapshot.gameMode) << " (level field " << snapshot.level
        << ")\n";
    // In floating point: a stored clock may be far beyond any integer type.
    const double whole = std::floor(static_cast<double>(snapshot.gameTime));
    // A clock of 125.5 s has 125 whole seconds: 125 / 60 is cut to 2 min and the remainder is 5 s,
    // while the exact value is printed in front.
    out << "clock:   " << FloatText(snapshot.gameTime) << " s (" << WholeText(whole / 60) << " min "
        << WholeText(std::fmod(whole, 60)) << " s)\n";
    out << "moves:   RED " << snapshot.moveRed << ", BLACK " << snapshot.moveBlack << "\n";
    // A snapshot may come without a position; everything below dereferences it, so the report ends
    // here.
    if (!snapshot.logic) {
        out << "position: none\n";
        return;
    }
    const CheckersLogic& logic = *snapshot.logic;
    const std::int32_t n = logic.boardSize;
    auto pieces = [](std::int32_t count) {
        return std::to_string(count) + (count == 1 ? " piece" : " pieces");
    };
    out << "board:   " << n << " x " << n << ", RED " << pieces(logic.redCount) << ", BLACK "
        << pieces(logic.blackCount) << "\n";
    auto flag = [&](const char* name, bool on) {
        out << "  " << name << (on ? " yes" : " no") << "\n";
    };
    out << "rules:\n";
    flag("captureBackward", logic.rules.captureBackward);
    flag("flyingKing", logic.rules.flyingKing);
    flag("flyingKingStopAfterCapture", logic.rules.flyingKingStopAfterCapture);
    flag("kingCapturePriority", logic.rules.kingCapturePriority);
    flag("captureMandatory", logic.rules.captureMandatory);
    flag("captureMandatoryMaxMen", logic.rules.captureMandatoryMaxMen);
    out << "\n";
    out << DrawBoard(logic, {}, false);
    out << "\nhistory: " << logic.histories->size()
        << (logic.histories->size() == 1 ? " move" : " moves") << ", oldest first\n";
    // Numbers single moves, not pairs: RED's and BLACK's moves share one count that starts at 1.
    std::size_t number = 0;
    for (const auto& move : *logic.histories) {
        out << "  " << ++number << ". " << RoleName(move.Side) << " " << Cell(move.from) << " -> "
            << Cell(move.to);
        for (const auto& killed : move.killedPieces) {
            out << " x " << RoleName(killed.role) << Cell(killed.position);
        }
        if (move.turnedKingAfterMove) {
            out << ", crowned";
        }
        out << "\n";
    }
}

int Show(std::span<char* const> args, std::ostream& out, std::ostream& err) {
    // The option counts only as the first word. With "FILE --pdn" two words remain and the usage
    // is printed instead.
    const bool pdn = !args.empty() && std::string_view(args[0]) == "--pdn";
    if (pdn) {
        args = args.subspan(1);
    }
    if (args.size() != 1) {
        err << kUsage;
        return 2;
    }
    const std::string path = args[0];
    std::string error;
    // The size limit goes to the reader itself, so the bytes handed to Decode have already passed
    // it.
    const auto bytes = engine::ReadFileBytes(path, snapshotformat::kMaxFileBytes, &error);
    if (!bytes) {
        err << "draughts-cli: " << error << "\n";
        return 1;
    }
    const auto decoded = snapshotformat::Decode(*bytes);
    if (!decoded.snapshot) {
        err << "draughts-cli: " << path << " is not a sound snapshot file: " << decoded.error
            << "\n";
        return 1;
    }
    if (pdn) {
        const GameSnapshot& snapshot = *decoded.snapshot;
        // A record cannot be written without a position, so this is a failure here, whereas the
        // plain report prints "position: none" and succeeds.
        if (!snapshot.logic) {
            err << "draughts-cli: " << path << " holds no position\n";
            return 1;
        }
        // A stored game is always at the start of the human's turn; the file keeps no date.
        out << GameRecordText(*snapshot.logic, Role::RED, snapshot.gameMode, PdnOutcome::Unfinished,
                              "????.??.??");
        return 0;
    }
    out << "file:    " << path << " (" << bytes->size() << " bytes)\n";
    PrintSnapshot(*decoded.snapshot, out);
    return 0;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    // Succeeds only if the number takes up the whole text: "12x" stops at the x and is refused, as
    // are an empty text, a leading space or plus sign, and a value too large for T.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// What make was asked for. An empty optional, or an empty `out`, means that the option was not
// given; ParseMake refuses to finish while one of these is missing.
struct MakeOptions {
    std::optional<std::int32_t> level;
    std::optional<std::int32_t> plies;
    std::optional<std::uint32_t> seed;
    std::optional<std::int32_t> size;
    float time = 0;
    std::string out;
    RuleSet rules;
};

// Reads the options from left to right, so a repeated one takes its last value. On false one
// message has been written and `options` may be half filled; on true the required fields are set
// and in range, and Make dereferences them without another test.
bool ParseMake(std::span<char* const> args, MakeOptions& options, std::ostream& err) {
    auto fail = [&err](const std::string& message) {
        err << "draughts-cli: snapshot make: " << message << "\n";
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A family replaces the whole rule set, including flags given before it: "--flyingKing
        // false --american" ends with the family's own value, while the other order keeps false.
        if (const auto family = RuleFamilyOption(arg)) {
            options.rules = *family;
            continue;
        }
        if (!arg.starts_with("--")) {
            return fail("unexpected argument '" + std::string(arg) + "'");
        }
        const engine::NamedOption option = engine::ReadNamedOption(args, i);
        const std::string_view name = option.name;
        if (!option.value) {
            return fail("--" + std::string(name) + " needs a value");
        }
        const std::string_view value = *option.value;
        bool ok = false;
        // Fits any of the optional number fields by taking the type from the field. The field is
        // filled even when parsing fails, with zero, which does no harm because `ok` is then false
        // and the parse ends below.
        auto number = [&](auto& field) {
            typename std::remove_reference_t<decltype(field)>::value_type parsed{};
            ok = ParseNumber(value, parsed);
            field = parsed;
        };
        if (name == "level") {
            number(options.level);
            // Make dereferences StrengthOfLevel for this level, so a level without a strength has
            // to be stopped here.
            ok = ok && StrengthOfLevel(*options.level).has_value();
        } else if (name == "plies") {
            number(options.plies);
            ok = ok && *options.plies >= 0 && *options.plies <= 5000;
        } else if (name == "seed") {
            // The field is unsigned with 32 bits: 0 to 4294967295 are accepted, and a minus sign
            // is refused.
            number(options.seed);
        } else if (name == "size") {
            number(options.size);
            ok = ok && (*options.size == 6 || *options.size == 8 || *options.size == 10);
        } else if (name == "time") {
            // The parser also accepts the words "inf" and "nan", so a finite value has to be asked
            // for separately.
            ok = ParseNumber(value, options.time) && std::isfinite(options.time) &&
                 options.time >= 0;
        } else if (name == "out") {
            options.out = value;
            // An empty path would look like a missing --out in the final check, so it is reported
            // here as a bad value.
            ok = !value.empty();
        } else {
            // Any name not matched above is tried as a rule option, so misspelled options end here
            // too and are reported through the status.
            const auto applied = ApplyRuleOption(name, value, options.rules);
            if (applied.status == RuleOptionResult::Status::NotTrueOrFalse) {
                return fail("--" + std::string(name) + " must be true or false");
            }
            if (applied.status != RuleOptionResult::Status::Applied) {
                return fail(applied.error);
            }
            // `ok` is still false for a rule option, so the shared check below has to be skipped.
            continue;
        }
        if (!ok) {
            return fail("bad value '" + std::string(value) + "' for --" + std::string(name));
        }
    }
    if (!options.level || !options.plies || !options.seed || !options.size || options.out.empty()) {
        return fail("--level, --plies, --seed, --size and --out are needed");
    }
    return true;
}

// Nothing is written to disk until the game has been played, found unfinished and encoded, so a
// failure in any of these steps leaves the target file as it was.
int Make(std::span<char* const> args, std::ostream& out, std::ostream& err) {
    MakeOptions options;
    if (!ParseMake(args, options, err)) {
        err << kUsage;
        return 2;
    }
    // RED, the human's side, moves after an even number of plies: it opens when K is even.
    const int plies = *options.plies;
    // The sides alternate and RED must be next after the last ply. Three plies run BLACK, RED,
    // BLACK; four run RED, BLACK, RED, BLACK.
    Role side = plies % 2 == 0 ? Role::RED : Role::BLACK;
    CheckersLogic live(*options.size, options.rules);
    GameSnapshot snapshot;
    snapshot.gameMode = *StrengthOfLevel(*options.level);
    snapshot.gameTime = options.time;
    // The first store of a game clones the position; every later one refills it with Copy, so
    // the record then shares the live game's history list.
    snapshot.logic = std::make_shared<CheckersLogic>(live.Clone());
    // The standard fixes the output of this generator, so a seed gives the same draws everywhere.
    std::mt19937 random(*options.seed);
    for (int ply = 0; ply < plies; ++ply) {
        const auto moves = live.GetLegalMoves(side);
        // The side to move has no legal move, so the game ended before the requested number of
        // plies. The list is used only past this test.
        if (!moves) {
            err << "draughts-cli: the game ended after " << ply
                << " plies; choose another seed or fewer plies\n";
            return 1;
        }
        // The remainder keeps the index inside the list: with 7 moves, a draw of 23 picks index 2.
        // The library's distributions are not fixed by the standard in the same way and could
        // differ between platforms.
        live.MakeMoveSeq((*moves)[random() % moves->size()]);
        (side == Role::RED ? snapshot.moveRed : snapshot.moveBlack) += 1;
        side = Opponent(side);
    }
    // The loop looks for moves only before a ply, so a game that ends with the very last one is
    // noticed only here, where RED is to move.
    if (live.CheckEndGameGetWinner(Role::RED) != Role::NONE) {
        err << "draughts-cli: the game is over after " << plies
            << " plies, so no snapshot would be stored; choose another seed or fewer plies\n";
        return 1;
    }
    // Up to this point the snapshot holds the opening position; the copy has to follow the last
    // ply and come before the encoding.
    snapshot.logic->Copy(live);

    // The file goes only into a folder that is there: a mistyped path makes no folders.
    const std::filesystem::path folder = std::filesystem::path(options.out).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and means the current folder, so it passes. With the
    // error code argument a failed lookup counts as no folder instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        err << "draughts-cli: snapshot make: no folder " << folder.string() << " for --out\n";
        return 1;
    }
    const auto encoded = snapshotformat::Encode(snapshot);
    if (!encoded.bytes) {
        err << "draughts-cli: " << encoded.error << "\n";
        return 1;
    }
    const auto written = engine::WriteFileAtomically(options.out, *encoded.bytes);
    if (!written) {
        err << "draughts-cli: " << written.error << "\n";
        return 1;
    }
    out << "wrote " << options.out << " (" << encoded.bytes->size()
        << " bytes): " << GameModeName(snapshot.gameMode) << ", " << *options.size << " x "
        << *options.size << ", " << plies << " plies\n";
    return 0;
}

}  // namespace

int RunSnapshotCommand(std::span<char* const> args, std::istream& /*in*/, std::ostream& out,
                       std::ostream& err) {
    // The empty test comes first because args[0] exists only after it. Help that was asked for
    // goes to `out` with status 0; a missing action prints the same text to `err` with status 2.
    if (args.empty() || std::string_view(args[0]) == "--help" ||
        std::string_view(args[0]) == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::string_view action = args[0];
    if (action == "show") {
        return Show(args.subspan(1), out, err);
    }
    if (action == "make") {
        return Make(args.subspan(1), out, err);
    }
    err << "draughts-cli: snapshot: unknown action '" << action << "'\n" << kUsage;
    return 2;
}

}  // namespace draughts::cli
