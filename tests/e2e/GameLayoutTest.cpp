// The game screen's layout on windows of every shape: nothing of the heads-up display covers the
// board, no two of its widgets cover each other, and the board's frame is whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "match/CheckerBoard.h"
#include "settings/GameController.h"
#include "settings/GameInfo.h"

namespace draughts::testing {
namespace {

constexpr float kSlack = kLayoutSlack;

std::string Describe(const engine::PixelRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) +
           " x " + std::to_string(r.h);
}

// A rectangle in window pixels, with the object's name for the failure messages.
struct Widget {
    std::string name;
    engine::PixelRect area;
};

// The parameter is the window's size in pixels.
class GameLayout : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    // The board's square on the screen, from the camera.
    engine::PixelRect BoardArea() {
        // Follows the controller, its manager and the board without null checks, so the game
        // screen must be up before this is called.
        const CheckerBoard* board =
            GamePlayController::instance()->gameManager.Get()->boardgame.Get();
        return OnScreen(board->Object().GetComponent<engine::Sprite>()->WorldBounds());
    }
    // The frame around the board, on the screen.
    engine::PixelRect FrameArea() {
        const CheckerBoard* board =
            GamePlayController::instance()->gameManager.Get()->boardgame.Get();
        return OnScreen(board->Border.Get()->WorldBounds());
    }
    // World y grows upwards and screen y downwards, so the box's upper corner gives the
    // rectangle's top. If low lands on (100, 700) and high on (400, 400), the result is x 100, y
    // 400, 300 wide and 300 high. Two corners are enough as long as the camera is not rotated.
    engine::PixelRect OnScreen(const engine::WorldBox& box) {
        const engine::Camera& camera = *engine::Camera::Main(World());
        const engine::Vec2 low = camera.WorldToScreen({box.Min().x, box.Min().y, 0.0F});
        const engine::Vec2 high = camera.WorldToScreen({box.Max().x, box.Max().y, 0.0F});
        return {low.x, high.y, high.x - low.x, low.y - high.y};
    }

    // Every shown widget of the game page and of its controls, by the page's direct children
    // (a button with its icon and caption is one widget), and every shown graphic on its own.
    void Collect(const engine::SceneObject& parent, std::vector<Widget>& widgets,
                 std::vector<Widget>& graphics) {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            const engine::SceneObject& child = parent.Child(i);
            if (!child.ActiveInHierarchy()) {
                continue;
            }
            // These two are only holders for buttons. Taken as widgets, their own rectangles would
            // be compared in place of those of the buttons inside, so the walk goes down into
            // them.
            if (child.Name() == "OnePlayerControls" || child.Name() == "TwoPlayerControls") {
                Collect(child, widgets, graphics);
                continue;
            }
            widgets.push_back({child.Name(), engine::ScreenAreaOf(child)});
            CollectGraphics(child, graphics);
        }
    }

    // Walks the whole branch, so a button's background, icon and caption each get an entry. An
    // inactive object ends its branch, as nothing below it is shown.
    void CollectGraphics(const engine::SceneObject& object, std::vector<Widget>& graphics) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (object.GetComponent<engine::Graphic>() != nullptr) {
            graphics.push_back({object.Name(), engine::ScreenAreaOf(object)});
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            CollectGraphics(object.Child(i), graphics);
        }
    }

    void ExpectNothingOverlaps() {
        engine::SceneObject& page = Get("Canvas/GamePage");
        // Brings the widgets' places up to date before any of them is measured.
        engine::CanvasOf(page)->Layout();
        const engine::PixelRect board = BoardArea();
        ASSERT_GT(board.w, 0.0F);
        std::vector<Widget> widgets;
        std::vector<Widget> graphics;
        Collect(page, widgets, graphics);
        // The loops below would pass without testing anything if the lists were empty or nearly
        // so; this makes sure that the page was really collected.
        ASSERT_GE(widgets.size(), 12U);
        // Checked apart from the widgets because a caption or icon may reach beyond the rectangle
        // of the widget it belongs to.
        for (const Widget& graphic : graphics) {
            EXPECT_FALSE(Overlap(graphic.area, board))
                << graphic.name << " " << Describe(graphic.area) << " covers the board "
                << Describe(board);
        }
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const engine::PixelRect& a = widgets[i].area;
            EXPECT_FALSE(Overlap(a, board))
                << widgets[i].name << " " << Describe(a) << " covers the board " << Describe(board);
            EXPECT_GE(a.x, -kSlack) << widgets[i].name;
            EXPECT_GE(a.y, -kSlack) << widgets[i].name;
            EXPECT_LE(a.x + a.w, window.x + kSlack) << widgets[i].name << " " << Describe(a);
            EXPECT_LE(a.y + a.h, window.y + kSlack) << widgets[i].name << " " << Describe(a);
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                EXPECT_FALSE(Overlap(a, widgets[j].area))
                    << widgets[i].name << " " << Describe(a) << " covers " << widgets[j].name << " "
                    << Describe(widgets[j].area);
            }
        }
        // A list squeezed to no height could fit between its neighbours and pass the checks above,
        // so its height is tested too.
        const engine::PixelRect list = engine::ScreenAreaOf(Get("Canvas/GamePage/MoveListArea"));
        EXPECT_GT(list.h, 0.0F) << "the move list keeps a strip";
        // The board's frame is whole: inside the window, clear of every widget.
        const engine::PixelRect frame = FrameArea();
        // The frame must reach beyond the board; otherwise the checks that follow would only
        // repeat those made for the board.
        EXPECT_GT(frame.w, board.w);
        EXPECT_GE(frame.x, -kSlack) << Describe(frame);
        EXPECT_GE(frame.y, -kSlack) << Describe(frame);
        EXPECT_LE(frame.x + frame.w, window.x + kSlack) << Describe(frame);
        EXPECT_LE(frame.y + frame.h, window.y + kSlack) << Describe(frame);
        for (const Widget& widget : widgets) {
            EXPECT_FALSE(Overlap(widget.area, frame))
                << widget.name << " " << Describe(widget.area) << " covers the board's frame "
                << Describe(frame);
        }
    }
};

TEST_P(GameLayout, NoWidgetCoversTheBoardOrAnother) {
    // The constructor has already started the program with the default window, and Start is what
    // reads the size, so the program has to be stopped and started again around the change.
    Stop();
    window = GetParam();
    Start();
    ReachGame("EASY");
    ExpectNothingOverlaps();
    // The two-player screen has the same places, with its own Undo and without the strength.
    Click("Canvas/GamePage/BackToMenu");
    Seconds(1.0F);
    // ReachGame passes through ReachMenu, which waits for the menu scene, so it also works when
    // coming back from a match.
    ReachGame("TWOPLAYER");
    ExpectNothingOverlaps();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GameLayout,
    ::testing::Values(engine::Vec2{540.0F, 960.0F}, engine::Vec2{960.0F, 540.0F},
                      engine::Vec2{320.0F, 480.0F}, engine::Vec2{480.0F, 320.0F},
                      engine::Vec2{1080.0F, 1920.0F}, engine::Vec2{320.0F, 320.0F},
                      engine::Vec2{1280.0F, 720.0F}, engine::Vec2{1920.0F, 1080.0F},
                      engine::Vec2{2560.0F, 1080.0F}),
    [](const ::testing::TestParamInfo<engine::Vec2>& info) {
        // Names each case after its window, such as "540x960". The casts drop the decimals,
        // because gtest accepts only letters, digits and underscores in a test name, and to_string
        // of a float would add a point.
        return std::to_string(static_cast<int>(info.param.x)) + "x" +
               std::to_string(static_cast<int>(info.param.y));
    });

}  // namespace
}  // namespace draughts::testing
