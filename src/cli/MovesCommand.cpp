/*
 * Lists the legal sequences of the side to move for positions read as JSON lines. Answer does the
 * work for one line, with PositionJson reading the position and writing the result, while
 * RunLineCommand handles arguments, input and exit status.
 */
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/LineCommand.h"
#include "cli/PositionJson.h"

namespace draughts::cli {
namespace {

constexpr std::string_view kHelp =
    R"(usage: draughts-cli moves < positions.jsonl

Reads one position per line on standard input and writes one line per position:
the legal sequences of the side to move, in the order the game lists them.

input line:
  {"size":8,"rules":{"captureBackward":true,"flyingKing":true,
   "flyingKingStopAfterCapture":false,"kingCapturePriority":true,
   "captureMandatory":true,"captureMandatoryMaxMen":false},
   "turn":"RED","red":[[x,y],...],"redKings":[...],"black":[...],"blackKings":[...]}
  size is 6, 8 or 10; a rule left out keeps the value shown; turn defaults to RED;
  a piece list left out is empty. (0,0) is a playable corner, x + y is even on
  every playable cell, RED moves toward higher y.

output line:
  {"moves":[[{"from":[x,y],"to":[x,y],"killed":[x,y]},...],...]}
  "killed" is null for a step that captures nothing; {"moves":null} when the side
  has no move. A line that cannot be read gets {"error":"..."} and the run goes on.
  Blank lines are skipped.

exit status: 0, or 1 when any line was an error.
)";

// The legal sequences of one position, or what is wrong with the line.
nlohmann::ordered_json Answer(const std::string& line) {
    // Takes the raw line, so broken JSON and an unusable position both come back through
    // read.error.
    auto read = ParsePosition(line);
    if (!read.value) {
        nlohmann::ordered_json error = nlohmann::ordered_json::object();
        // This key is what makes RunLineCommand end with status 1.
        error["error"] = read.error;
        return error;
    }
    return WriteMoves(read.value->logic.GetLegalMoves(read.value->turn));
}

}  // namespace

int RunMoves(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err) {
    // With false, answers may wait in the stream's buffer until the flush at the end of the run.
    return RunLineCommand({"moves", kHelp, false, Answer}, args, in, out, err);
}

}  // namespace draughts::cli
