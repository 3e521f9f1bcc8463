#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "rules/CheckersLogic.h"

namespace draughts::worker {

// The messages between the game and the search worker, which share no memory: a position to
// search (size, the six rule flags, every cell and the history that led there, for draws by
// repetition) with the side to move and the time budget, and the answer. Both are small byte
// strings in a fixed little-endian layout; a message that does not read whole is refused.
struct SearchRequest {
    std::shared_ptr<CheckersLogic> position;
    CheckersLogic::Role side = CheckersLogic::Role::RED;
    std::int32_t thinkMs = 0;
};

// The chosen sequence as its index among position.GetLegalMoves(side), so that the game plays
// one of its own sequences; -1 for none.
struct SearchReply {
    std::int32_t moveIndex = -1;
    std::int32_t depth = 0;
    std::int32_t score = 0;
    std::uint64_t nodes = 0;
};

std::vector<char> EncodeRequest(const CheckersLogic& position, CheckersLogic::Role side,
                                std::int32_t thinkMs);
std::optional<SearchRequest> DecodeRequest(std::span<const char> bytes);

std::vector<char> EncodeReply(const SearchReply& reply);
std::optional<SearchReply> DecodeReply(std::span<const char> bytes);

// The index of `sequence` among the legal sequences of `side`, -1 when it is none of them.
std::int32_t IndexOfLegal(const CheckersLogic& position, CheckersLogic::Role side,
                          const MoveSequence& sequence);

}  // namespace draughts::worker
