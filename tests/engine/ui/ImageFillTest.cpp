/*
 * Checks the draw commands that come out of an Image that is only partly filled. Each test sets a
 * fill on the fixture's image, has the canvas drawn into a new list and inspects the single
 * command in it. Linear and complete fills must give a DrawQuad, a partial radial fill a DrawMesh;
 * std::get throws on the other kind, which fails the test.
 */
#include <variant>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FrameDrawing.h"

namespace engine {
namespace {

using testing::UiFixture;

// A 200 x 200 pixel image around the screen centre (270, 480) with a 100 x 100 picture.
class ImageFillTest : public UiFixture {
protected:
    // The 540 x 960 screen shows the canvas at scale 0.5, so 400 units become 200 pixels, with the
    // top left corner at (270 - 100, 480 - 100) = (170, 380).
    ImageFillTest() {
        SceneObject& object = AddBox(*canvasObject, "Image", {0.5F, 0.5F}, {}, {400.0F, 400.0F});
        image = object.GetComponent<Image>();
        image->SetPicture(Picture::Solid("p", 100, 100, 0xFFFFFFFFU));
    }

    // Nothing calls Layout first, so DrawCanvas has to place the widgets itself.
    DrawList Draw() {
        DrawList list;
        DrawCanvas(*canvas, list);
        return list;
    }

    Image* image = nullptr;
};

TEST_F(ImageFillTest, LinearFillsCutThePictureAndTheRectangleAlike) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        PixelRect source;
        PixelRect destination;
    };
    // Right at 0.25 keeps the last quarter: the source starts at 100 - 25 = 75 and the destination
    // at 370 - 50 = 320. Pixel y grows downwards, so Bottom at 0.5 starts at 50 in the picture and
    // 480 on the screen. None ignores the amount.
    const Case cases[] = {
        {FillMethod::None, FillOrigin::Left, 0.3F, {0, 0, 100, 100}, {170, 380, 200, 200}},
        {FillMethod::Horizontal, FillOrigin::Left, 0.25F, {0, 0, 25, 100}, {170, 380, 50, 200}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25F, {75, 0, 25, 100}, {320, 380, 50, 200}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5F, {0, 50, 100, 50}, {170, 480, 200, 100}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5F, {0, 0, 100, 50}, {170, 380, 200, 100}},
        {FillMethod::Radial, FillOrigin::Top, 1.0F, {0, 0, 100, 100}, {170, 380, 200, 200}},
    };
    for (const Case& test : cases) {
        image->SetFill(test.method, test.origin);
        image->SetFillAmount(test.amount);
        const DrawList list = Draw();
        ASSERT_EQ(list.commands.size(), 1U);
        const auto& quad = std::get<DrawQuad>(list.commands[0]);
        EXPECT_FLOAT_EQ(quad.source.x, test.source.x);
        EXPECT_FLOAT_EQ(quad.source.y, test.source.y);
        EXPECT_FLOAT_EQ(quad.source.w, test.source.w);
        EXPECT_FLOAT_EQ(quad.source.h, test.source.h);
        EXPECT_FLOAT_EQ(quad.destination.x, test.destination.x);
        EXPECT_FLOAT_EQ(quad.destination.y, test.destination.y);
        EXPECT_FLOAT_EQ(quad.destination.w, test.destination.w);
        EXPECT_FLOAT_EQ(quad.destination.h, test.destination.h);
    }
    image->SetFill(FillMethod::Horizontal);
    // An empty fill must give no command at all, not a quad of zero width.
    image->SetFillAmount(0.0F);
    EXPECT_TRUE(Draw().commands.empty());
    // The setter limits the amount to 1, so reading it back does not return 7.
    image->SetFillAmount(7.0F);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0F);
}

TEST_F(ImageFillTest, RadialHalfFillCoversOneSide) {
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float minX, maxX, minY, maxY;  // where every vertex must lie
    };
    const Case cases[] = {
        {FillOrigin::Bottom, true, 170, 270, 380, 580},   // 6 o'clock to 12 by 9: the left half
        {FillOrigin::Bottom, false, 270, 370, 380, 580},  // by 3: the right half
        {FillOrigin::Top, true, 270, 370, 380, 580},
        {FillOrigin::Left, true, 170, 370, 380, 480},  // 9 o'clock by 12: the upper half
        {FillOrigin::Right, true, 170, 370, 480, 580},
    };
    for (const Case& test : cases) {
        image->SetFill(FillMethod::Radial, test.origin, test.clockwise);
        image->SetFillAmount(0.5F);
        const DrawList list = Draw();
        ASSERT_EQ(list.commands.size(), 1U);
        const auto& mesh = std::get<DrawMesh>(list.commands[0]);
        ASSERT_GE(mesh.vertices.size(), 3U);
        EXPECT_EQ(mesh.indices.size() % 3, 0U);
        // Checking the vertices is enough to bound the whole mesh, because a triangle cannot leave
        // a rectangle that holds its three corners. The 0.01 allows for rounding. A vertex at the
        // image centre (270, 480) must have u = v = 0.5.
        for (const DrawVertex& vertex : mesh.vertices) {
            EXPECT_GE(vertex.x, test.minX - 0.01F);
            EXPECT_LE(vertex.x, test.maxX + 0.01F);
            EXPECT_GE(vertex.y, test.minY - 0.01F);
            EXPECT_LE(vertex.y, test.maxY + 0.01F);
            // Texture coordinates follow the position.
            EXPECT_NEAR(vertex.u, (vertex.x - 170.0F) / 200.0F, 1e-4F);
            EXPECT_NEAR(vertex.v, (vertex.y - 380.0F) / 200.0F, 1e-4F);
        }
    }
}

}  // namespace
}  // namespace engine
