#include "ai/MasterEngine.h"

#include <algorithm>

#include "ai/HeuristicCalculation.h"
#include "ai/MasterSearch.h"
#include "ai/SequenceSearch.h"
#include "rules/Generators.h"

namespace draughts {
namespace {

// EXPERT's choice, as a new EXPERT computer makes it: 4 plies on a turn with a capture, the 3
// plies of its fallback otherwise. The depth limit the four strengths share is left alone.
MasterResult ExpertChoice(const CheckersLogic& logic, Role side) {
    CheckersLogic clone = logic.Clone();
    const auto moves = clone.GetLegalMoves(side);
    MasterResult result;
    if (!moves) {
        return result;
    }
    const bool capture = std::any_of(moves->begin(), moves->end(), [](const MoveSequence& s) {
        return !s.empty() && s.front().IsJump();
    });
    const int plies = capture ? 4 : 3;
    SequenceSearch search{HeuristicCalculation{}};
    const SequenceSearch::Result found = search.Run(clone, side, plies);
    result.sequence = found.sequence.empty() ? moves->front() : found.sequence;
    result.depth = plies;
    // HeuristicCalculation scores for RED, a man worth POINT_NORMAL, over the mover's count.
    const float forRed = side == Role::RED ? found.score : -found.score;
    result.score = static_cast<int>(std::clamp(forRed, -30000.0f, 30000.0f));
    return result;
}

}  // namespace

MasterEngine::MasterEngine(std::size_t tableBytes)
    : state_(std::make_unique<master::SearchState>(tableBytes)) {}
MasterEngine::~MasterEngine() = default;
MasterEngine::MasterEngine(MasterEngine&&) noexcept = default;
MasterEngine& MasterEngine::operator=(MasterEngine&&) noexcept = default;

void MasterEngine::NewGame() {
    state_->Clear();
}

MasterResult MasterEngine::Search(const CheckersLogic& logic, Role side,
                                  const MasterLimits& limits) {
    if (side != Role::RED && side != Role::BLACK) {
        return {};
    }
    const bool red = side == Role::RED;
    return WithGenerator(
        logic,
        [&](const bitboard::Board& board, auto size) {
            constexpr int N = decltype(size)::value;
            return master::SearchBoard<N>(*state_, board, red, logic.rules,
                                          master::EarlierKeys<N>(logic, board, red), limits);
        },
        [&] { return ExpertChoice(logic, side); });
}

}  // namespace draughts
