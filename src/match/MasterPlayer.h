#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "match/BackgroundThread.h"
#include "rules/CheckersLogic.h"

namespace draughts {

// The strongest computer player of a match, off the frame thread: its searches run on a
// background thread where the build has threads, and in the browser in a Web Worker (a small
// program of its own holding only the rules and the engine, called by message). A search writes
// the chosen sequence, then raises its done flag (release); the frame polls the flag.
class MasterPlayer {
public:
    using Role = CheckersLogic::Role;

    // The budget of the computer's move, and of a suggested move for the player.
    static constexpr std::int32_t kMoveThinkMs = 1000;
    static constexpr std::int32_t kSuggestionThinkMs = 500;

    struct Search {
        std::shared_ptr<MoveSequence> moves;
        std::shared_ptr<std::atomic<bool>> done;
        // Raised by the frame: a search on a thread then returns the best move it has found at
        // once. The worker's search runs to its budget.
        std::shared_ptr<std::atomic<bool>> stop;
    };

    MasterPlayer();
    ~MasterPlayer();
    MasterPlayer(const MasterPlayer&) = delete;
    MasterPlayer& operator=(const MasterPlayer&) = delete;

    // Searches `side` in a copy of `live` (its history included) taken now. An empty result means
    // the side has no move or the search failed (logged). The thread's handle is returned; a
    // worker's search has none.
    BackgroundThread Start(const CheckersLogic& live, Role side, std::int32_t thinkMs,
                           const Search& search);

    // Whether a search can be stopped part-way (it runs on a thread).
    static bool CanStop();

    // The engine of the searches that run on threads; one search uses it at a time.
    struct Engine;

private:
    std::shared_ptr<Engine> engine_;
};

}  // namespace draughts
