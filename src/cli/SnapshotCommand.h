#pragma once

#include <iosfwd>
#include <span>

namespace draughts::cli {

// draughts-cli snapshot show FILE | snapshot make ...: prints a stored unfinished game, or plays
// random legal plies and stores the game as the game screen does at the start of a human turn.
int RunSnapshotCommand(std::span<char* const> args, std::istream& in, std::ostream& out,
                       std::ostream& err);

}  // namespace draughts::cli
