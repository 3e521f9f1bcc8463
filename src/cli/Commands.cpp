/*
 * Holds the table of sub-commands, tying the word a user types to its summary and to the function
 * that runs it.
 */
#include "cli/BestCommand.h"
#include "cli/Command.h"
#include "cli/MatchCommand.h"
#include "cli/PdnCommand.h"
#include "cli/PlayCommand.h"
#include "cli/SnapshotCommand.h"

namespace draughts::cli {

int RunMoves(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);
int RunPerft(std::span<char* const> args, std::istream& in, std::ostream& out, std::ostream& err);

std::span<const Command> AllCommands() {
    // Static, because the returned span only points at the array. "help" has no function, so a
    // caller must deal with a null `run` before calling through it. The order here is the order
    // users see.
    static const Command commands[] = {
        {"help", "list the commands", nullptr},
        {"moves", "legal sequences of positions read as JSON lines", RunMoves},
        {"perft", "leaf counts of the move tree from the opening", RunPerft},
        {"snapshot", "show or make an unfinished-game file", RunSnapshotCommand},
        {"best", "the computer's sequence for positions read as JSON lines", RunBest},
        {"play", "a whole game between two computer players, printed move by move", RunPlay},
        {"pdn", "replays PDN games against the rules", RunPdn},
        {"match", "two computer players over every short opening, colours swapped", RunMatch},
    };
    return commands;
}

}  // namespace draughts::cli
