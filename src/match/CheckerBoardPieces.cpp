// The drawing side of a match: the board frame, the piece pools, the animation of a committed
// move with captured pieces shrinking away, crowning, the rebuild after an undo, and skins.
#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/world/Sprite.h"
#include "match/CheckerBoard.h"
#include "match/Piece.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

bool IsKing(CheckersLogic::Role cell) {
    return cell == CheckersLogic::Role::KING_RED || cell == CheckersLogic::Role::KING_BLACK;
}

}  // namespace

// Adds one piece to the given pool and stands it on the cell. Pools hold handles, not pointers, so
// each use has to look the piece up and allow for null.
void CheckerBoard::GeneratePiece(int x, int y, const std::string& pieceTemplate,
                                 std::vector<engine::Handle<Piece>>& piecePools, bool king) {
    engine::SceneObject* object = GetWorld().Instantiate(pieceTemplate, &Object());
    if (object == nullptr) {
        return;
    }
    Piece& piece = object->GetOrAddComponent<Piece>();
    piece.Board = engine::HandleTo(*this);
    piecePools.push_back(engine::HandleTo(piece));
    if (king) {
        piece.CrownKing(false);
    }
    MovePiece(*object, x, y);
}

// Keeps the recorded cell and the drawn place in step. getPiece searches by the recorded cell, so
// moving a piece without updating it would make the piece impossible to find.
void CheckerBoard::MovePiece(engine::SceneObject& p, int x, int y) {
    if (Piece* piece = p.GetComponent<Piece>()) {
        piece->currentPosOnBoard = Position(x, y);
    }
    // Pieces and markers are children of the board: cell centres are in the board's own frame,
    // as the path animation's points are.
    p.SetLocalPosition(
        ConvertToBoardPosition({static_cast<float>(x), static_cast<float>(y), 0.0F}));
}

// Searches both pools by recorded cell, going up to the longer one's size with a bounds test for
// each. Null means that no live piece is recorded there.
Piece* CheckerBoard::getPiece(int x, int y) const {
    const Position cell(x, y);
    const std::size_t count = std::max(RedPieces.size(), BlackPieces.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i < RedPieces.size()) {
            Piece* red = RedPieces[i].Get();
            if (red != nullptr && red->currentPosOnBoard == cell) {
                return red;
            }
        }
        if (i < BlackPieces.size()) {
            Piece* black = BlackPieces[i].Get();
            if (black != nullptr && black->currentPosOnBoard == cell) {
                return black;
            }
        }
    }
    return nullptr;
}

// Cells are one unit apart: with a boardOffset.x of -4 and a pieceOffset.x of 0.5, column 2 lies
// at -1.5.
engine::Vec3 CheckerBoard::ConvertToBoardPosition(engine::Vec3 position) const {
    return {boardOffset.x + pieceOffset.x + position.x, boardOffset.y + pieceOffset.y + position.y,
            0.0F};
}

// Animates a sequence from the pieces as they are recorded now, then ends the turn. Crowning is
// read from the model when the slide finishes, so the model must hold the finished move by then.
void CheckerBoard::UpdateMakeSequenceMoveVisually(const MoveSequence& moveList) {
    if (moveList.empty()) {
        return;
    }
    Piece* mover = getPiece(moveList.front().from.x, moveList.front().from.y);
    if (mover == nullptr) {
        // The drawing has lost track of the model: redraw it from the model and go on.
        engine::Log::Warning("No piece stands on the start cell of the move; redrawing the board");
        RefreshBoardAfterUndo();
        // The turn ends on this path too; without it the match would wait for an animation that
        // never started.
        DoEndTurn();
        return;
    }
    // Raised for the slide and put back to kPieceOrder in the completion callback.
    mover->SetDrawingOrder(kMovingPieceOrder);

    std::vector<engine::Vec3> path;
    std::vector<Position> captured;
    for (const CheckersMove& step : moveList) {
        // Only landing cells go in, since the first leg starts from where the piece stands.
        path.push_back(ConvertToBoardPosition(
            {static_cast<float>(step.to.x), static_cast<float>(step.to.y), 0.0F}));
        if (step.IsJump()) {
            captured.push_back(step.killedPieces);
        }
    }
    // Recorded at once, though the piece is still drawn at its start. From here getPiece finds it
    // on its final cell, and the completion callback reads that cell to ask the model about a
    // king.
    mover->currentPosOnBoard = moveList.back().to;

    if (!captured.empty()) {
        engine::Sequence kills = GetWorld().Tweens().NewSequence();
        for (const Position& cell : captured) {
            // The captured piece is looked up now, while it is still recorded on its cell. Without
            // one, KillPiece returns an inactive tween, which is left out.
            engine::Tween kill = KillPiece(cell.x, cell.y);
            if (kill.IsActive()) {
                // Appended tweens run one after another, and each lasts as long as one leg of the
                // slide. In a capture of three, the second piece therefore shrinks during the
                // second leg.
                kills.Append(kill);
            }
        }
    }

    // The callback runs later, when the piece may be gone, so it holds a handle and looks the
    // piece up again.
    const engine::Handle<Piece> moving = engine::HandleTo(*mover);
    MovePieceWithPath(mover->Object(), path, [this, moving] {
        if (Piece* piece = moving.Get()) {
            const Position at = piece->currentPosOnBoard;
            if (IsKing(logic->PieceAt(at.x, at.y))) {
                piece->CrownKing(true);
            }
            piece->SetDrawingOrder(kPieceOrder);
        }
        // Outside the test on purpose: the turn ends even if the piece no longer exists.
        DoEndTurn();
    });
}

void CheckerBoard::MovePieceWithPath(engine::SceneObject& p, const std::vector<engine::Vec3>& path,
                                     std::function<void()> onComplete) {
    engine::TweenSystem& tweens = GetWorld().Tweens();
    engine::Sequence legs = tweens.NewSequence();
    for (const engine::Vec3& point : path) {
        legs.Append(tweens.MoveLocal(p, point, kMoveLegDuration).OnStart([] {
            SoundController::PlaySlideSound();
        }));
    }
    // Added after the last leg, so it runs once the whole path is done. With an empty path it
    // would be the only entry.
    legs.AppendCallback(std::move(onComplete));
    legs.SetLink(Object()).SetClock(animationClock_);
    // Starts the first leg now, together with the shrinking of the first captured piece.
    animationClock_.Advance(0.0F);
}

// Prepares the shrinking of the piece on a cell. The piece is not destroyed: when the tween
// completes it is parked and set back to full size, and it stays in its pool for PlacePieces to
// use again.
engine::Tween CheckerBoard::KillPiece(int x, int y) {
    Piece* piece = getPiece(x, y);
    if (piece == nullptr) {
        return {};
    }
    engine::SceneObject& object = piece->Object();
    const engine::Handle<engine::SceneObject> target = object.GetHandle();
    return GetWorld()
        .Tweens()
        .Scale(object, 0.0F, kMoveLegDuration)
        .OnStart([] { SoundController::PlayEatSound(); })
        .OnComplete([this, target] {
            if (engine::SceneObject* shrunk = target.Get()) {
                MovePiece(*shrunk, kParkingCell, kParkingCell);
                shrunk->SetLocalScale(engine::Vec3::One());
            }
        });
}

void CheckerBoard::RefreshBoardAfterUndo() {
    if (logic) {
        PlacePieces(*logic);
    }
}

// Redraws the whole board from the position given, which need not be the current game:
// ShowPositionAfter passes an earlier one. It works in three passes: enlarge the pools, park every
// piece, then deal them out to the occupied cells.
void CheckerBoard::PlacePieces(const CheckersLogic& position) {
    // A position set up with more pieces than a side starts with may need more than the pools.
    int red = 0;
    int black = 0;
    for (int y = 0; y < position.BoardSize(); ++y) {
        for (int x = 0; x < position.BoardSize(); ++x) {
            const Role side = SideOf(position.PieceAt(x, y));
            red += side == Role::RED ? 1 : 0;
            black += side == Role::BLACK ? 1 : 0;
        }
    }
    // Makes only what is lacking: a pool of 12 and a position with 14 red pieces adds two. The
    // pool never shrinks.
    for (auto i = static_cast<int>(RedPieces.size()); i < red; ++i) {
        GeneratePiece(kParkingCell, kParkingCell, RedPieceTemplate, RedPieces, false);
    }
    for (auto i = static_cast<int>(BlackPieces.size()); i < black; ++i) {
        GeneratePiece(kParkingCell, kParkingCell, BlackPieceTemplate, BlackPieces, false);
    }
    engine::TweenSystem& tweens = GetWorld().Tweens();
    for (auto* pool : {&RedPieces, &BlackPieces}) {
        for (const engine::Handle<Piece>& handle : *pool) {
            if (Piece* piece = handle.Get()) {
                // A slide or shrink still running would go on changing the piece after it had been
                // placed.
                tweens.KillTweensOf(piece->Object());
                piece->Object().SetLocalScale(engine::Vec3::One());
                // A flash stopped half-way would leave it dimmed.
                if (engine::Sprite* sprite = piece->Picture()) {
                    sprite->SetOpacity(1.0F);
                }
                piece->SetDrawingOrder(kPieceOrder);
                // All are parked before any is dealt out, so pieces the position does not need
                // keep no old cell for getPiece to find.
                MovePiece(piece->Object(), kParkingCell, kParkingCell);
            }
        }
    }
    std::size_t nextRed = 0;
    std::size_t nextBlack = 0;
    const auto place = [this](std::vector<engine::Handle<Piece>>& pool, std::size_t& next, int x,
                              int y, bool king) {
        Piece* piece = next < pool.size() ? pool[next].Get() : nullptr;
        // Counts on even when the slot is dead, so a lost piece leaves one cell undrawn and the
        // next cell takes the next slot.
        ++next;
        if (piece == nullptr) {
            engine::Log::Error("No spare piece left for cell (" + std::to_string(x) + ", " +
                               std::to_string(y) + ")");
            return;
        }
        if (king) {
            piece->CrownKing(false);
        } else {
            // Pieces are dealt out by scan order, not by identity, so this one may have stood for
            // a king before.
            piece->UncrownKing();
        }
        MovePiece(piece->Object(), x, y);
    };
    for (int y = 0; y < position.BoardSize(); ++y) {
        for (int x = 0; x < position.BoardSize(); ++x) {
            const Role cell = position.PieceAt(x, y);
            if (cell == Role::RED || cell == Role::KING_RED) {
                place(RedPieces, nextRed, x, y, cell == Role::KING_RED);
            } else if (cell == Role::BLACK || cell == Role::KING_BLACK) {
                place(BlackPieces, nextBlack, x, y, cell == Role::KING_BLACK);
            }
        }
    }
}

void CheckerBoard::UpdatePieceSkin(const engine::PictureRef& RedSide,
                                   const engine::PictureRef& BlackSide) {
    // Goes through the whole pool, parked pieces included, so that they have the new picture when
    // they return to the board.
    for (const engine::Handle<Piece>& handle : RedPieces) {
        if (Piece* piece = handle.Get(); piece != nullptr && piece->Picture() != nullptr) {
            piece->Picture()->SetPicture(RedSide);
        }
    }
    for (const engine::Handle<Piece>& handle : BlackPieces) {
        if (Piece* piece = handle.Get(); piece != nullptr && piece->Picture() != nullptr) {
            piece->Picture()->SetPicture(BlackSide);
        }
    }
}

}  // namespace draughts
