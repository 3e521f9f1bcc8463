#include "cli/Command.h"
#include "cli/PlayCommand.h"

namespace draughts::cli {

std::span<const Command> AllCommands() {
    static const Command commands[] = {
        {"help", "list the commands", nullptr},
        {"play", "a whole game between two computer players, printed move by move", RunPlay},
    };
    return commands;
}

}  // namespace draughts::cli
