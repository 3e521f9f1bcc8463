/*
 * Keeps the counts of wins, losses and draws for each named mode as separate integers in the
 * shared preference store. Nothing is cached here: a read builds its key from a count name and a
 * mode name and asks the store, while adding or clearing sets values there and then commits once.
 * The table of mode names decides which modes are counted, summed and cleared.
 */
#include "settings/ResultRecord.h"

#include <iterator>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"
#include "saves/GameModeNames.h"

namespace draughts::ResultRecord {

namespace {

std::string Key(std::string_view count, GameModeType mode) {
    return "kRecord" + std::string(count) + std::string(GameModeName(mode));
}

// A negative stored value, say -3, reads as 0, so callers get no count below zero.
std::int32_t Read(std::string_view count, GameModeType mode) {
    const std::int32_t value = engine::Preferences().GetInt(Key(count, mode), 0);
    return value > 0 ? value : 0;
}

bool Commit(std::string_view what) {
    if (!engine::Preferences().Commit()) {
        engine::Log::Warning("the record of results could not be written after " +
                             std::string(what) + "; it holds for this run");
        return false;
    }
    return true;
}

// The order matters: Add indexes this by GameResult (Win 0, Loss 1, Draw 2), and CountsFor reads
// it by position.
constexpr std::string_view kCounts[] = {"Wins", "Losses", "Draws"};

}  // namespace

ResultCounts CountsFor(GameModeType mode) {
    if (GameModeName(mode).empty()) {
        return {};
    }
    return {Read(kCounts[0], mode), Read(kCounts[1], mode), Read(kCounts[2], mode)};
}

ResultCounts Total() {
    ResultCounts total;
    for (std::size_t i = 0; i < std::size(kGameModeNames); ++i) {
        const ResultCounts counts = CountsFor(static_cast<GameModeType>(i));
        total.wins += counts.wins;
        total.losses += counts.losses;
        total.draws += counts.draws;
    }
    return total;
}

bool Add(GameModeType mode, GameResult result) {
    if (GameModeName(mode).empty()) {
        return false;
    }
    const std::string_view count = kCounts[static_cast<std::size_t>(result)];
    const std::int32_t now = Read(count, mode);
    // A count at the 32-bit maximum stays there, since one more would overflow.
    if (now < std::numeric_limits<std::int32_t>::max()) {
        engine::Preferences().SetInt(Key(count, mode), now + 1);
    }
    return Commit("a finished game");
}

bool Reset() {
    for (std::size_t i = 0; i < std::size(kGameModeNames); ++i) {
        for (const std::string_view count : kCounts) {
            engine::Preferences().SetInt(Key(count, static_cast<GameModeType>(i)), 0);
        }
    }
    return Commit("the reset");
}

}  // namespace draughts::ResultRecord
