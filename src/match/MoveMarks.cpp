/*
 * Draws move marks on the board with small tinted pictures generated in memory and put on pooled
 * child objects. The Show methods set their pool's count to zero, take and dress the objects they
 * need, then hide the rest, so a redraw reuses the objects of the one before. Capture marks,
 * pulses and flashes run as tweens, and their callbacks reach the object through a handle, since
 * it may be gone by then. LastPlayedSequence stands apart: it rebuilds the position before the
 * last history entry and matches the entry against the sequences legal there.
 */
#include "match/MoveMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/world/Picture.h"
#include "engine/world/Sprite.h"
#include "match/CheckerBoard.h"

namespace draughts {

namespace {

using engine::Color;
using engine::PictureRef;
using engine::Vec3;

// Mark pictures are white shapes with soft edges, tinted by their sprites.
constexpr int kPictureSide = 64;

enum class Shape { Disc, Ring, Cell };

// How much of the pixel at distance `d` from the shape's centre lies inside a circle of `radius`.
float Inside(float d, float radius) {
    // A ramp one pixel wide smooths the edge: with radius 30, d = 29.5 gives 1, d = 30 gives 0.5
    // and d = 30.5 gives 0.
    return std::clamp(radius - d + 0.5F, 0.0F, 1.0F);
}

float Coverage(Shape shape, float x, float y) {
    const float half = kPictureSide * 0.5F;
    const float dx = x - half;
    const float dy = y - half;
    switch (shape) {
        case Shape::Disc:
            return Inside(std::hypot(dx, dy), half - 2.0F);
        case Shape::Ring: {
            const float d = std::hypot(dx, dy);
            return Inside(d, half - 2.0F) * (1.0F - Inside(d, half - 8.0F));
        }
        case Shape::Cell: {
            // A rounded square: a soft fill inside a brighter rim.
            constexpr float corner = 12.0F;
            // With a half side of 32 this is 17: distances count only beyond 17 from the centre on
            // each axis, and a radius of 12 from there puts the straight edges at 29.
            const float inset = half - 3.0F - corner;
            const float qx = std::max(std::fabs(dx) - inset, 0.0F);
            const float qy = std::max(std::fabs(dy) - inset, 0.0F);
            const float d = std::hypot(qx, qy);
            const float shape = Inside(d, corner);
            // Zero up to about 8 from the inset square and one beyond it, so coverage is 0.55 in
            // the middle and 1 in the 4-pixel rim.
            const float rim = 1.0F - Inside(d, corner - 4.0F);
            return shape * (0.55F + 0.45F * rim);
        }
    }
    return 0.0F;
}

PictureRef MakePicture(Shape shape, std::string name) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPictureSide * kPictureSide));
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            const float alpha =
                Coverage(shape, static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
            const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255.0F));
            // Alpha sits in the top byte over white, so the sprite's colour alone sets the tint;
            // coverage 0.55 becomes 140.
            pixels[static_cast<std::size_t>(y) * kPictureSide + static_cast<std::size_t>(x)] =
                (a << 24U) | 0x00FFFFFFU;
        }
    }
    return engine::Picture::FromPixels(std::move(name), kPictureSide, kPictureSide,
                                       std::move(pixels));
}

const PictureRef& PictureOf(Shape shape) {
    // All three are made on the first call, whichever shape is asked for, and kept for the rest of
    // the program, so the returned references stay valid.
    static const PictureRef disc = MakePicture(Shape::Disc, "marks/disc");
    static const PictureRef ring = MakePicture(Shape::Ring, "marks/ring");
    static const PictureRef cell = MakePicture(Shape::Cell, "marks/cell");
    switch (shape) {
        case Shape::Disc:
            return disc;
        case Shape::Ring:
            return ring;
        case Shape::Cell:
            break;
    }
    return cell;
}

Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

void Dress(engine::SceneObject& object, Shape shape, float size, Color colour, Vec3 at) {
    // The object must carry a sprite, as those from Take do. Scale is reset below too, because a
    // capture mark leaves its object enlarged.
    auto& sprite = *object.GetComponent<engine::Sprite>();
    sprite.SetPicture(PictureOf(shape));
    sprite.SetSize({size, size});
    sprite.SetColour(colour);
    object.SetLocalPosition(at);
    object.SetLocalScale(Vec3::One());
    object.SetActive(true);
}

// Sizes in cells.
constexpr float kCellGlow = 0.96F;
constexpr float kPathDot = 0.13F;
constexpr float kLandingDot = 0.3F;
constexpr float kRing = 1.02F;
constexpr float kCaptureMark = 0.9F;
// Path dots stand about this far apart along a diagonal.
constexpr float kDotSpacing = 0.32F;
constexpr float kStartAlpha = 0.5F;
constexpr float kEndAlpha = 0.75F;
constexpr float kPathAlpha = 0.9F;

// An enum class variable can hold a value that no enumerator names, so a role read from history is
// checked before it goes on the board.
bool IsRole(CheckersLogic::Role role) {
    return role == CheckersLogic::Role::NONE || role == CheckersLogic::Role::BLACK ||
           role == CheckersLogic::Role::RED || role == CheckersLogic::Role::KING_BLACK ||
           role == CheckersLogic::Role::KING_RED;
}

}  // namespace

engine::SceneObject& MoveMarks::Take(Pool& pool, int order) {
    engine::SceneObject* taken = nullptr;
    // Entries below the used count are already taken. A handle whose object is gone is erased,
    // which brings the next entry to the same index, so the count does not advance here.
    while (taken == nullptr && pool.used < pool.objects.size()) {
        taken = pool.objects[pool.used].Get();
        if (taken == nullptr) {
            pool.objects.erase(pool.objects.begin() + static_cast<std::ptrdiff_t>(pool.used));
        }
    }
    if (taken != nullptr) {
        // Ends tweens left from the object's former use, which could otherwise go on changing its
        // new look.
        GetWorld().Tweens().KillTweensOf(*taken);
    } else {
        taken = &Object().CreateChild("Mark");
        taken->AddComponent<engine::Sprite>();
        pool.objects.push_back(taken->GetHandle());
    }
    ++pool.used;
    // Set on each take, since one pool can serve several orders: a suggestion's ring lies over the
    // pieces, its path under them.
    taken->GetComponent<engine::Sprite>()->SetOrder(order);
    return *taken;
}

void MoveMarks::HideUnused(Pool& pool) {
    for (std::size_t i = pool.used; i < pool.objects.size(); ++i) {
        if (engine::SceneObject* object = pool.objects[i].Get()) {
            object->SetActive(false);
        }
    }
}

void MoveMarks::HideAll(Pool& pool) {
    pool.used = 0;
    HideUnused(pool);
}

Vec3 MoveMarks::CellCentre(Position cell) const {
    const auto* board = GetComponent<CheckerBoard>();
    const Vec3 at{static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0F};
    return board != nullptr ? board->ConvertToBoardPosition(at) : at;
}

void MoveMarks::TracePath(Pool& pool, const MoveSequence& sequence, Color colour, int order) {
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const Vec3 from = CellCentre(sequence[i].from);
        const Vec3 to = CellCentre(sequence[i].to);
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // A step of length 1.41 gives 4 parts and so 3 dots; one of 2.83 gives 9 parts and 8 dots.
        // The loop starts at 1 and stops short of the count, which leaves both cell centres free.
        const int dots = std::clamp(static_cast<int>(std::lround(length / kDotSpacing)), 1, 64);
        for (int d = 1; d < dots; ++d) {
            const float t = static_cast<float>(d) / static_cast<float>(dots);
            Dress(Take(pool, order), Shape::Disc, kPathDot, WithAlpha(colour, kPathAlpha),
                  {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0.0F});
        }
        if (i + 1 < sequence.size()) {
            Dress(Take(pool, order), Shape::Disc, kLandingDot, WithAlpha(colour, kPathAlpha), to);
        }
    }
}

void MoveMarks::ShowLastMove(const MoveSequence& sequence) {
    lastMove_.used = 0;
    lastMoveShown_ = !sequence.empty();
    if (lastMoveShown_) {
        Dress(Take(lastMove_, kOnBoardOrder), Shape::Cell, kCellGlow,
              WithAlpha(kLastMoveColour, kStartAlpha), CellCentre(sequence.front().from));
        Dress(Take(lastMove_, kOnBoardOrder), Shape::Cell, kCellGlow,
              WithAlpha(kLastMoveColour, kEndAlpha), CellCentre(sequence.back().to));
        if (sequence.front().IsJump()) {
            TracePath(lastMove_, sequence, kLastMoveColour, kOnBoardOrder);
        }
    }
    HideUnused(lastMove_);
}

void MoveMarks::ClearLastMove() {
    lastMoveShown_ = false;
    HideAll(lastMove_);
}

void MoveMarks::ShowSuggestion(const MoveSequence& sequence) {
    suggestion_.used = 0;
    suggestionShown_ = !sequence.empty();
    if (suggestionShown_) {
        Dress(Take(suggestion_, kOverPiecesOrder), Shape::Ring, kRing, kSuggestionColour,
              CellCentre(sequence.front().from));
        Dress(Take(suggestion_, kOverMarkersOrder), Shape::Cell, kCellGlow,
              WithAlpha(kSuggestionColour, kEndAlpha), CellCentre(sequence.back().to));
        TracePath(suggestion_, sequence, kSuggestionColour, kOverMarkersOrder);
    }
    HideUnused(suggestion_);
}

void MoveMarks::ClearSuggestion() {
    suggestionShown_ = false;
    HideAll(suggestion_);
}

void MoveMarks::MarkCaptured(Position cell, float delay) {
    // A mark still fading from an earlier capture is not taken over: the first one at rest.
    captures_.used = 0;
    while (captures_.used < captures_.objects.size()) {
        const engine::SceneObject* object = captures_.objects[captures_.used].Get();
        if (object == nullptr || !object->ActiveSelf()) {
            break;
        }
        ++captures_.used;
    }
    engine::SceneObject* free = &Take(captures_, kOnBoardOrder);
    engine::SceneObject& mark = *free;
    // Active at once but fully transparent: during the delay the loop above already passes over it
    // when a later capture looks for a mark.
    Dress(mark, Shape::Disc, kCaptureMark, WithAlpha(kCaptureColour, 0.0F), CellCentre(cell));
    engine::TweenSystem& tweens = GetWorld().Tweens();
    auto& sprite = *mark.GetComponent<engine::Sprite>();
    const engine::Handle<engine::SceneObject> target = mark.GetHandle();
    engine::Sequence fade = tweens.NewSequence();
    // With a delay of 0.5 the mark appears at 0.5 s, fades while growing from 0.75 to 1.1 times
    // its size until 1.1 s, and is then deactivated, which frees it for reuse.
    fade.AppendInterval(delay)
        .AppendCallback([target] {
            if (engine::SceneObject* object = target.Get()) {
                object->GetComponent<engine::Sprite>()->SetOpacity(0.85F);
                object->SetLocalScale({0.75F, 0.75F, 1.0F});
            }
        })
        .Append(tweens.Fade(sprite, 0.0F, kCaptureMarkSeconds))
        .Join(tweens.Scale(mark, 1.1F, kCaptureMarkSeconds))
        .AppendCallback([target] {
            if (engine::SceneObject* object = target.Get()) {
                object->SetActive(false);
            }
        });
    fade.SetLink(mark);
}

void MoveMarks::ShowRoutes(const std::vector<MoveSequence>& routes) {
    routes_.used = 0;
    ringed_.clear();
    for (const MoveSequence& route : routes) {
        if (route.empty() || !route.front().IsJump()) {
            continue;
        }
        TracePath(routes_, route, kRouteColour, kOverMarkersOrder);
        for (const CheckersMove& step : route) {
            // Routes can share a capture: one that takes (3, 3) then (5, 5) and one that takes (3,
            // 3) then (5, 3) give three rings, not four.
            if (step.IsJump() &&
                std::find(ringed_.begin(), ringed_.end(), step.killedPieces) == ringed_.end()) {
                ringed_.push_back(step.killedPieces);
            }
        }
    }
    for (const Position& cell : ringed_) {
        engine::SceneObject& ring = Take(routes_, kOverPiecesOrder);
        Dress(ring, Shape::Ring, kRing, WithAlpha(kCaptureColour, 0.95F), CellCentre(cell));
    }
    HideUnused(routes_);
}

void MoveMarks::ClearRoutes() {
    ringed_.clear();
    HideAll(routes_);
}

void MoveMarks::Settle(engine::SceneObject& piece) {
    // Without ending the tweens, a running one would write over the size and opacity restored
    // below.
    GetWorld().Tweens().KillTweensOf(piece);
    piece.SetLocalScale(Vec3::One());
    if (auto* sprite = piece.GetComponent<engine::Sprite>()) {
        sprite->SetOpacity(1.0F);
    }
}

void MoveMarks::Pulse(engine::SceneObject& piece) {
    // Starting from the normal size keeps a repeated pulse from growing the piece further each
    // time.
    Settle(piece);
    const engine::Handle<engine::SceneObject> target = piece.GetHandle();
    // Four legs of 0.15 s, up, down, up and down, make 0.6 s; the even count brings the piece back
    // to its starting size.
    GetWorld()
        .Tweens()
        .Scale(piece, 1.18F, kPulseSeconds * 0.5F)
        .SetLoops(4, engine::LoopType::Yoyo)
        .SetLink(Object())
        .OnComplete([target] {
            if (engine::SceneObject* object = target.Get()) {
                object->SetLocalScale(Vec3::One());
            }
        });
}

void MoveMarks::Flash(engine::SceneObject& piece) {
    auto* sprite = piece.GetComponent<engine::Sprite>();
    if (sprite == nullptr) {
        return;
    }
    Settle(piece);
    const engine::Handle<engine::SceneObject> target = piece.GetHandle();
    GetWorld()
        .Tweens()
        .Fade(*sprite, 0.3F, kFlashSeconds * 0.5F)
        .SetLoops(4, engine::LoopType::Yoyo)
        .SetLink(Object())
        .OnComplete([target] {
            if (engine::SceneObject* object = target.Get()) {
                object->GetComponent<engine::Sprite>()->SetOpacity(1.0F);
            }
        });
}

std::optional<MoveSequence> LastPlayedSequence(const CheckersLogic& logic) {
    if (!logic.histories || logic.histories->empty()) {
        return std::nullopt;
    }
    const HistoryMove& last = logic.histories->back();
    using Role = CheckersLogic::Role;
    // The entry must name a plain side, since it is used below both as the mover's uncrowned role
    // and to list the legal moves.
    if (last.Side != Role::RED && last.Side != Role::BLACK) {
        return std::nullopt;
    }
    try {
        // The position before the sequence: the mover back on its start, the captured pieces
        // back on their cells.
        CheckersLogic before = logic.Clone();
        Role mover = before.PieceAt(last.to.x, last.to.y);
        // A piece crowned by this move stands there as a king now but began it as a man, whose
        // role is the plain side.
        if (last.turnedKingAfterMove) {
            mover = last.Side;
        }
        // Clearing the end comes before placing the mover: a capture that circles back to its
        // start has both on one cell, and the other order would erase the piece.
        before.SetPieceAt(last.to.x, last.to.y, Role::NONE);
        before.SetPieceAt(last.from.x, last.from.y, mover);
        for (const HistoryMove::KilledPiece& killed : last.killedPieces) {
            if (!IsRole(killed.role)) {
                return std::nullopt;
            }
            before.SetPieceAt(killed.position.x, killed.position.y, killed.role);
        }
        if (const auto legal = before.GetLegalMoves(last.Side)) {
            for (const MoveSequence& sequence : *legal) {
                // A plain move has no captured pieces but one step, hence the minimum of 1; three
                // captures need three steps.
                if (sequence.front().from != last.from || sequence.back().to != last.to ||
                    sequence.size() != std::max<std::size_t>(last.killedPieces.size(), 1)) {
                    continue;
                }
                bool same = true;
                // Two routes can share ends and length, so the captures must match cell by cell in
                // the order played.
                for (std::size_t i = 0; i < last.killedPieces.size() && same; ++i) {
                    same = sequence[i].killedPieces == last.killedPieces[i].position;
                }
                if (same) {
                    return sequence;
                }
            }
        }
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    return MoveSequence{CheckersMove(last.from, last.to)};
}

}  // namespace draughts
