#pragma once

#include <iosfwd>
#include <span>

namespace draughts::cli {

// draughts-cli pdn [--board] [rules...] [FILE...]: reads PDN games and replays each against the
// rules, telling the final position or the first move that cannot be played.
int RunPdn(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace draughts::cli
