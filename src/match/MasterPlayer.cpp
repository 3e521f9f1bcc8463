/*
 * Runs a search on a copy of the position and hands the result back through the shared moves and
 * done flag. With threads, a closure locks the shared engine, searches and calls Finish; in a
 * browser build without them, the position is encoded and sent to a worker, whose answer arrives
 * in OnWorkerReply. Both paths end in Finish, also after a logged failure, so a caller polling the
 * flag then finds an empty sequence.
 */
#include "match/MasterPlayer.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "ai/MasterEngine.h"
#include "engine/base/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "worker/SearchMessage.h"
#endif

namespace draughts {

struct MasterPlayer::Engine {
    std::mutex busy;
    MasterEngine engine{MasterEngine::kDesktopTableBytes};
};

namespace {

void Finish(const MasterPlayer::Search& search, MoveSequence moves) {
    *search.moves = std::move(moves);
    search.done->store(true, std::memory_order_release);
}

// The copy a search works on: the position and the history that led to it, so that the engine
// sees repetitions.
std::shared_ptr<const CheckersLogic> PositionToSearch(const CheckersLogic& live) {
    auto copy = std::make_shared<CheckersLogic>(live.Clone());
    // The copy gets a list of its own, so moves later added to the live game's list do not reach a
    // running search.
    if (live.histories) {
        copy->histories = std::make_shared<CheckersLogic::HistoryList>(*live.histories);
    }
    return copy;
}

#ifdef __EMSCRIPTEN__

constexpr const char* kWorkerScript = "draughts-master.js";

// One search waiting for the worker's answer.
struct PendingReply {
    std::shared_ptr<const CheckersLogic> position;
    CheckersLogic::Role side;
    MasterPlayer::Search search;
};

void OnWorkerReply(char* data, int size, void* arg) {
    // Takes back the object that Start allocated with new, so it is freed on return.
    std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(arg));
    MoveSequence chosen;
    const auto reply =
        worker::DecodeReply(std::span<const char>(data, static_cast<std::size_t>(size)));
    // The reply names its choice only by index, so the legal list is built again from the same
    // position and side; with 7 sequences, 0 to 6 are accepted and 7 leaves the result empty.
    const auto legal = pending->position->GetLegalMoves(pending->side);
    if (!reply) {
        engine::Log::Error("the search worker's answer does not read");
    } else if (legal && reply->moveIndex >= 0 &&
               static_cast<std::size_t>(reply->moveIndex) < legal->size()) {
        chosen = (*legal)[static_cast<std::size_t>(reply->moveIndex)];
        engine::Log::Info("the search worker answered: depth " + std::to_string(reply->depth) +
                          ", " + std::to_string(reply->nodes) + " nodes");
    } else if (legal) {
        engine::Log::Error("the search worker chose no legal sequence");
    }
    Finish(pending->search, std::move(chosen));
}

worker_handle Worker() {
    static const worker_handle handle = emscripten_create_worker(kWorkerScript);
    return handle;
}

#endif

}  // namespace

MasterPlayer::MasterPlayer() = default;
MasterPlayer::~MasterPlayer() = default;

bool MasterPlayer::CanStop() {
    return BackgroundThread::UsesThreads();
}

BackgroundThread MasterPlayer::Start(const CheckersLogic& live, Role side, std::int32_t thinkMs,
                                     const Search& search) {
    // Cleared before the search begins, so a flag left raised by an earlier search is not taken
    // for this one's.
    search.done->store(false, std::memory_order_relaxed);
    std::shared_ptr<const CheckersLogic> position = PositionToSearch(live);
#ifdef __EMSCRIPTEN__
    if (!BackgroundThread::UsesThreads()) {
        // Encoded first, because the next statement moves the position into the pending record.
        std::vector<char> request = worker::EncodeRequest(*position, side, thinkMs);
        auto* pending = new PendingReply{std::move(position), side, search};
        emscripten_call_worker(Worker(), "draughts_master_search", request.data(),
                               static_cast<int>(request.size()), OnWorkerReply, pending);
        return BackgroundThread();
    }
#endif
    if (!engine_) {
        engine_ = std::make_shared<Engine>();
    }
    // The closure shares ownership of the engine and the search's flags, so they outlive this
    // player if it is destroyed first.
    return BackgroundThread::Start([shared = engine_, position, side, thinkMs, search] {
        MoveSequence chosen;
        try {
            // A search still stopping for an earlier request finishes first.
            const std::lock_guard lock(shared->busy);
            MasterLimits limits;
            limits.thinkMs = thinkMs;
            limits.stop = search.stop.get();
            chosen = shared->engine.Search(*position, side, limits).sequence;
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("The master search failed: ") + error.what());
        }
        Finish(search, std::move(chosen));
    });
}

}  // namespace draughts
