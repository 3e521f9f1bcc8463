/*
 * Plays two computer levels against each other over a fixed set of openings and totals A's score.
 * RunMatch parses the options, lists the openings, plays each one twice with the colours swapped,
 * and counts the results. A game's index ties the steps together: index / 2 picks the opening, its
 * parity picks A's colour, and it is also the slot in `ends`, so games may finish in any order.
 * One job plays in this process; with more, PlayInChildren forks workers that report over pipes.
 */
#include "cli/MatchCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ai/SelfPlay.h"
#include "cli/BoardDiagram.h"
#include "cli/LevelOptions.h"
#include "cli/RuleOptions.h"

namespace draughts::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: draughts-cli match --a LEVEL --b LEVEL [OPTIONS]\n"
    "\n"
    "Plays every opening of the given number of plies twice, A with RED and then A with BLACK,\n"
    "and prints A's score. RED opens every game.\n"
    "\n"
    "  --a LEVEL         player A: easy, medium, hard, expert, master or 0-4 (required)\n"
    "  --b LEVEL         player B (required)\n"
    "  --thinkMs MS      a master's time for each move (default 1000)\n"
    "  --a-thinkMs MS    A's time for each move, when A is a master (default --thinkMs)\n"
    "  --b-thinkMs MS    B's time for each move (default --thinkMs)\n"
    "  --openings PLIES  the openings: every line of PLIES plies from the start, as the game\n"
    "                    lists the moves (0 to 6, default 2)\n"
    "  --size N          board size: 6, 8 or 10 (default 8)\n"
    "  --max-moves N     a game still going after N moves (plies) is a draw (default 300)\n"
    "  --jobs N          games played at once, each in a process of its own (1 to 64,\n"
    "                    default 1)\n"
    "  --games           print a line for each game as it ends\n"
    "\n"
    "rules, applied in the order given, starting from the engine's defaults:\n"
    "  --american        the rules of a new American Standard game\n"
    "  --international   the rules of a new International game\n"
    "  --rules JSON      a rules object as draughts-cli moves reads it\n"
    "  --FLAG true|false one flag: captureBackward, flyingKing, flyingKingStopAfterCapture,\n"
    "                    kingCapturePriority, captureMandatory, captureMandatoryMaxMen\n"
    "\n"
    "A game ends with a win, or a draw when a position comes back a third time with the same\n"
    "side to move or at the move limit. The last line reads\n"
    "  A (MASTER) against B (EXPERT): 98 games, A won 90, drew 6, lost 2, A scores 94.9 %\n";

struct MatchOptions {
    std::int32_t size = 8;
    RuleSet rules;
    // The levels are optional so that ParseOptions can tell that one was left out. An empty
    // aThinkMs or bThinkMs means that thinkMs applies, wherever it stands among the arguments.
    std::optional<int> a;
    std::optional<int> b;
    int thinkMs = 1000;
    std::optional<int> aThinkMs;
    std::optional<int> bThinkMs;
    int openingPlies = 2;
    int maxMoves = 300;
    int jobs = 1;
    bool games = false;
};

// One game's end, for A: 2 a win, 1 a draw, 0 a loss.
struct GameEnd {
    // Starts as a draw: PlayGame changes the points only when somebody wins, so each of its draw
    // endings just fills in `how`.
    int points = 1;
    int plies = 0;
    std::string how;
};

std::optional<MatchOptions> ParseOptions(std::span<char* const> args, std::ostream& err) {
    MatchOptions options;
    // Returns nullopt, which lets a failing branch print and leave in one statement.
    const auto bad = [&](std::string_view what, std::string_view given) {
        err << "draughts-cli match: " << what << " '" << given << "' (see match --help)\n";
        return std::nullopt;
    };
    const auto number = [](std::string_view text, int low, int high) -> std::optional<int> {
        const auto value = ParseInt(text);
        return value && *value >= low && *value <= high ? value : std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--games") {
            options.games = true;
            continue;
        }
        if (const auto family = RuleFamilyOption(arg)) {
            // Replaces the whole rule set, so earlier rule options are lost: "--flyingKing true
            // --american" plays plain American rules, while the other order changes one flag of
            // them.
            options.rules = *family;
            continue;
        }
        if (!arg.starts_with("--")) {
            return bad("unexpected argument", arg);
        }
        // The options that stand alone are handled above this point, because from here on a
        // missing value is an error.
        const NamedOption option = ReadNamedOption(args, i);
        const std::string& name = option.name;
        if (!option.value) {
            err << "draughts-cli match: --" << name << " needs a value (see match --help)\n";
            return std::nullopt;
        }
        const std::string& text = *option.value;
        if (name == "a" || name == "b") {
            const auto level = ParseLevel(text);
            if (!level) {
                return bad("unknown level", text);
            }
            (name == "a" ? options.a : options.b) = *level;
        } else if (name == "thinkMs" || name == "a-thinkMs" || name == "b-thinkMs") {
            const auto ms = number(text, 1, 3600000);
            if (!ms) {
                return bad("the time for a move is 1 to 3600000 milliseconds, not", text);
            }
            if (name == "thinkMs") {
                options.thinkMs = *ms;
            } else {
                (name == "a-thinkMs" ? options.aThinkMs : options.bThinkMs) = *ms;
            }
        } else if (name == "openings") {
            const auto plies = number(text, 0, 6);
            if (!plies) {
                return bad("the openings are 0 to 6 plies, not", text);
            }
            options.openingPlies = *plies;
        } else if (name == "size") {
            const auto size = ParseInt(text);
            if (!size || (*size != 6 && *size != 8 && *size != 10)) {
                return bad("the board size is 6, 8 or 10, not", text);
            }
            options.size = *size;
        } else if (name == "max-moves") {
            const auto limit = number(text, 1, 100000);
            if (!limit) {
                return bad("the move limit is 1 to 100000, not", text);
            }
            options.maxMoves = *limit;
        } else if (name == "jobs") {
            const auto jobs = number(text, 1, 64);
            if (!jobs) {
                return bad("the jobs are 1 to 64, not", text);
            }
            options.jobs = *jobs;
        } else if (IsRuleOption(name)) {
            if (const auto problem = ApplyRuleOptionOrSayWhy(name, text, arg, options.rules)) {
                return bad(problem->what, problem->given);
            }
        } else {
            return bad("unknown option", arg);
        }
    }
    if (!options.a || !options.b) {
        err << "draughts-cli match: both --a and --b are needed (see match --help)\n";
        return std::nullopt;
    }
    return options;
}

// Every line of `plies` sequences from the start, depth first in the order the game lists them;
// lines that end the game early are left out.
void CollectOpenings(CheckersLogic& logic, Role side, int plies, std::vector<MoveSequence>& line,
                     std::vector<std::vector<MoveSequence>>& openings) {
    if (plies == 0) {
        // With 0 plies this stores one empty line, so the match is a single pair of games from the
        // starting position.
        openings.push_back(line);
        return;
    }
    const auto moves = logic.GetLegalMoves(side);
    if (!moves) {
        return;
    }
    for (const MoveSequence& sequence : *moves) {
        // Each sequence is played on the shared `logic`, followed deeper, and taken back by
        // Undo(1) together with pop_back, so board and line are as they were before the next one.
        // On the 8 by 8 board the default two plies give 7 first moves with 7 replies each: 49
        // openings and 98 games.
        logic.MakeMoveSeq(sequence);
        line.push_back(sequence);
        // The opponent is the side to move now. A game already decided is dropped here, so
        // PlayGame is not handed an opening that is already won.
        if (logic.CheckEndGameGetWinner(Opponent(side)) == Role::NONE) {
            CollectOpenings(logic, Opponent(side), plies - 1, line, openings);
        }
        line.pop_back();
        logic.Undo(1);
    }
}

std::string PositionKey(const CheckersLogic& logic, Role toMove) {
    // The side to move is part of the key, because the same pieces with the other side to move are
    // a different position for the repetition rule.
    std::string key(1, toMove == Role::RED ? 'r' : 'b');
    for (int y = 0; y < logic.boardSize; ++y) {
        // Only cells where x + y is even are visited, starting at column 0 in even rows and column
        // 1 in odd ones. On an 8 by 8 board that is 32 digits, so the key has 33 characters.
        for (int x = y % 2; x < logic.boardSize; x += 2) {
            key += static_cast<char>('0' + static_cast<int>(logic.PieceAt(x, y)));
        }
    }
    return key;
}

// Game `index`: opening index / 2, A with RED when the index is even.
GameEnd PlayGame(const MatchOptions& options, const std::vector<MoveSequence>& opening,
                 std::size_t index) {
    // Games 6 and 7 both use opening 3: A has RED in game 6 and BLACK in game 7. Levels and
    // thinking times are swapped by the same flag, so each player keeps its own time whatever its
    // colour.
    const bool aIsRed = index % 2 == 0;
    const int redLevel = aIsRed ? *options.a : *options.b;
    const int blackLevel = aIsRed ? *options.b : *options.a;
    SelfPlay game(options.size, options.rules, redLevel, blackLevel, Role::RED);
    const int aMs = options.aThinkMs.value_or(options.thinkMs);
    const int bMs = options.bThinkMs.value_or(options.thinkMs);
    game.SetThinkMs(Role::RED, aIsRed ? aMs : bMs);
    game.SetThinkMs(Role::BLACK, aIsRed ? bMs : aMs);
    for (const MoveSequence& sequence : opening) {
        game.Play(sequence);
    }
    std::map<std::string, int> seen;
    // Counting begins with the position after the opening; positions passed on the way there are
    // not counted.
    ++seen[PositionKey(game.Logic(), game.SideToMove())];
    GameEnd end;
    while (true) {
        const Role winner = game.Winner();
        if (winner != Role::NONE) {
            // A won when both tests agree: RED won and A is RED, or BLACK won and A is not RED.
            const bool aWon = (winner == Role::RED) == aIsRed;
            end.points = aWon ? 2 : 0;
            end.how = std::string(winner == Role::RED ? "RED" : "BLACK") + " wins";
            break;
        }
        // Tested after the winner, so a win by the very last allowed move counts as a win and not
        // as a draw.
        if (game.MovesPlayed() >= options.maxMoves) {
            end.how = "draw at the move limit";
            break;
        }
        if (game.PlayNext().empty()) {
            end.how = "draw: no move";  // not reached: Winner() said the side can move
            break;
        }
        // The count is raised first, so the third appearance ends the game. A win on the same move
        // is not looked at before this test.
        if (++seen[PositionKey(game.Logic(), game.SideToMove())] >= 3) {
            end.how = "draw by repetition";
            break;
        }
    }
    end.plies = game.MovesPlayed();
    return end;
}

std::string GameLine(const MatchOptions& options, const std::vector<MoveSequence>& opening,
                     std::size_t index, const GameEnd& end) {
    std::ostringstream line;
    // The printed number starts at 1, while the index starts at 0 and gives A's colour by being
    // even or odd: "game 1" has A as RED.
    line << "game " << index + 1 << ": A (" << LevelName(*options.a) << ") "
         << (index % 2 == 0 ? "RED" : "BLACK") << ", opening";
    for (const MoveSequence& sequence : opening) {
        line << ' ' << DescribeSequence(sequence);
    }
    line << ": " << end.how << " after " << end.plies << " moves, A "
         << (end.points == 2   ? "won"
             : end.points == 1 ? "drew"
                               : "lost");
    return line.str();
}

// Plays the games of `indices` in child processes, `jobs` at a time; each child writes
// "index points plies how" lines to its pipe. Returns false when a child could not be started
// or did not report all its games.
bool PlayInChildren(const MatchOptions& options,
                    const std::vector<std::vector<MoveSequence>>& openings,
                    std::vector<std::optional<GameEnd>>& ends, std::ostream& out,
                    std::ostream& err) {
    const std::size_t games = ends.size();
    const auto jobs = static_cast<std::size_t>(options.jobs);
    std::vector<int> fds;
    std::vector<pid_t> children;
    // fork copies unwritten text along with the rest of memory; emptying the buffers first means
    // no child holds output of the parent that could be printed twice.
    out << std::flush;
    err << std::flush;
    // There are never more children than games: 64 jobs for 2 games start 2 processes.
    for (std::size_t job = 0; job < jobs && job < games; ++job) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            err << "draughts-cli match: cannot make a pipe\n";
            // The children already started are kept and their games collected; the shortfall in
            // their number makes the result false at the end.
            break;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            err << "draughts-cli match: cannot start a process\n";
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            break;
        }
        // The child leaves through _exit, which skips the exit handlers and stream buffers it has
        // from the parent, instead of going on into the collecting code below.
        if (child == 0) {
            ::close(pipeFds[0]);
            // These are the read ends of earlier children's pipes, inherited through fork. Left
            // open, they would keep a sibling's pipe alive after the parent had gone, and its
            // writes would not fail.
            for (int fd : fds) {
                ::close(fd);
            }
            // The games are dealt out in strides, so the children need not talk to each other:
            // with 4 jobs, child 1 plays games 1, 5, 9 and so on.
            for (std::size_t index = job; index < games; index += jobs) {
                const GameEnd end = PlayGame(options, openings[index / 2], index);
                const std::string line = std::to_string(index) + ' ' + std::to_string(end.points) +
                                         ' ' + std::to_string(end.plies) + ' ' + end.how + '\n';
                std::size_t written = 0;
                // write may take only part of the line, so the loop goes on from what was written.
                // An interrupted call is repeated; another failure ends the child with status 1,
                // which the parent sees in waitpid.
                while (written < line.size()) {
                    const ssize_t n =
                        ::write(pipeFds[1], line.data() + written, line.size() - written);
                    if (n < 0 && errno == EINTR) {
                        continue;
                    }
                    if (n <= 0) {
                        ::_exit(1);
                    }
                    written += static_cast<std::size_t>(n);
                }
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        // The parent has just closed its copy of the write end. That is needed because a read
        // reports the end only once no write end is open, and it comes before the next fork, so
        // later children do not inherit one either.
        fds.push_back(pipeFds[0]);
        children.push_back(child);
    }
    // One buffer per child, since the texts of different children arrive interleaved.
    std::vector<std::string> pending(fds.size());
    std::vector<bool> open(fds.size(), !fds.empty());
    std::size_t openCount = fds.size();
    while (openCount > 0) {
        std::vector<pollfd> polls;
        // Only open pipes are polled, so a place in `polls` is not a child's number; this maps it
        // back. With child 0 of three finished, places 0 and 1 stand for children 1 and 2.
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (open[i]) {
                polls.push_back({fds[i], POLLIN, 0});
                which.push_back(i);
            }
        }
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (std::size_t p = 0; p < polls.size(); ++p) {
            // Any event leads to a read, not just POLLIN: when a child has closed its end, poll
            // may report only a hang-up, and the read that returns 0 is what retires the pipe.
            if (polls[p].revents == 0) {
                continue;
            }
            const std::size_t i = which[p];
            char buffer[4096];
            const ssize_t n = ::read(fds[i], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // End of file and a read error both retire the pipe. Whether the child did its work is
            // judged later by its exit status and by the slots left empty in `ends`.
            if (n <= 0) {
                open[i] = false;
                --openCount;
                ::close(fds[i]);
                continue;
            }
            pending[i].append(buffer, static_cast<std::size_t>(n));
            // A read can stop in the middle of a line or bring several lines. Complete ones are
            // cut off the front, and the rest waits for the next read.
            for (auto newline = pending[i].find('\n'); newline != std::string::npos;
                 newline = pending[i].find('\n')) {
                std::istringstream fields(pending[i].substr(0, newline));
                pending[i].erase(0, newline + 1);
                std::size_t index = 0;
                GameEnd end;
                fields >> index >> end.points >> end.plies;
                // The ending has spaces in it, so it is taken as the rest of the line: "5 2 47 RED
                // wins" gives index 5, points 2, plies 47 and "RED wins".
                std::getline(fields >> std::ws, end.how);
                // The index comes from text, so it is checked against the number of games before
                // it is used as a slot.
                if (fields && index < games) {
                    ends[index] = end;
                    if (options.games) {
                        out << GameLine(options, openings[index / 2], index, end) << std::endl;
                    }
                }
            }
        }
    }
    // Fewer children than planned means that a pipe or a fork failed above.
    bool ok = children.size() == std::min(jobs, games);
    for (const pid_t child : children) {
        int status = 0;
        // Waiting comes after the pipes are read to their end: a child stuck writing to a full
        // pipe would not exit. Each child is waited for even when `ok` is already false, so none
        // is left as a zombie.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

}  // namespace

int RunMatch(std::span<char* const> args, std::istream& /*in*/, std::ostream& out,
             std::ostream& err) {
    // Looked for before the options are parsed, so help is printed even beside wrong or incomplete
    // options.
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
    CheckersLogic start(options->size, options->rules);
    std::vector<MoveSequence> line;
    std::vector<std::vector<MoveSequence>> openings;
    CollectOpenings(start, Role::RED, options->openingPlies, line, openings);
    // Two slots per opening, one for each colour. A slot that stays empty marks a game whose
    // result did not arrive.
    std::vector<std::optional<GameEnd>> ends(2 * openings.size());
    bool complete = true;
    if (options->jobs == 1) {
        for (std::size_t index = 0; index < ends.size(); ++index) {
            ends[index] = PlayGame(*options, openings[index / 2], index);
            if (options->games) {
                out << GameLine(*options, openings[index / 2], index, *ends[index]) << std::endl;
            }
        }
    } else {
        complete = PlayInChildren(*options, openings, ends, out, err);
    }
    int won = 0;
    int drawn = 0;
    int lost = 0;
    for (const auto& end : ends) {
        // Missing games are left out of the score altogether and not counted as draws or losses.
        if (!end) {
            complete = false;
            continue;
        }
        (end->points == 2 ? won : end->points == 1 ? drawn : lost) += 1;
    }
    const int played = won + drawn + lost;
    char percent[32];
    // A draw is worth half a win: 90 won and 6 drawn out of 98 is 93 / 98, printed as 94.9. With
    // no game played the score is 0.0, which avoids dividing by zero.
    std::snprintf(percent, sizeof percent, "%.1f",
                  played == 0 ? 0.0 : 100.0 * (won + 0.5 * drawn) / played);
    out << "A (" << LevelName(*options->a) << ") against B (" << LevelName(*options->b)
        << "): " << played << " games, A won " << won << ", drew " << drawn << ", lost " << lost
        << ", A scores " << percent << " %\n";
    // The score line is already out by now, so a partial result can still be read; the message and
    // status 1 tell it from a full one, and status 2 is kept for bad options.
    if (!complete) {
        err << "draughts-cli match: " << ends.size() - static_cast<std::size_t>(played) << " of "
            << ends.size() << " games did not finish\n";
        return 1;
    }
    return 0;
}

}  // namespace draughts::cli
