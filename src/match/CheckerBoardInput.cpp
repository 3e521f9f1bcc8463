// The human side of a match: presses on the board, selection, moves by tapping a destination,
// and the cell markers.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/HitArea.h"
#include "match/CheckerBoard.h"
#include "match/Hint.h"
#include "match/MoveMarks.h"
#include "match/Piece.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

// The integer nearest to `value`, a value halfway between two integers going to the even one. No
// result for a value that is not finite.
std::optional<double> RoundHalfToEven(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

bool StartsAt(const MoveSequence& sequence, int x, int y) {
    return !sequence.empty() && sequence.front().from == Position(x, y);
}

}  // namespace

std::optional<engine::Vec3> CheckerBoard::ReadPress() {
    engine::World& world = GetWorld();
    const engine::Input& input = engine::Input::Of(world);
    // Only a press looks for the camera and the hit: most frames have none.
    const auto boardHitAt = [&](engine::Vec2 screen) -> std::optional<engine::Vec3> {
        const engine::Camera* camera = engine::Camera::Main(world);
        if (camera == nullptr) {
            return std::nullopt;
        }
        engine::Vec3 point = camera->ScreenToWorld(screen);
        point.z = 0.0F;
        const std::optional<engine::PointHit> hit = engine::QueryPoint(world, point);
        if (!hit || hit->object != &Object()) {
            return std::nullopt;
        }
        return hit->point;
    };

    if (input.TouchCount() > 0) {
        for (const engine::Touch& touch : input.Touches()) {
            if (touch.phase == engine::TouchPhase::Began) {
                if (std::optional<engine::Vec3> press = boardHitAt(touch.position)) {
                    return press;
                }
            } else if (touch.phase == engine::TouchPhase::Ended) {
                clearErrorsHint();
            }
        }
        return std::nullopt;
    }
    if (input.MouseButtonDown()) {
        return boardHitAt(input.MousePosition());
    }
    if (input.MouseButtonUp()) {
        clearErrorsHint();
    }
    return std::nullopt;
}

void CheckerBoard::ProcessBoard(engine::Vec2 hitPoint) {
    const std::optional<double> cellX =
        RoundHalfToEven(static_cast<double>(hitPoint.x) - boardOffset.x - 0.5);
    const std::optional<double> cellY =
        RoundHalfToEven(static_cast<double>(hitPoint.y) - boardOffset.y - 0.5);
    if (!cellX || !cellY || *cellX < 0.0 || *cellY < 0.0 || *cellX >= boardSize ||
        *cellY >= boardSize) {
        return;
    }
    const int x = static_cast<int>(*cellX);
    const int y = static_cast<int>(*cellY);

    bool cancelled = false;
    if (selectedPieceIndex != Position()) {
        if (MakeMove(selectedPieceIndex.x, selectedPieceIndex.y, x, y) ||
            MakeMoveThroughLanding(x, y)) {
            return;
        }
        selectedPieceIndex = Position();
        ShowHintsLegalsMove();
        cancelled = true;
    }
    tapCancelledSelection_ = cancelled;
    SelectPiece(x, y);
    tapCancelledSelection_ = false;
}

bool CheckerBoard::MakeMoveThroughLanding(int toX, int toY) {
    if (!legalsMoves) {
        return false;
    }
    const Position landing(toX, toY);
    const MoveSequence* route = nullptr;
    for (const MoveSequence& sequence : *legalsMoves) {
        if (!StartsAt(sequence, selectedPieceIndex.x, selectedPieceIndex.y)) {
            continue;
        }
        const bool passes =
            std::any_of(sequence.begin(), sequence.end() - 1,
                        [&](const CheckersMove& step) { return step.to == landing; });
        if (!passes) {
            continue;
        }
        if (route != nullptr && *route != sequence) {
            return false;  // two routes land there on their way: the tap chooses neither
        }
        route = &sequence;
    }
    if (route == nullptr) {
        return false;
    }
    const MoveSequence chosen = *route;
    MakeSequenceMove(chosen);
    return true;
}

void CheckerBoard::ExplainRefusedTap(int x, int y, bool cancelledSelection) {
    MoveMarks* marks = Marks();
    if (marks == nullptr || !logic || !legalsMoves || legalsMoves->empty() ||
        legalsMoves->front().empty()) {
        return;
    }
    bool own = false;
    if (x >= 0 && y >= 0 && x < logic->BoardSize() && y < logic->BoardSize()) {
        const Role cell = logic->PieceAt(x, y);
        own = CurrentTurn == Role::RED ? cell == Role::RED || cell == Role::KING_RED
                                       : cell == Role::BLACK || cell == Role::KING_BLACK;
    }
    // A capture is due when the list of this turn holds nothing else (the rules may have changed
    // since it was made; it stays in force until the turn ends).
    const bool captureDue =
        std::all_of(legalsMoves->begin(), legalsMoves->end(), [](const MoveSequence& sequence) {
            return !sequence.empty() && sequence.front().IsJump();
        });
    if (captureDue && (own || cancelledSelection)) {
        std::vector<Position> pulsed;
        for (const MoveSequence& sequence : *legalsMoves) {
            const Position start = sequence.front().from;
            if (std::find(pulsed.begin(), pulsed.end(), start) != pulsed.end()) {
                continue;
            }
            pulsed.push_back(start);
            if (Piece* piece = getPiece(start.x, start.y)) {
                marks->Pulse(piece->Object());
            }
        }
        if (MustCapture) {
            MustCapture();
        }
    } else if (own) {
        if (Piece* piece = getPiece(x, y)) {
            marks->Flash(piece->Object());
        }
    }
}

void CheckerBoard::SelectPiece(int x, int y) {
    SoundController::ClickPlaySound();
    std::vector<MoveSequence> routes;
    if (legalsMoves) {
        for (const MoveSequence& sequence : *legalsMoves) {
            if (!StartsAt(sequence, x, y)) {
                continue;
            }
            routes.push_back(sequence);
            updateGameStarted();
            selectedPieceIndex = Position(x, y);
            for (std::size_t j = 0; j < sequence.size(); ++j) {
                ShowHintMove(sequence[j], j == 0);
            }
        }
    }
    if (!routes.empty()) {
        if (MoveMarks* marks = Marks()) {
            marks->ShowRoutes(routes);
        }
        return;
    }
    SoundController::PlayErrorSound();
    ShowHintsLegalsMove();
    ExplainRefusedTap(x, y, tapCancelledSelection_);
    Hint* marker = HintAt(x, y);
    if (marker == nullptr) {
        return;
    }
    const engine::Handle<Hint> handle = engine::HandleTo(*marker);
    for (const engine::Handle<Hint>& shown : errorsHintObject) {
        if (shown == handle) {
            return;
        }
    }
    marker->SetShown(true);
    marker->SetError();
    errorsHintObject.push_back(handle);
}

bool CheckerBoard::MakeMove(int fromX, int fromY, int toX, int toY) {
    if (!legalsMoves) {
        return false;
    }
    for (const MoveSequence& sequence : *legalsMoves) {
        if (StartsAt(sequence, fromX, fromY) && sequence.back().to == Position(toX, toY)) {
            // A copy: committing the move may replace the list it came from.
            const MoveSequence chosen = sequence;
            MakeSequenceMove(chosen);
            return true;
        }
    }
    return false;
}

void CheckerBoard::ShowHintsLegalsMove() {
    clearHint();
    if (Mode == GameType::VsRobot && (!showHint || IsComputerTurn())) {
        return;
    }
    if (!legalsMoves) {
        return;
    }
    for (const MoveSequence& sequence : *legalsMoves) {
        if (sequence.empty()) {
            continue;
        }
        const Position start = sequence.front().from;
        if (Hint* marker = HintAt(start.x, start.y)) {
            marker->SetShown(true);
            marker->SetCanMove();
        }
    }
}

void CheckerBoard::ShowHintMove(const CheckersMove& move, bool isFirstStep) {
    if (IsComputerTurn()) {
        return;
    }
    if (Hint* destination = HintAt(move.to.x, move.to.y)) {
        destination->SetShown(true);
        destination->SetSelectedOrDestination();
    }
    if (Hint* origin = HintAt(move.from.x, move.from.y)) {
        origin->SetShown(true);
        if (isFirstStep) {
            origin->SetSelectedOrDestination();
        } else {
            origin->SetMovePath();
        }
    }
    if (move.IsJump()) {
        for (const Position& cell : GetCellBetweenMove(move)) {
            Hint* passed = HintAt(cell.x, cell.y);
            if (passed != nullptr && !passed->IsShown()) {
                passed->SetShown(true);
                passed->SetMovePath();
            }
        }
    }
}

std::vector<Position> CheckerBoard::GetCellBetweenMove(const CheckersMove& move) {
    const int dx = move.to.x < move.from.x ? -1 : 1;
    const int dy = move.to.y < move.from.y ? -1 : 1;
    // Moves are diagonal, so both distances agree; the larger bounds the walk whatever comes in.
    const int distance =
        std::max(std::abs(move.to.x - move.from.x), std::abs(move.to.y - move.from.y));
    std::vector<Position> cells;
    for (int step = 1; step < distance; ++step) {
        cells.emplace_back(move.from.x + step * dx, move.from.y + step * dy);
    }
    return cells;
}

void CheckerBoard::clearHint() {
    SetMarkersShown(false);
    if (MoveMarks* marks = Marks()) {
        marks->ClearRoutes();
    }
}

void CheckerBoard::clearErrorsHint() {
    while (!errorsHintObject.empty()) {
        if (Hint* marker = errorsHintObject.back().Get()) {
            marker->SetShown(false);
        }
        errorsHintObject.pop_back();
    }
}

void CheckerBoard::GenerateHintsTile(int x, int y) {
    engine::SceneObject* marker = GetWorld().Instantiate(HintTemplate, &Object());
    if (marker == nullptr) {
        return;
    }
    Hint& hint = marker->GetOrAddComponent<Hint>();
    hints[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = engine::HandleTo(hint);
    MovePiece(*marker, x, y);
}

Hint* CheckerBoard::HintAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(hints.size())) {
        return nullptr;
    }
    const auto& column = hints[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(column.size())) {
        return nullptr;
    }
    return column[static_cast<std::size_t>(y)].Get();
}

void CheckerBoard::SetMarkersShown(bool shown) {
    for (const auto& column : hints) {
        for (const engine::Handle<Hint>& handle : column) {
            if (Hint* marker = handle.Get()) {
                marker->SetShown(shown);
            }
        }
    }
}

}  // namespace draughts
