/*
 * Shows a fixed draughts position with headers, a clock and buttons, and lets taps and the back
 * key act on it. LoadSampleSkins gathers the pictures, drawing replacements in code for some that
 * the assets lack. ShowSampleScreen registers a scene whose builder, BuildScene, creates the
 * camera, board, pieces, markers and canvas, then gives SampleController handles to the objects it
 * changes. From then on the controller does its work once per frame. It knows no rules of
 * draughts: a tap can select any cell of the board, empty or not.
 */
#include "app/SampleScreen.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "app/SamplePictures.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/Camera.h"
#include "engine/world/HitArea.h"
#include "engine/world/PictureStore.h"
#include "engine/world/Sprite.h"

namespace draughts {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr int kBoardSize = 8;

struct Cell {
    int x;
    int y;
};

// Eleven men a side, which with one king each makes the 12 shown in the labels. In all these cells
// x + y is even, which is what MakeBoardPicture draws as dark.
constexpr std::array kRedMen{Cell{0, 0}, Cell{2, 0}, Cell{4, 0}, Cell{6, 0}, Cell{1, 1}, Cell{5, 1},
                             Cell{7, 1}, Cell{0, 2}, Cell{2, 2}, Cell{6, 2}, Cell{3, 3}};
constexpr std::array kBlackMen{Cell{1, 7}, Cell{3, 7}, Cell{5, 7}, Cell{7, 7},
                               Cell{0, 6}, Cell{2, 6}, Cell{4, 6}, Cell{6, 6},
                               Cell{1, 5}, Cell{5, 5}, Cell{7, 5}};
constexpr Cell kRedKing{6, 4};
constexpr Cell kBlackKing{0, 4};

// The board is centred on the origin and a cell is one unit wide, so cell (0, 0) lies at (-3.5,
// -3.5) and cell (3, 3) at (-0.5, -0.5). The controller's onFrame does the reverse, so the two
// must change together.
Vec3 CellCentre(Cell cell) {
    const float offset = -0.5F * static_cast<float>(kBoardSize) + 0.5F;
    return {offset + static_cast<float>(cell.x), offset + static_cast<float>(cell.y), 0.0F};
}

// Lets an index run past either end of the list. With 3 entries, index 3 gives entry 0, and index
// -1 gives entry 2, because the added count makes the negative remainder positive. The list must
// not be empty, and the reference returned is into the list itself.
template <class T>
const T& Wrap(const std::vector<T>& list, int index) {
    const int count = static_cast<int>(list.size());
    return list[static_cast<std::size_t>(((index % count) + count) % count)];
}

// The fallback is an ordinary argument, so it is drawn even when the loaded picture is there and
// it goes unused.
engine::PictureRef Or(engine::PictureRef picture, engine::PictureRef fallback) {
    return picture ? std::move(picture) : std::move(fallback);
}

// Answers the sample screen's taps: a tap on the board moves the selection marker to the tapped
// cell, the skin button changes the board, the back key quits.
class SampleController : public engine::Component {
public:
    SampleController(const SampleSkins& skins, int board) : skins_(skins), board_(board) {}

    // BuildScene fills in these three handles right after it adds the component. Each use asks the
    // handle again and does nothing when it gets null.
    engine::Handle<engine::SceneObject> boardObject;
    engine::Handle<engine::SceneObject> selection;
    engine::Handle<engine::Component> clock;

    // The count only grows and Wrap folds it back: with 3 boards, starting from 0, it shows 1, 2
    // and then 0 again. The background keeps the picture it was built with.
    void NextBoard() {
        ++board_;
        if (auto* board = boardObject.Get()) {
            board->GetComponent<engine::Sprite>()->SetPicture(Wrap(skins_.boards, board_));
        }
    }

protected:
    void onFrame() override {
        engine::Input& input = engine::Input::Of(GetWorld());
        if (input.BackKeyDown()) {
            engine::Application::Instance().Quit();
        }
        elapsed_ += GetWorld().Time().DeltaTime();
        if (auto* label = dynamic_cast<engine::Label*>(clock.Get())) {
            // The clock starts at 42 seconds to match the 00:42 the label is built with. After
            // 20.5 seconds this is 20 + 42 = 62, shown as 01:02. The minutes start again at 00
            // after an hour.
            const int seconds = static_cast<int>(elapsed_) + 42;
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
            label->SetText(text);
        }
        // At most one press is handled per frame: the first touch that began in it.
        std::optional<Vec2> press;
        for (const engine::Touch& touch : input.Touches()) {
            if (touch.phase == engine::TouchPhase::Began) {
                press = touch.position;
                break;
            }
        }
        // The mouse counts only while there are no touches at all, so a finger that is merely held
        // down also keeps the mouse from selecting.
        if (!press && input.TouchCount() == 0 && input.MouseButtonDown()) {
            press = input.MousePosition();
        }
        engine::Camera* camera = engine::Camera::Main(GetWorld());
        if (!press || camera == nullptr) {
            return;
        }
        // Input positions are in screen pixels, so the camera turns the press into a world point
        // before the hit areas are asked.
        const std::optional<engine::PointHit> hit =
            engine::QueryPoint(GetWorld(), camera->ScreenToWorld(*press));
        // A press that hits nothing, or hits an object other than the board, leaves the marker
        // where it is.
        if (!hit || hit->object != boardObject.Get()) {
            return;
        }
        const Vec3 local = hit->point - hit->object->Position();
        // Moves the origin from the board's centre to its lower left corner. A press at local x =
        // -0.5 gives floor(3.5) = 3. It has to be floor and not a plain cast, which would round
        // -0.2 up to cell 0.
        const int x = static_cast<int>(std::floor(local.x + kBoardSize * 0.5F));
        const int y = static_cast<int>(std::floor(local.y + kBoardSize * 0.5F));
        // The far edge needs this check: a local x of exactly 4 gives cell 8, one past the last.
        if (x < 0 || y < 0 || x >= kBoardSize || y >= kBoardSize) {
            return;
        }
        engine::Log::Info("sample: cell " + std::to_string(x) + ", " + std::to_string(y));
        if (auto* marker = selection.Get()) {
            marker->SetPosition(CellCentre({x, y}));
        }
    }

private:
    // A copy of its own, so the controller can still change boards after the caller's skins are
    // gone.
    SampleSkins skins_;
    int board_;
    float elapsed_ = 0.0F;
};

// The order decides what covers what: background -10, border -1, board and markers 0, pieces 1,
// crowns 3.
engine::SceneObject& AddSprite(engine::SceneObject& parent, const std::string& name,
                               engine::PictureRef picture, Vec2 size, int order, Vec3 position) {
    engine::SceneObject& object = parent.CreateChild(name);
    auto& sprite = object.AddComponent<engine::Sprite>();
    sprite.SetPicture(std::move(picture));
    sprite.SetSize(size);
    sprite.SetOrder(order);
    object.SetPosition(position);
    return object;
}

engine::Label& AddLabel(engine::SceneObject& parent, const std::string& name,
                        const std::string& text, float size, bool bold, Vec2 anchor, Vec2 position,
                        Vec2 box, Color colour) {
    engine::SceneObject& object = parent.CreateChild(name);
    // The same anchor is passed twice, so the label hangs from a single point and box alone gives
    // its size.
    object.AddComponent<engine::ScreenRect>().Place(anchor, anchor, {0.5F, 0.5F}, position, box);
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColour(colour);
    // Labels also sit on top of buttons, where they must not take the clicks meant for the button.
    label.SetReceivesInput(false);
    return label;
}

engine::Button& AddButton(engine::SceneObject& parent, const std::string& name,
                          const std::string& text, const SampleSkins& skins, Vec2 position) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.AddComponent<engine::ScreenRect>().Place({0.5F, 0.0F}, {0.5F, 0.0F}, {0.5F, 0.5F},
                                                    position, {320.0F, 120.0F});
    auto& image = object.AddComponent<engine::Image>();
    // The panel picture is plain white, so it takes its brown from the tint. A real button picture
    // gets white, which leaves its own colours alone, and the text colour below is chosen to suit
    // each case.
    image.SetPicture(skins.button ? skins.button : skins.panel);
    image.SetColour(skins.button ? Color::White() : Color::FromBytes(196, 120, 52));
    auto& button = object.AddComponent<engine::Button>();
    // The button changes the colours of this image, so the image has to be added before the button
    // is set up.
    button.SetTargetGraphic(&image);
    engine::ColourSet colours;
    colours.highlighted = Color::FromBytes(255, 230, 200);
    colours.pressed = Color::FromBytes(180, 150, 120);
    button.SetColours(colours);
    AddLabel(object, "Text", text, 50.0F, true, {0.5F, 0.5F}, {0.0F, 4.0F}, {320.0F, 120.0F},
             skins.button ? Color::FromBytes(92, 52, 24) : Color::White());
    return button;
}

void BuildScene(engine::Scene& scene, const SampleSkins& skins, SampleChoice choice) {
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetBackground(Color::FromBytes(38, 30, 26));
    // The board's width fills the portrait screen with a small margin.
    camera.SetOrthographicSize((1.0F / (1080.0F / 1920.0F)) *
                               (static_cast<float>(kBoardSize) / 1.9F));

    engine::SceneObject& root = scene.CreateObject("Game");
    if (!skins.backgrounds.empty()) {
        // The background fills the portrait view: 1080 x 1920 over twice the camera's size.
        const float height = 2.0F * camera.OrthographicSize();
        AddSprite(root, "Background", Wrap(skins.backgrounds, choice.board),
                  {height * 1080.0F / 1920.0F, height}, -10, {});
    }
    engine::SceneObject& board =
        AddSprite(root, "Board", Wrap(skins.boards, choice.board),
                  {static_cast<float>(kBoardSize), static_cast<float>(kBoardSize)}, 0, {});
    // The boards drawn in code are 2 x 2 cells, so a tile of 2 x 2 units repeats four times each
    // way to fill 8 x 8 cells. A single cell of the pattern stays one unit wide.
    board.GetComponent<engine::Sprite>()->SetTileSize({2.0F, 2.0F});
    board.SetTag("Board");
    board.AddComponent<engine::BoxHitArea>().SetSize(
        {static_cast<float>(kBoardSize), static_cast<float>(kBoardSize)});
    // A little larger than the board and drawn behind it, so 0.05 units show on each side.
    const float border = static_cast<float>(kBoardSize) + 0.1F;
    auto* frame = AddSprite(root, "Border", skins.border, {border, border}, -1, {})
                      .GetComponent<engine::Sprite>();
    if (!skins.border) {
        frame->SetColour(Color::FromBytes(20, 14, 10));
    }

    const engine::PictureRef& red = Wrap(skins.pieces, choice.player);
    const engine::PictureRef& black = Wrap(skins.pieces, choice.opponent);
    // The piece becomes a child of the board. A king gets a crown as a child of the piece, at the
    // same cell centre rather than at an offset from the piece.
    const auto addPiece = [&](Cell cell, const engine::PictureRef& picture, bool king) {
        engine::SceneObject& piece =
            AddSprite(board, "Piece", picture, {0.86F, 0.86F}, 1, CellCentre(cell));
        if (king) {
            AddSprite(piece, "Crown", skins.crown, {0.5F, 0.5F}, 3, CellCentre(cell));
        }
    };
    for (Cell cell : kRedMen) {
        addPiece(cell, red, false);
    }
    for (Cell cell : kBlackMen) {
        addPiece(cell, black, false);
    }
    addPiece(kRedKing, red, true);
    addPiece(kBlackKing, black, true);

    // Markers lie on the board under the pieces (same order as the board, drawn after it).
    for (Cell cell : {Cell{0, 2}, Cell{2, 2}, Cell{6, 2}, Cell{6, 4}}) {
        AddSprite(board, "CanMove", skins.canMove, {1.0F, 1.0F}, 0, CellCentre(cell));
    }
    // Starts on the red man at (3, 3), with the two destinations one step diagonally ahead of it.
    // This is the only marker the controller moves; the others stay where they are built.
    engine::SceneObject& selection =
        AddSprite(board, "Selected", skins.selected, {1.0F, 1.0F}, 0, CellCentre({3, 3}));
    for (Cell cell : {Cell{2, 4}, Cell{4, 4}}) {
        AddSprite(board, "Destination", skins.selected, {1.0F, 1.0F}, 0, CellCentre(cell));
    }
    AddSprite(board, "Error", skins.error, {1.0F, 1.0F}, 0, CellCentre({4, 2}));

    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    const Color text = Color::FromBytes(250, 240, 225);
    const Color dim = Color::FromBytes(225, 200, 170);
    // The headers are anchored to the top centre of the canvas, so a negative y is a distance down
    // from the top edge. The buttons are anchored to the bottom centre and count upwards.
    AddLabel(canvasObject, "Mode", "EASY", 76.0F, true, {0.5F, 1.0F}, {0.0F, -90.0F},
             {600.0F, 100.0F}, text);
    engine::Label& clock = AddLabel(canvasObject, "Clock", "00:42", 56.0F, false, {0.5F, 1.0F},
                                    {0.0F, -185.0F}, {400.0F, 80.0F}, dim);
    // Side 0 is the player's column on the left and side 1 the computer's on the right, 300 units
    // either side of the middle.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -300.0F : 300.0F;
        AddLabel(canvasObject, side == 0 ? "PlayerHeader" : "AIHeader",
                 side == 0 ? "You" : "Computer", 54.0F, true, {0.5F, 1.0F}, {x, -262.0F},
                 {420.0F, 70.0F}, text);
        AddLabel(canvasObject, "Moves", side == 0 ? "Move: 5" : "Move: 4", 42.0F, false,
                 {0.5F, 1.0F}, {x, -322.0F}, {420.0F, 56.0F}, dim);
        AddLabel(canvasObject, "Pieces", side == 0 ? "Pieces: 12" : "Pieces: 12", 42.0F, false,
                 {0.5F, 1.0F}, {x, -372.0F}, {420.0F, 56.0F}, dim);
    }
    // The turn mark shares x = -300 with the player's column and lies just below its last line.
    engine::SceneObject& turn = canvasObject.CreateChild("TurnImg");
    turn.AddComponent<engine::ScreenRect>().Place({0.5F, 1.0F}, {0.5F, 1.0F}, {0.5F, 0.5F},
                                                  {-300.0F, -418.0F}, {160.0F, 14.0F});
    auto& turnImage = turn.AddComponent<engine::Image>();
    turnImage.SetPicture(skins.panel);
    turnImage.SetColour(Color::FromBytes(60, 180, 194));

    // Added after the board, the selection marker and the clock, because it needs handles to all
    // three. It starts from the same board index as the picture shown, so the first change goes to
    // the next board.
    auto& controller =
        scene.CreateObject("Sample").AddComponent<SampleController>(skins, choice.board);
    controller.boardObject = board.GetHandle();
    controller.selection = selection.GetHandle();
    controller.clock = engine::HandleTo<engine::Component>(clock);

    // The buttons are 320 wide and their centres 340 apart, which leaves gaps of 20.
    AddButton(canvasObject, "Undo", "Undo", skins, {-340.0F, 190.0F});
    engine::Button& skin = AddButton(canvasObject, "Skin", "Skin", skins, {0.0F, 190.0F});
    engine::Button& quit = AddButton(canvasObject, "Menu", "Quit", skins, {340.0F, 190.0F});
    // The listener keeps a handle and not a reference, so a click that comes after the controller
    // is gone finds null and does nothing.
    const auto handle = engine::HandleTo<engine::Component>(controller);
    skin.OnClick().AddListener([handle] {
        if (auto* sample = dynamic_cast<SampleController*>(handle.Get())) {
            sample->NextBoard();
        }
    });
    quit.OnClick().AddListener([] { engine::Application::Instance().Quit(); });
}

}  // namespace

// Guarantees at least one board and one piece, which Wrap relies on. The button, the border and
// the backgrounds may stay empty, and BuildScene and AddButton check for that.
SampleSkins LoadSampleSkins() {
    SampleSkins skins;
    skins.boards = engine::PictureStore::LoadFolder("skin/board");
    // The replacements are used only when the folder gives no picture at all; they are not mixed
    // with loaded ones.
    if (skins.boards.empty()) {
        skins.boards = {MakeBoardPicture(2, 64, 0xFFE8CFA4U, 0xFF8A5A36U),
                        MakeBoardPicture(2, 64, 0xFFE6E6E0U, 0xFF5E6B73U),
                        MakeBoardPicture(2, 64, 0xFFD9E4C8U, 0xFF3F6B4AU)};
    }
    skins.pieces = engine::PictureStore::LoadFolder("skin/piece");
    // Fill and rim for each of the four pieces. The player's and the opponent's choices both index
    // this one list, and equal choices give both sides the same picture.
    if (skins.pieces.empty()) {
        skins.pieces = {MakePiecePicture(128, 0xFFC8302CU, 0xFF8C1C1AU),
                        MakePiecePicture(128, 0xFF2E2A28U, 0xFF121010U),
                        MakePiecePicture(128, 0xFFF2E8D8U, 0xFFBFAE96U),
                        MakePiecePicture(128, 0xFF2F6FB5U, 0xFF1B4577U)};
    }
    // The replacement crown is a small golden piece. BuildScene draws it at 0.5 units on a piece
    // of 0.86, so the piece still shows around it.
    skins.crown = Or(engine::PictureStore::Load("skin/crown"),
                     MakePiecePicture(64, 0xFFF2C230U, 0xFFB88A10U));
    skins.canMove =
        Or(engine::PictureStore::Load("skin/hints/can_move"), MakeMarkerPicture(128, 0xFF7CE07CU));
    skins.selected = Or(engine::PictureStore::Load("skin/hints/selected_destination"),
                        MakeMarkerPicture(128, 0xFFFFE066U));
    skins.movePath =
        Or(engine::PictureStore::Load("skin/hints/move_path"), MakeMarkerPicture(128, 0xFF66C8FFU));
    skins.error =
        Or(engine::PictureStore::Load("skin/hints/error"), MakeMarkerPicture(128, 0xFFFF4A4AU));
    // Always drawn in code, and in white so that one picture can be tinted for the buttons as well
    // as for the turn mark.
    skins.panel = MakePanelPicture(120, 60, 24, 0xFFFFFFFFU);
    // These two are loaded only if the assets list them. Otherwise the reference stays null, which
    // is how the scene knows to use its plain colours.
    if (engine::Assets().Picture("ui/button")) {
        skins.button = engine::PictureStore::Load("ui/button");
    }
    if (engine::Assets().Picture("skin/board_border")) {
        skins.border = engine::PictureStore::Load("skin/board_border");
    }
    skins.backgrounds = engine::PictureStore::LoadFolder("skin/Backgrounds");
    return skins;
}

void ShowSampleScreen(engine::World& world, const SampleSkins& skins, SampleChoice choice) {
    // The builder captures copies of the skins and the choice, so it does not depend on the
    // caller's objects when the scene is built. It has to be registered before the load below can
    // find it by name.
    world.Scenes().Register(
        "SampleScene", [skins, choice](engine::Scene& scene) { BuildScene(scene, skins, choice); });
    world.Scenes().Load("SampleScene");
}

}  // namespace draughts
