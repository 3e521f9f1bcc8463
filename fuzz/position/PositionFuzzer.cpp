// Feeds arbitrary bytes to the position reader of draughts-cli and, for every position it
// accepts, lists the legal sequences and plays and takes back each one. Nothing may crash; the
// counters must match the board, undo must restore the position, and the position must read back
// the same after being written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/PositionJson.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = draughts::cli::ParsePosition(text);
    if (!read.value) {
        // However deep or long the input, the error quotes only a short excerpt of it.
        Check(!read.error.empty() && read.error.size() < 200);
        return 0;
    }
    draughts::CheckersLogic& logic = read.value->logic;
    const draughts::Role turn = read.value->turn;

    const auto written = draughts::cli::WritePosition(logic, turn);
    const auto again = draughts::cli::ParsePosition(written.dump());
    Check(again.value && again.value->logic.Board == logic.Board &&
          again.value->logic.redCount == logic.redCount &&
          again.value->logic.blackCount == logic.blackCount);

    const auto cells = logic.Board;
    const auto moves = logic.GetLegalMoves(turn);
    Check(logic.Board == cells);
    (void)logic.CheckEndGameGetWinner(turn);
    if (!moves) {
        return 0;
    }
    Check(!moves->empty());
    for (const draughts::MoveSequence& sequence : *moves) {
        logic.MakeMoveSeq(sequence);
        (void)logic.GetLegalMoves(draughts::Opponent(turn));
        logic.Undo(1);
        Check(logic.Board == cells && logic.histories->empty());
        Check(logic.redCount == again.value->logic.redCount &&
              logic.blackCount == again.value->logic.blackCount);
    }
    return 0;
}
