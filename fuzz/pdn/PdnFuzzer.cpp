// Feeds arbitrary text to the PDN reader and replays every game it finds against the rules.
// Nothing may crash or hang; a game played to its end has played every move it holds; the
// counters of every final position match its board; and what the writer makes of a game reads
// back as the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Pdn.h"
#include "rules/PdnReplay.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckCounters(const draughts::CheckersLogic& logic) {
    int red = 0;
    int black = 0;
    for (int x = 0; x < logic.boardSize; ++x) {
        for (int y = 0; y < logic.boardSize; ++y) {
            const draughts::Role side = draughts::SideOf(logic.PieceAt(x, y));
            red += side == draughts::Role::RED ? 1 : 0;
            black += side == draughts::Role::BLACK ? 1 : 0;
        }
    }
    Check(red == logic.redCount && black == logic.blackCount);
}

bool SameGame(const draughts::PdnGame& a, const draughts::PdnGame& b) {
    if (a.tags.size() != b.tags.size() || a.moves.size() != b.moves.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.tags.size(); ++i) {
        if (a.tags[i].name != b.tags[i].name || a.tags[i].value != b.tags[i].value) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.moves.size(); ++i) {
        if (a.moves[i].text != b.moves[i].text) {
            return false;
        }
    }
    // The writer numbers moves; without one, nothing says which of a pair comes first.
    return (a.moves.empty() || a.firstIsSecondOfPair == b.firstIsSecondOfPair) &&
           (a.result.empty() ? "*" : a.result) == (b.result.empty() ? "*" : b.result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<draughts::PdnGame> games = draughts::ReadPdn(text);
    for (const draughts::PdnGame& game : games) {
        const draughts::PdnReplay replay = draughts::ReplayPdn(game);
        if (replay.error.empty()) {
            Check(replay.played == game.moves.size());
        }
        if (replay.final) {
            CheckCounters(*replay.final);
        }
        const std::vector<draughts::PdnGame> again =
            draughts::ReadPdn(draughts::WritePdn(game, game.firstIsSecondOfPair));
        Check(again.size() == 1 && !again.front().readError && SameGame(game, again.front()));
    }
    return 0;
}
