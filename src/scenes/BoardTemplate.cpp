/*
 * Builds the objects of a match in code: each builder takes a root object and adds sprites,
 * children and game components to it. Register ties the builders to the template names, and
 * BuildBoard gives the board component the same names for its pieces and hints, so the two must
 * change together. Pictures are fetched while a builder runs, not when it is registered.
 */
#include "scenes/BoardTemplate.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/world/HitArea.h"
#include "engine/world/PictureStore.h"
#include "engine/world/Sprite.h"
#include "match/CheckerBoard.h"
#include "match/Hint.h"
#include "match/Piece.h"
#include "settings/GameController.h"

namespace draughts {

namespace {

// Dark wood, for a frame without its picture.
constexpr engine::Color kBorderColour = engine::Color::FromBytes(62, 38, 22);
constexpr engine::Color kCrownColour = engine::Color::FromBytes(242, 194, 48);

// The board's sprite, hit area and CheckerBoard share the root; the frame is a child object so
// that it can have a sprite with its own size and order.
void BuildBoard(engine::SceneObject& root) {
    const GameController& state = GameController::Instance();

    auto& sprite = root.AddComponent<engine::Sprite>();
    sprite.SetSize({BoardTemplate::kBoardExtent, BoardTemplate::kBoardExtent});
    sprite.SetOrder(BoardTemplate::kBoardOrder);
    sprite.SetPicture(state.GetCurrentBoardSkinSprite());
    // A board picture is a tile of 2 x 2 cells, its lower-left cell the dark playable one.
    sprite.SetTileSize({2.0F, 2.0F});

    auto& hitArea = root.AddComponent<engine::BoxHitArea>();
    hitArea.SetSize({BoardTemplate::kBoardExtent, BoardTemplate::kBoardExtent});

    engine::SceneObject& border = root.CreateChild("Border");
    auto& frame = border.AddComponent<engine::Sprite>();
    // The frame is 8.1 units wide, so 0.05 units of it show on each side of the 8-unit board.
    const float framed = BoardTemplate::kBoardExtent + 0.1F;
    frame.SetSize({framed, framed});
    frame.SetOrder(BoardTemplate::kBorderOrder);
    if (engine::PictureRef picture = engine::PictureStore::Load(BoardTemplate::kBorderPicture)) {
        frame.SetPicture(std::move(picture));
    } else {
        frame.SetColour(kBorderColour);
    }

    auto& board = root.AddComponent<CheckerBoard>();
    board.Border = engine::HandleTo(frame);
    board.RedPieceTemplate = std::string(BoardTemplate::kRedPiece);
    board.BlackPieceTemplate = std::string(BoardTemplate::kBlackPiece);
    board.HintTemplate = std::string(BoardTemplate::kHint);
    board.BoardSprite = state.BoardSkinSprite();
}

void BuildPiece(engine::SceneObject& root, const engine::PictureRef& picture) {
    auto& sprite = root.AddComponent<engine::Sprite>();
    sprite.SetSize({BoardTemplate::kCellPictureSize, BoardTemplate::kCellPictureSize});
    sprite.SetOrder(CheckerBoard::kPieceOrder);
    sprite.SetPicture(picture);

    engine::SceneObject& crown = root.CreateChild("Crown");
    auto& crownSprite = crown.AddComponent<engine::Sprite>();
    // The same order number as the man's sprite, so the number alone does not put the crown on
    // top.
    crownSprite.SetOrder(CheckerBoard::kPieceOrder);
    // This picture hides the parameter of the same name within the if and its else; the man's
    // sprite has already taken the parameter.
    if (engine::PictureRef picture = engine::PictureStore::Load(BoardTemplate::kCrownPicture)) {
        crownSprite.SetSize({BoardTemplate::kCellPictureSize, BoardTemplate::kCellPictureSize});
        crownSprite.SetPicture(std::move(picture));
    } else {
        // Without its picture a king still stands out: a small gold square on the man.
        crownSprite.SetSize({0.3F, 0.3F});
        crownSprite.SetColour(kCrownColour);
    }
    // A new piece is a man, so the crown starts inactive; kingIcon below is the handle through
    // which the piece can reach it.
    crown.SetActive(false);

    auto& piece = root.AddComponent<Piece>();
    piece.kingIcon = crown.GetHandle();
}

void BuildHint(engine::SceneObject& root) {
    auto& sprite = root.AddComponent<engine::Sprite>();
    sprite.SetSize({BoardTemplate::kCellPictureSize, BoardTemplate::kCellPictureSize});
    sprite.SetOrder(BoardTemplate::kHintOrder);
    sprite.SetPicture(GameController::Instance().GetHintCanMoveSprite());
    root.AddComponent<Hint>();
    // Markers are made hidden and shown by the board as a turn needs them.
    root.SetActive(false);
}

}  // namespace

void BoardTemplate::Register(engine::TemplateRegistry& templates) {
    templates.Register(std::string(kBoard), BuildBoard);
    // The lambda asks for the skin each time a piece is built, so the choice is not frozen at
    // registration.
    templates.Register(std::string(kRedPiece), [](engine::SceneObject& root) {
        BuildPiece(root, GameController::Instance().GetCurrentPlayerSkinSprite());
    });
    templates.Register(std::string(kBlackPiece), [](engine::SceneObject& root) {
        BuildPiece(root, GameController::Instance().GetCurrentOpponentSkinSprite());
    });
    templates.Register(std::string(kHint), BuildHint);
}

}  // namespace draughts
