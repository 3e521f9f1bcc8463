#include "cli/Command.h"

namespace draughts::cli {

std::span<const Command> AllCommands() {
    static const Command commands[] = {
        {"help", "list the commands", nullptr},
    };
    return commands;
}

}  // namespace draughts::cli
