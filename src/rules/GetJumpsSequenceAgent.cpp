/*
 * Both entry points run the movegen expansion on a private copy of the grid, collect the results
 * in one flat buffer, then cut that buffer into separate sequences.
 */
#include "rules/GetJumpsSequenceAgent.h"

#include "rules/MoveGenerator.h"

namespace draughts {
namespace {

void AppendSequences(const movegen::SequenceBuffer& buffer, std::vector<MoveSequence>& out) {
    out.reserve(out.size() + buffer.spans.size());
    for (const auto& span : buffer.spans) {
        // A span with begin 3 and length 2 copies steps 3 and 4.
        out.emplace_back(buffer.steps.begin() + span.begin,
                         buffer.steps.begin() + span.begin + span.length);
    }
}

}  // namespace

std::vector<MoveSequence> GetJumpsSequenceAgent::getAllJumpSequences(
    const std::vector<CheckersMove>& possibleJumps, const CheckersLogic& logic) {
    // The expansion plays and takes back steps in place, so it needs cells it may write.
    CheckersLogic::RoleGrid grid = logic.Board;
    movegen::SequenceBuffer buffer;
    movegen::ExpandSequences(movegen::WriteView(grid, logic.boardSize), logic.rules,
                             possibleJumps.data(), possibleJumps.size(), buffer);
    std::vector<MoveSequence> result;
    AppendSequences(buffer, result);
    return result;
}

void GetJumpsSequenceAgent::getMoveSequenceRecursively(const CheckersLogic& logic,
                                                       std::vector<MoveSequence>& jumpsSequenceList,
                                                       MoveSequence& jumpsSequence,
                                                       const CheckersMove& lastJump) {
    (void)logic.PieceAt(lastJump.to.x, lastJump.to.y);  // outside the grid: std::out_of_range
    CheckersLogic::RoleGrid grid = logic.Board;
    movegen::SequenceBuffer buffer;
    const std::size_t pathLength = jumpsSequence.size();
    try {
        // When `lastJump` has no continuation, the path itself comes out as the one sequence.
        movegen::ExpandFrom(movegen::WriteView(grid, logic.boardSize), logic.rules, jumpsSequence,
                            lastJump, buffer);
    } catch (...) {
        // A throw skips the expander's pops, so steps it had pushed are cut off here.
        jumpsSequence.resize(pathLength);
        throw;
    }
    // Reached only after a full expansion, so a failed one adds nothing to the list.
    AppendSequences(buffer, jumpsSequenceList);
}

}  // namespace draughts
