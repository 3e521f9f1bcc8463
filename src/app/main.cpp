/*
 * Parses the options, starts the game and runs it, ending with status 2 for bad options, 1 for a
 * failed start and otherwise what Run returns.
 */
#include <iostream>
#include <span>

#include "app/GameApp.h"
#include "app/Options.h"

#ifdef __EMSCRIPTEN__
#include "app/WebQueries.h"
#endif

int main(int argc, char** argv) {
    const std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
    const draughts::ParsedOptions parsed = draughts::ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "draughts: " << parsed.error << " (see draughts --help)\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << draughts::UsageText();
        return 0;
    }
    std::string error;
    auto game = draughts::GameApp::Start(*parsed.options, &error);
    if (!game) {
        std::cerr << "draughts: " << error << '\n';
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // Set before Run, so that queries made during the game find it.
    draughts::AnswerWebQueries(*game);
#endif
    return game->Run();
}
