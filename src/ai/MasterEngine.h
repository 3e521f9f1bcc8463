#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "rules/CheckersLogic.h"

namespace draughts {

namespace master {
class SearchState;
}

// The limits of one MasterEngine::Search.
struct MasterLimits {
    // The time budget in milliseconds; the search returns within it (plus a few milliseconds).
    // 0 or less: no time limit (then maxDepth must be set).
    int thinkMs = 1000;
    // > 0: search this many plies and no more, for reproducible runs (the time budget still
    // applies when thinkMs > 0 too).
    int maxDepth = 0;
    // Set by another thread: the search returns the last finished iteration's move at once.
    const std::atomic<bool>* stop = nullptr;
};

struct MasterResult {
    // One of logic.GetLegalMoves(side)'s sequences; empty when `side` has no move.
    MoveSequence sequence;
    // The last completed iteration (0 when the move was the only one, or no search ran).
    int depth = 0;
    // From `side`'s point of view: a man is worth 100; a won game scores near kWinScore.
    int score = 0;
    std::uint64_t nodes = 0;
};

// The strongest computer player: iterative deepening principal variation search with aspiration
// windows, a transposition table, quiescence over captures and an evaluation that knows
// draughts, on the bit layout of the rules engine. Positions that layout does not hold get
// EXPERT's search instead. One engine serves one thread at a time; engines share nothing.
class MasterEngine {
public:
    using Role = CheckersLogic::Role;

    static constexpr std::size_t kDesktopTableBytes = 16u << 20;
    static constexpr std::size_t kBrowserTableBytes = 8u << 20;
    static constexpr int kWinScore = 30000;

    explicit MasterEngine(std::size_t tableBytes = kDesktopTableBytes);
    ~MasterEngine();
    MasterEngine(const MasterEngine&) = delete;
    MasterEngine& operator=(const MasterEngine&) = delete;
    MasterEngine(MasterEngine&&) noexcept;
    MasterEngine& operator=(MasterEngine&&) noexcept;

    // The move of `side` in `logic` (only read). The game's history in `logic` counts for draws
    // by repetition. A side with a single legal sequence gets it at once.
    MasterResult Search(const CheckersLogic& logic, Role side, const MasterLimits& limits);

    // Forgets what earlier searches learnt (the table, the move-ordering statistics).
    void NewGame();

private:
    std::unique_ptr<master::SearchState> state_;
};

}  // namespace draughts
