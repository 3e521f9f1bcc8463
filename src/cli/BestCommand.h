#pragma once

#include <iosfwd>
#include <span>

namespace draughts::cli {

// draughts-cli best: the computer's sequence for positions read as JSON lines.
int RunBest(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace draughts::cli
