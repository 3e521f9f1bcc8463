// The search worker of the browser build: a program of its own, run by the page as a Web Worker,
// holding only the rules and the strongest engine. The game sends it a position to search and
// gets back the chosen sequence, so that the page's frames never wait for a search.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <tuple>

#include "ai/MasterEngine.h"
#include "worker/SearchMessage.h"

namespace draughts::worker {
namespace {

constexpr std::int32_t kLongestThinkMs = 10000;

MasterEngine& Engine() {
    static MasterEngine engine(MasterEngine::kBrowserTableBytes);
    return engine;
}

auto RulesOf(const CheckersLogic& logic) {
    return std::make_tuple(logic.rules, logic.BoardSize());
}

SearchReply Answer(std::span<const char> message) {
    SearchReply reply;
    const std::optional<SearchRequest> request = DecodeRequest(message);
    if (!request) {
        return reply;
    }
    // What the engine learnt under other rules or on another board does not carry over.
    static std::optional<decltype(RulesOf(*request->position))> lastRules;
    if (lastRules != RulesOf(*request->position)) {
        Engine().NewGame();
        lastRules = RulesOf(*request->position);
    }
    MasterLimits limits;
    limits.thinkMs = std::clamp(request->thinkMs, 1, kLongestThinkMs);
    const MasterResult result = Engine().Search(*request->position, request->side, limits);
    reply.moveIndex = IndexOfLegal(*request->position, request->side, result.sequence);
    reply.depth = result.depth;
    reply.score = result.score;
    reply.nodes = result.nodes;
    return reply;
}

}  // namespace
}  // namespace draughts::worker

extern "C" EMSCRIPTEN_KEEPALIVE void draughts_master_search(char* data, int size) {
    draughts::worker::SearchReply reply;
    try {
        if (data != nullptr && size > 0) {
            reply = draughts::worker::Answer(
                std::span<const char>(data, static_cast<std::size_t>(size)));
        }
    } catch (const std::exception&) {
        reply = draughts::worker::SearchReply();
    }
    std::vector<char> bytes = draughts::worker::EncodeReply(reply);
    emscripten_worker_respond(bytes.data(), static_cast<int>(bytes.size()));
}
