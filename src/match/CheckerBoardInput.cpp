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
    // The floor keeps the fraction in [0, 1) for negative values too: -0.3 gives below -1 and
    // fraction 0.7, so the result is 0.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    // Reached only on an exact half: 2.5 has below 2, which is even, and stays 2, while 3.5 has
    // below 3 and goes up to 4. For -0.5 the floor is -1, fmod gives -1, and the result is 0.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The empty check must come first, since front() on an empty sequence is undefined. Callers rely
// on it: a sequence that passes has at least one step, so they use back() without another test.
bool StartsAt(const MoveSequence& sequence, int x, int y) {
    return !sequence.empty() && sequence.front().from == Position(x, y);
}

}  // namespace

// Gives the point of a press that began this frame on the board, or nothing. It has a side effect:
// a release, by touch or mouse, takes down the error markers that SelectPiece put up.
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
        // The object hit must be the board itself. A hit on another object counts as no press on
        // the board.
        if (!hit || hit->object != &Object()) {
            return std::nullopt;
        }
        return hit->point;
    };

    // While there is a touch the mouse is not read at all, so one gesture cannot be taken both as
    // a touch and as a click.
    if (input.TouchCount() > 0) {
        for (const engine::Touch& touch : input.Touches()) {
            if (touch.phase == engine::TouchPhase::Began) {
                // A touch that began off the board does not end the search; a later touch in the
                // same frame may still give the press.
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

// Handles one tap in a fixed order: finish a move of the selected piece, then choose among its
// routes, and only then drop the selection and treat the cell as a new choice.
void CheckerBoard::ProcessBoard(engine::Vec2 hitPoint) {
    // Taking off 0.5 turns distances from the board's corner into cell numbers: 2.7 becomes 2.2
    // and rounds to column 2. A tap exactly on the lower edge gives -0.5, which rounds to 0 and
    // still counts. With a boardSize of 8, the upper edge gives 7.5, which rounds to 8 and is
    // refused.
    const std::optional<double> cellX =
        RoundHalfToEven(static_cast<double>(hitPoint.x) - boardOffset.x - 0.5);
    const std::optional<double> cellY =
        RoundHalfToEven(static_cast<double>(hitPoint.y) - boardOffset.y - 0.5);
    // The range is checked while the values are still doubles, because converting a double that
    // does not fit an int is undefined.
    if (!cellX || !cellY || *cellX < 0.0 || *cellY < 0.0 || *cellX >= boardSize ||
        *cellY >= boardSize) {
        return;
    }
    const int x = static_cast<int>(*cellX);
    const int y = static_cast<int>(*cellY);

    bool cancelled = false;
    if (selectedPieceIndex != Position()) {
        // RemainingRoutes returns a list by value, which lives until the loop ends, so `route`
        // stays valid even if committing the move replaces legalsMoves. If several routes end on
        // this cell, the first is played; tapping a landing cell on the way is how the player
        // picks another.
        for (const MoveSequence& route : RemainingRoutes()) {
            if (route.back().to == Position(x, y)) {
                MakeSequenceMove(route);
                return;
            }
        }
        if (NarrowRoutes(x, y)) {
            return;
        }
        // SelectPiece leaves selectedPieceIndex alone when it refuses a cell, so the old selection
        // has to be dropped here.
        selectedPieceIndex = Position();
        narrowedRoutes_.clear();
        ShowHintsLegalsMove();
        cancelled = true;
    }
    // Carries the cancellation through SelectPiece to ExplainRefusedTap, and holds only for this
    // one call.
    tapCancelledSelection_ = cancelled;
    SelectPiece(x, y);
    tapCancelledSelection_ = false;
}

// Routes still open to the selected piece. The narrowed list counts only while it starts on the
// selected cell; otherwise the routes are gathered afresh from legalsMoves. Each route returned is
// non-empty, which NarrowRoutes and ProcessBoard depend on.
std::vector<MoveSequence> CheckerBoard::RemainingRoutes() const {
    if (!narrowedRoutes_.empty() &&
        StartsAt(narrowedRoutes_.front(), selectedPieceIndex.x, selectedPieceIndex.y)) {
        return narrowedRoutes_;
    }
    std::vector<MoveSequence> routes;
    if (legalsMoves) {
        for (const MoveSequence& sequence : *legalsMoves) {
            if (StartsAt(sequence, selectedPieceIndex.x, selectedPieceIndex.y)) {
                routes.push_back(sequence);
            }
        }
    }
    return routes;
}

// Returns true when the tap has been used up, so that ProcessBoard keeps the selection or has
// nothing more to do. False means the cell has no bearing on the routes.
bool CheckerBoard::NarrowRoutes(int toX, int toY) {
    const Position cell(toX, toY);
    const std::vector<MoveSequence> remaining = RemainingRoutes();
    std::vector<MoveSequence> through;
    for (const MoveSequence& route : remaining) {
        // The last step is left out because ProcessBoard has already compared the final cells.
        // Taking one from end() is valid only because the routes are never empty.
        if (std::any_of(route.begin(), route.end() - 1,
                        [&](const CheckersMove& step) { return step.to == cell; })) {
            through.push_back(route);
        }
    }
    if (!through.empty()) {
        const Position end = through.front().back().to;
        // With one common end there is nothing left to ask, so the first route is played. Take
        // (2,2)-(4,4)-(6,2) and (2,2)-(4,4)-(6,6): a tap on (4,4) leaves two different ends, so
        // both are kept and the next tap decides.
        if (std::all_of(through.begin(), through.end(),
                        [&](const MoveSequence& route) { return route.back().to == end; })) {
            // A copy: committing the move may replace the list it came from.
            const MoveSequence chosen = through.front();
            MakeSequenceMove(chosen);
            return true;
        }
        narrowedRoutes_ = std::move(through);
        ShowRemainingRoutes();
        return true;
    }
    // A cell every route passes over (a flying king's way) leaves nothing to choose.
    const auto passes = [&](const MoveSequence& route) {
        return std::any_of(route.begin(), route.end(), [&](const CheckersMove& step) {
            const std::vector<Position> between = GetCellBetweenMove(step);
            return std::find(between.begin(), between.end(), cell) != between.end();
        });
    };
    // The empty test is needed because all_of is true for an empty list, which would swallow the
    // tap.
    return !remaining.empty() && std::all_of(remaining.begin(), remaining.end(), passes);
}

void CheckerBoard::ShowRemainingRoutes() {
    // This clears the old markers and route marks first, so it has to precede the drawing below.
    ShowHintsLegalsMove();
    const std::vector<MoveSequence> routes = RemainingRoutes();
    for (const MoveSequence& route : routes) {
        for (std::size_t j = 0; j < route.size(); ++j) {
            ShowHintMove(route[j], j == 0);
        }
    }
    if (MoveMarks* marks = Marks()) {
        marks->ShowRoutes(routes);
    }
}

void CheckerBoard::ExplainRefusedTap(int x, int y, bool cancelledSelection) {
    MoveMarks* marks = Marks();
    // The front sequence is tested too, so an empty one ends the explanation here.
    if (marks == nullptr || !logic || !legalsMoves || legalsMoves->empty() ||
        legalsMoves->front().empty()) {
        return;
    }
    bool own = false;
    // PieceAt is asked only about cells inside the model's board; for others `own` stays false.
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
    // With a capture due, a refused tap on an own piece or one that cancelled a selection points
    // out the pieces that can capture. Otherwise only an own piece without a move flashes, and a
    // tap on an empty or enemy cell gets no explanation.
    if (captureDue && (own || cancelledSelection)) {
        std::vector<Position> pulsed;
        for (const MoveSequence& sequence : *legalsMoves) {
            const Position start = sequence.front().from;
            // A piece with several capture routes appears once per route in the list, but is
            // pulsed once.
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
    // A new choice starts from the full set of routes, not from those narrowed for an earlier one.
    narrowedRoutes_.clear();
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
    // Hides every marker, so the error marker below can only be shown after it.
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

// Plays a move named by its two end cells. The way between is not considered: the first legal
// sequence that matches is taken, and false means none did.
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
    // The old hints are already gone at this point, so leaving here means a board without them.
    // The showHint setting counts only against the robot.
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
        // On (2,2)-(4,4)-(6,6) the first step marks (4,4) as a destination, and the second,
        // starting there, turns it into path. Steps must therefore be shown in order, which leaves
        // only the last cell marked as the destination.
        if (isFirstStep) {
            origin->SetSelectedOrDestination();
        } else {
            origin->SetMovePath();
        }
    }
    // Of the cells a capture passes, only the taken piece's: the path shows only where it lands.
    if (move.IsJump()) {
        Hint* taken = HintAt(move.killedPieces.x, move.killedPieces.y);
        // A cell that already has a marker keeps it, so its present meaning is not overwritten.
        if (taken != nullptr && !taken->IsShown()) {
            taken->SetShown(true);
            taken->SetMovePath();
        }
    }
}

// Both end cells are excluded: (5,1) to (2,4) gives (4,2) and (3,3), and a step to a neighbouring
// cell gives an empty list.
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
    // The indexes are not checked here, so the grid must already have room for the cell.
    hints[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = engine::HandleTo(hint);
    // A marker has no Piece component unless its template brings one, so MovePiece then only sets
    // its place.
    MovePiece(*marker, x, y);
}

Hint* CheckerBoard::HintAt(int x, int y) const {
    // Cells outside the grid give null, as do those whose marker is gone, so callers can pass any
    // coordinates and test one result.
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
