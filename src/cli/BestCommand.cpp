/*
 * Turns each position line into the move a computer player of the requested level makes there.
 * RunBest hands Answer to RunLineCommand, which reads the lines, writes the answers and sets the
 * exit status. Answer checks the keys, refuses a finished game, and then asks MasterEngine at
 * level 4 or MinimaxAgents below it. The lower levels share one static depth limit, so it is
 * stored after the agent is built and read back after the move.
 */
#include "cli/BestCommand.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ai/MasterEngine.h"
#include "ai/MinimaxAgents.h"
#include "cli/LineCommand.h"
#include "cli/PositionJson.h"

namespace draughts::cli {
namespace {

constexpr std::string_view kHelp =
    R"(usage: draughts-cli best < positions.jsonl

Reads one position per line on standard input, in the form draughts-cli moves reads, with the
computer's level, and writes one line per position: the sequence the computer plays there.

input line: a position of draughts-cli moves (see moves --help) with more keys:
  "level"        0 to 4 (EASY, MEDIUM, HARD, EXPERT, MASTER), required
  "searchDepth"  levels 0 to 3: 1 to 4, the depth limit the computer players share before
                 the move; left out, it is level + 1, what setting up a computer of that
                 level leaves
  "thinkMs"      level 4: the time budget, 1 to 3600000 milliseconds (default 1000, the
                 game's; left out with "maxDepth" given, no time limit)
  "maxDepth"     level 4: search this many plies, 1 to 64, for answers that do not depend
                 on the machine's speed

output line:
  {"move":[{"from":[x,y],"to":[x,y],"killed":[x,y]},...],"searchDepth":D}
  the steps as draughts-cli moves writes them, and the shared depth limit after the move
  (a MEDIUM or EXPERT computer lowers it on a turn without a capture); at level 4
  {"move":[...],"depth":D,"score":S,"nodes":N}
  the depth of the last finished iteration (0 for a move that is the only one), the score
  for the side to move (a man is worth 100, a won game about 30000) and the positions
  searched. A line that cannot be
  read, or whose side to move has no legal sequence or has already won, gets
  {"error":"..."} and the run goes on. Blank lines are skipped.

Level 0, and level 1 on a turn without a capture, pick at random from the seconds of the
clock: the same position gives the same answer within one second.

exit status: 0, or 1 when any line was an error.
)";

// Reads an integer key of `object` in [low, high]; `error` says what is wrong otherwise.
std::optional<int> ReadInteger(const nlohmann::json& object, const char* key, int low, int high,
                               std::string& error) {
    const auto found = object.find(key);
    if (found == object.end()) {
        error = std::string("\"") + key + "\" is missing";
        return std::nullopt;
    }
    // Only JSON integers pass, so 3.0 and "3" are refused. The range is tested on 64 bits before
    // the narrowing cast: 4294967298 is too large here, whereas casting first would turn it into
    // 2.
    if (!found->is_number_integer() || found->get<std::int64_t>() < low ||
        found->get<std::int64_t>() > high) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) +
                " to " + std::to_string(high);
        return std::nullopt;
    }
    return static_cast<int>(found->get<std::int64_t>());
}

std::string SideName(Role side) {
    return side == Role::RED ? "RED" : "BLACK";
}

// The answer for one input line: {"move":...,"searchDepth":...} or {"error":...}.
nlohmann::ordered_json Answer(const std::string& line) {
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    // Called only before another key is set, so an error line holds "error" and nothing else.
    const auto fail = [&answer](std::string message) {
        answer["error"] = std::move(message);
        return answer;
    };
    // With exceptions turned off, bad JSON comes back as a discarded value, which allows a plain
    // message here instead of the general one RunLineCommand gives for a throw.
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded()) {
        return fail("the line is not valid JSON");
    }
    // The four names are the keys this command reads itself, on top of those of a position.
    auto read = ReadPosition(object, {"level", "searchDepth", "thinkMs", "maxDepth"});
    if (!read.value) {
        return fail(read.error);
    }
    std::string error;
    const auto level = ReadInteger(object, "level", 0, 4, error);
    if (!level) {
        return fail(error);
    }
    // A key that does not fit the level is an error and not ignored, so a caller cannot believe
    // that a limit was in force when it was not.
    for (const char* key : {"thinkMs", "maxDepth"}) {
        if (*level != 4 && object.contains(key)) {
            return fail(std::string("\"") + key + "\" is for level 4 only");
        }
    }
    if (*level == 4 && object.contains("searchDepth")) {
        return fail("\"searchDepth\" is for levels 0 to 3 only");
    }
    MasterLimits limits;
    if (*level == 4) {
        if (object.contains("maxDepth")) {
            const auto maxDepth = ReadInteger(object, "maxDepth", 1, 64, error);
            if (!maxDepth) {
                return fail(error);
            }
            limits.maxDepth = *maxDepth;
            // The order of these two blocks matters. "maxDepth" alone switches the time limit off,
            // and a "thinkMs" read after it puts one back: {"maxDepth":6} searches 6 plies however
            // long it takes, and adding "thinkMs":500 sets both limits.
            limits.thinkMs = 0;
        }
        if (object.contains("thinkMs")) {
            const auto thinkMs = ReadInteger(object, "thinkMs", 1, 3600000, error);
            if (!thinkMs) {
                return fail(error);
            }
            limits.thinkMs = *thinkMs;
        }
    }
    std::optional<int> depth;
    if (object.contains("searchDepth")) {
        depth = ReadInteger(object, "searchDepth", 1, 4, error);
        if (!depth) {
            return fail(error);
        }
    }
    const CheckersLogic& logic = read.value->logic;
    const Role side = read.value->turn;
    const Role winner = logic.CheckEndGameGetWinner(side);
    // Tested before a search starts, so the engines are asked only for positions in which a move
    // is due. The winner can be either side; the loser's piece count then tells a side with no
    // pieces from one that has pieces but cannot move.
    if (winner != Role::NONE) {
        const Role loser = Opponent(winner);
        const bool noPieces = (loser == Role::RED ? logic.redCount : logic.blackCount) <= 0;
        return fail("the game is over: " + SideName(loser) +
                    (noPieces ? " has no pieces left" : " has no legal sequence"));
    }
    if (*level == 4) {
        MasterEngine engine;
        const MasterResult result = engine.Search(logic, side, limits);
        // WriteMoves takes a list, so the one sequence is wrapped in a vector and the first entry
        // of "moves" taken back out. This keeps the steps in the same form as in draughts-cli
        // moves.
        answer["move"] = WriteMoves(std::vector<MoveSequence>{result.sequence})["moves"][0];
        answer["depth"] = result.depth;
        answer["score"] = result.score;
        answer["nodes"] = result.nodes;
        return answer;
    }
    MinimaxAgents agent(side, Opponent(side), *level);
    if (depth) {
        // Must follow the agent's construction, which sets the shared limit itself: at level 2
        // with "searchDepth" 1, the limit is 3 after the constructor and 1 after this line. Stored
        // earlier, the 1 would be lost.
        MinimaxAgents::searchDepth.store(*depth);
    }
    const MoveSequence move = agent.StartAiMakeMove(logic, true);
    answer["move"] = WriteMoves(std::vector<MoveSequence>{move})["moves"][0];
    // Read after the move, because the move itself may lower the limit.
    answer["searchDepth"] = MinimaxAgents::searchDepth.load();
    return answer;
}

}  // namespace

int RunBest(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err) {
    // A search may take seconds: each answer leaves as soon as it is known.
    return RunLineCommand({"best", kHelp, true, Answer}, args, in, out, err);
}

}  // namespace draughts::cli
