#pragma once

#include <iosfwd>
#include <span>

namespace draughts::cli {

// draughts-cli match: two computer players over every opening of a few plies, colours swapped.
int RunMatch(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace draughts::cli
