#pragma once

#include <iosfwd>
#include <span>

namespace draughts::cli {

// draughts-cli play: a whole game between two computer players, printed move by move.
int RunPlay(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace draughts::cli
