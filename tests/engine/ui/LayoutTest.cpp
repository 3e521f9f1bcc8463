/*
 * Checks how anchors, canvas scale, object transforms, a camera and group opacity end up on the
 * screen. Most tests place widgets, run canvas->Layout() and compare ScreenAreaOf with pixel areas
 * worked out by hand; the opacity test reads the colours of draw commands instead. Canvas and
 * world y grow upwards but pixel y grows downwards from the top edge, so vertical offsets change
 * sign between the values set and those expected.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {

using testing::UiFixture;

class LayoutTest : public UiFixture {};

struct Expected {
    const char* name;
    PixelRect portrait;  // 540 x 960
    PixelRect wide;      // 1200 x 960: the canvas grows sideways
};

// The name goes into every message because all callers report failures from these same lines.
void ExpectArea(const PixelRect& actual, const PixelRect& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 0.01F) << name;
    EXPECT_NEAR(actual.y, expected.y, 0.01F) << name;
    EXPECT_NEAR(actual.w, expected.w, 0.01F) << name;
    EXPECT_NEAR(actual.h, expected.h, 0.01F) << name;
}

TEST_F(LayoutTest, AnchorPresetsAtTwoWindowSizes) {
    // Place takes the lower and upper anchor, the pivot, the position and the size. Here the top
    // left corner sits 20 units right of and 30 below the canvas corner, which at scale 0.5 is
    // (10, 15) pixels.
    SceneObject& topLeft = canvasObject->CreateChild("TopLeft");
    topLeft.AddComponent<ScreenRect>().Place({0.0F, 1.0F}, {0.0F, 1.0F}, {0.0F, 1.0F},
                                             {20.0F, -30.0F}, {200.0F, 100.0F});
    SceneObject& centre = canvasObject->CreateChild("Centre");
    centre.AddComponent<ScreenRect>().Place({0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {},
                                            {400.0F, 200.0F});
    // With anchors spread over the parent, the size is added to the parent's: 1080 - 100 = 980
    // units, or 490 pixels, leaving 25 on each side.
    SceneObject& stretch = canvasObject->CreateChild("Stretch");
    stretch.AddComponent<ScreenRect>().Place({0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {},
                                             {-100.0F, -100.0F});
    // The pivot on the lower edge lies 40 units, or 20 pixels, above the bottom, so the top is at
    // 960 - 20 - 75 = 865.
    SceneObject& bottom = canvasObject->CreateChild("Bottom");
    bottom.AddComponent<ScreenRect>().Place({0.0F, 0.0F}, {1.0F, 0.0F}, {0.5F, 0.0F}, {0.0F, 40.0F},
                                            {0.0F, 150.0F});
    // Anchors refer to the parent widget, not the canvas: the right edge of Centre is at 370, so
    // this box starts at 370 - 25 = 345.
    SceneObject& corner = centre.CreateChild("Corner");
    corner.AddComponent<ScreenRect>().Place({1.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 1.0F}, {},
                                            {50.0F, 50.0F});

    const Expected cases[] = {
        {"TopLeft", {10.0F, 15.0F, 100.0F, 50.0F}, {10.0F, 15.0F, 100.0F, 50.0F}},
        {"Centre", {170.0F, 430.0F, 200.0F, 100.0F}, {500.0F, 430.0F, 200.0F, 100.0F}},
        {"Stretch", {25.0F, 25.0F, 490.0F, 910.0F}, {25.0F, 25.0F, 1150.0F, 910.0F}},
        {"Bottom", {0.0F, 865.0F, 540.0F, 75.0F}, {0.0F, 865.0F, 1200.0F, 75.0F}},
        {"Centre/Corner", {345.0F, 430.0F, 25.0F, 25.0F}, {675.0F, 430.0F, 25.0F, 25.0F}},
    };
    for (bool wide : {false, true}) {
        Screen::Of(world).SetSize(wide ? 1200 : 540, 960);
        canvas->Layout();
        // The smaller ratio to the 1080 x 1920 reference decides. The wide window gives 1200 /
        // 1080 and 960 / 1920, so the scale stays 0.5 and the canvas becomes 2400 units wide.
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5F);
        for (const Expected& expected : cases) {
            const SceneObject* object = canvasObject->FindChild(expected.name);
            ASSERT_NE(object, nullptr) << expected.name;
            ExpectArea(ScreenAreaOf(*object), wide ? expected.wide : expected.portrait,
                       expected.name);
        }
    }
}

TEST_F(LayoutTest, ReferenceScreenFillsABiggerWindowAtScale) {
    Screen::Of(world).SetSize(1080, 1920);
    SceneObject& box =
        AddBox(*canvasObject, "Box", {1.0F, 0.0F}, {-100.0F, 100.0F}, {200.0F, 200.0F});
    canvas->Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0F);
    // The centre is 100 units in from the right and bottom edges, at (980, 1820); half the size of
    // 200 is taken off each.
    ExpectArea(ScreenAreaOf(box), {880.0F, 1720.0F, 200.0F, 200.0F}, "Box");
}

TEST_F(LayoutTest, MovesAndScalesOfTheObjectAreKept) {
    SceneObject& box = AddBox(*canvasObject, "Box", {0.5F, 0.5F}, {}, {200.0F, 100.0F});
    ScreenRect& rect = *box.GetComponent<ScreenRect>();
    canvas->Layout();
    // Someone moves the object (a move tween does this): the layout keeps the move.
    const Vec3 local = box.LocalPosition();
    box.SetLocalPosition({local.x + 40.0F, local.y - 20.0F, local.z});
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{40.0F, -20.0F}));
    canvas->Layout();
    // The move of 40 right and 20 down is halved to pixels, taking the corner from (220, 455) to
    // (240, 465).
    ExpectArea(ScreenAreaOf(box), {240.0F, 465.0F, 100.0F, 50.0F}, "moved");
    // Setting the anchored position moves the object at once.
    rect.SetAnchoredPosition({0.0F, 100.0F});
    // Compared before the next Layout, and with the position from before the move, when the
    // anchored position was zero.
    EXPECT_FLOAT_EQ(box.LocalPosition().y, local.y + 100.0F);
    // A scale shrinks the widget around its pivot.
    box.SetLocalScale({0.5F, 0.5F, 1.0F});
    canvas->Layout();
    // The centre is now 50 pixels above the middle, at (270, 430). Half of 100 x 50 around it
    // starts at (270 - 25, 430 - 12.5).
    ExpectArea(ScreenAreaOf(box), {245.0F, 417.5F, 50.0F, 25.0F}, "scaled");
}

TEST_F(LayoutTest, CanvasOnACameraLiesOverItsView) {
    Screen::Of(world).SetSize(540, 960);
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetPosition({2.0F, 3.0F, 0.0F});
    auto& camera = cameraObject.AddComponent<Camera>();
    // This is half the height of the view, so the camera at y = 3 sees from -2 to 8.
    camera.SetOrthographicSize(5.0F);
    canvas->SetCamera(&camera);
    SceneObject& top = AddBox(*canvasObject, "Top", {0.5F, 1.0F}, {0.0F, -96.0F}, {10, 10});
    canvas->Layout();
    // 1920 canvas units span the view's 10 world units; 96 units below the top is 0.5 units.
    EXPECT_NEAR(top.Position().x, 2.0F, 1e-4F);
    EXPECT_NEAR(top.Position().y, 3.0F + 5.0F - 0.5F, 1e-4F);
    const Vec2 centre = CentreOf(top);
    EXPECT_NEAR(centre.x, 270.0F, 0.01F);
    // 960 pixels over 10 world units make 96 per unit, so 0.5 units below the top edge is 48
    // pixels.
    EXPECT_NEAR(centre.y, 48.0F, 0.01F);
}

TEST_F(LayoutTest, GroupsMultiplyTheirOpacityIntoTheDrawing) {
    SceneObject& panel = AddBox(*canvasObject, "Panel", {0.5F, 0.5F}, {}, {400.0F, 400.0F});
    panel.AddComponent<CanvasGroup>().SetOpacity(0.5F);
    SceneObject& inner = AddBox(panel, "Inner", {0.5F, 0.5F}, {}, {100.0F, 100.0F});
    inner.AddComponent<CanvasGroup>().SetOpacity(0.5F);
    inner.GetComponent<Image>()->SetColour(Color::FromBytes(255, 255, 255, 200));
    SceneObject& hidden = AddBox(panel, "Hidden", {0.5F, 0.5F}, {}, {100.0F, 100.0F});
    hidden.SetActive(false);

    DrawList list;
    DrawCanvas(*canvas, list);
    ASSERT_EQ(list.commands.size(), 2U);
    // The panel comes before its child, and the inactive box adds no command. The panel's alpha is
    // 255 * 0.5, rounded up to 128; the inner one passes through both groups: 200 * 0.5 * 0.5 =
    // 50.
    EXPECT_EQ(std::get<DrawQuad>(list.commands[0]).colour.a, 128);
    EXPECT_EQ(std::get<DrawQuad>(list.commands[1]).colour.a, 50);
}

}  // namespace
}  // namespace engine
