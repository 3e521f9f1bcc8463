/*
 * Draws scenes through a headless platform and checks single pixels of the frame read back, so
 * placement, fill, opacity, scaling, text and screenshots are tested by what reaches the screen.
 * The fixture builds a world, a platform over it, a camera and a canvas; a test adds objects,
 * calls Render, then samples with At, which reads the copy stored by the last Render. World and
 * canvas y run upwards from the centre (270, 480), while pixel rows run downwards from the top.
 * Picture files that cannot be loaded or saved are tested without a platform.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sdl/PictureFiles.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "support/TempDir.h"

namespace engine::sdl {
namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// Drops the alpha byte and shifts out the rest: 0xFF0AC81E gives r 10, g 200, b 30.
Rgb Split(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
            static_cast<int>(argb & 0xFFU)};
}

// A headless 540 x 960 frame: a camera of size 5 (96 pixels a unit) over a black background,
// and a canvas at scale 0.5.
class RenderTest : public ::testing::Test {
protected:
    // A failed assertion here makes the framework skip the test body, so tests use platform and
    // canvasObject without checking them.
    void SetUp() override {
        PlatformOptions options;
        options.video.headless = true;
        options.audio = false;
        std::string error;
        platform = SdlPlatform::Create(world, options, &error);
        ASSERT_NE(platform, nullptr) << error;
        SceneObject& cameraObject = world.CreateObject("Camera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        // The size is half the visible height: 10 units over 960 pixels make 96 pixels a unit.
        camera.SetOrthographicSize(5.0F);
        camera.SetBackground(Color::FromBytes(0, 0, 0));
        canvasObject = &world.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
    }

    // The position is measured from the canvas centre. At scale 0.5, position (-300, -300) and
    // size 200 x 200 cover 100 x 100 pixels around (270 - 150, 480 + 150) = (120, 630).
    Image& AddImage(const char* name, Vec2 position, Vec2 size) {
        SceneObject& object = canvasObject->CreateChild(name);
        object.AddComponent<ScreenRect>().Place({0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, position,
                                                size);
        return object.AddComponent<Image>();
    }

    // Rows of 540 pixels follow each other from the top, so (174, 288) is index 288 * 540 + 174 =
    // 155694. Callers keep x below 540; an index past the end makes at() throw.
    Rgb At(int x, int y) const {
        return Split(pixels.at(static_cast<std::size_t>(y) * 540U + static_cast<std::size_t>(x)));
    }

    // The size check backs the row arithmetic in At. ASSERT_EQ returns from this helper only, so
    // the calling test goes on after a failure.
    void Render() {
        platform->RunFrame(1.0F / 60.0F);
        pixels = platform->Renderer().ReadPixels();
        ASSERT_EQ(pixels.size(), 540U * 960U);
    }

    // Declared before the platform, so it is destroyed after the platform that was created over
    // it.
    World world;
    std::unique_ptr<SdlPlatform> platform;
    SceneObject* canvasObject = nullptr;
    std::vector<std::uint32_t> pixels;
};

// Allows 3 steps a channel for rounding: white at half opacity over black is 127.5, which may come
// out as 127 or 128.
void ExpectNear(Rgb actual, Rgb expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 3) << where;
    EXPECT_NEAR(actual.g, expected.g, 3) << where;
    EXPECT_NEAR(actual.b, expected.b, 3) << where;
}

TEST_F(RenderTest, SpritesAndImagesAreDrawnWhereTheyBelongAndNowhereElse) {
    SceneObject& piece = world.CreateObject("Piece");
    piece.SetPosition({-1.0F, 2.0F, 0.0F});
    piece.AddComponent<Sprite>().SetPicture(Picture::Solid("red", 8, 8, 0xFFFF0000U));

    // Neither a picture nor a colour is set, so the image is drawn plain white.
    Image& faded = AddImage("Faded", {-300.0F, -300.0F}, {200.0F, 200.0F});
    faded.SetOpacity(0.5F);
    Image& half = AddImage("Half", {300.0F, -300.0F}, {200.0F, 200.0F});
    half.SetPicture(Picture::Solid("green", 16, 16, 0xFF00FF00U));
    half.SetFill(FillMethod::Horizontal, FillOrigin::Left);
    // Half of the 100 pixel width stays visible, which puts the cut at the image's centre, x =
    // 420.
    half.SetFillAmount(0.5F);
    Image& quarter = AddImage("Quarter", {-300.0F, -700.0F}, {200.0F, 200.0F});
    quarter.SetColour(Color::FromBytes(0, 0, 255));
    quarter.SetFill(FillMethod::Radial, FillOrigin::Top, true);
    // A quarter of a full turn is 90 degrees: from the top, clockwise, the sweep ends pointing
    // right.
    quarter.SetFillAmount(0.25F);
    Render();

    // The sprite: one unit around (-1, 2), that is 96 pixels around (174, 288).
    ExpectNear(At(174, 288), {255, 0, 0}, "sprite centre");
    // The sprite reaches 48 pixels from its centre, so an offset of 44 is inside and 52 is
    // outside.
    ExpectNear(At(174 + 44, 288 - 44), {255, 0, 0}, "sprite corner");
    ExpectNear(At(174 + 52, 288), {0, 0, 0}, "right of the sprite");
    ExpectNear(At(174, 288 + 52), {0, 0, 0}, "below the sprite");
    // The faded image: white at half opacity over black, 100 pixels around (120, 630).
    ExpectNear(At(120, 630), {128, 128, 128}, "faded image");
    ExpectNear(At(120, 690), {0, 0, 0}, "below the faded image");
    // Half filled from the left: 370..420 green, 420..470 empty.
    ExpectNear(At(380, 630), {0, 255, 0}, "filled half");
    ExpectNear(At(415, 600), {0, 255, 0}, "filled half, near the middle");
    ExpectNear(At(430, 630), {0, 0, 0}, "empty half");
    ExpectNear(At(465, 660), {0, 0, 0}, "empty half, far corner");
    // A quarter swept clockwise from the top: the upper right quarter around (120, 830).
    ExpectNear(At(150, 800), {0, 0, 255}, "swept quarter");
    ExpectNear(At(165, 785), {0, 0, 255}, "swept quarter, corner");
    ExpectNear(At(90, 800), {0, 0, 0}, "upper left");
    ExpectNear(At(150, 860), {0, 0, 0}, "lower right");
    ExpectNear(At(90, 860), {0, 0, 0}, "lower left");
}

TEST_F(RenderTest, PicturesDrawnSmallerKeepTheirShapeAndTransparency) {
    // 300 x 300 pixels, the left half opaque red, the right half clear, drawn 96 pixels wide.
    std::vector<std::uint32_t> halves(300U * 300U);
    for (std::size_t i = 0; i < halves.size(); ++i) {
        // i % 300 is the column. The clear pixels carry blue under zero alpha, so drawing that
        // ignored alpha or let their colour bleed in would show up as blue.
        halves[i] = i % 300U < 150U ? 0xFFFF0000U : 0x000000FFU;
    }
    SceneObject& piece = world.CreateObject("Piece");
    piece.SetPosition({1.0F, -2.0F, 0.0F});
    piece.AddComponent<Sprite>().SetPicture(
        Picture::FromPixels("halves", 300, 300, std::move(halves)));
    Render();
    // Centred on (366, 672): 318..414 wide.
    ExpectNear(At(330, 672), {255, 0, 0}, "left half");
    // The halves meet at x = 366. The samples at 360 and 372 keep 6 pixels away from the edge,
    // where scaling may blend the two.
    ExpectNear(At(360, 650), {255, 0, 0}, "left half, near the middle");
    ExpectNear(At(372, 672), {0, 0, 0}, "right half is clear");
    ExpectNear(At(410, 700), {0, 0, 0}, "right half, corner");
    // The same frame again draws the same.
    Render();
    ExpectNear(At(330, 672), {255, 0, 0}, "second frame");
}

TEST_F(RenderTest, TextLabelIsDrawnInsideItsBox) {
    SceneObject& object = canvasObject->CreateChild("Title");
    object.AddComponent<ScreenRect>().Place({0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {},
                                            {800.0F, 160.0F});
    Label& label = object.AddComponent<Label>();
    label.SetText("HHHH");
    label.SetFontSize(120.0F);
    label.SetBold(true);
    label.SetColour(Color::FromBytes(255, 255, 0));
    Render();

    // The box is 400 x 80 pixels around the centre (270, 480).
    int lit = 0;
    int outside = 0;
    // Covers 140 rows above and below the box, so text that spills over is counted.
    for (int y = 300; y < 660; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Rgb pixel = At(x, y);
            // Only nearly full yellow counts as lit. Dimmer pixels inside the box, such as
            // smoothed letter edges, count neither as lit nor as outside; beyond the box the
            // faintest light counts.
            const bool bright = pixel.r > 200 && pixel.g > 200 && pixel.b < 60;
            const bool inBox = x >= 70 && x < 470 && y >= 440 && y < 520;
            if (bright && inBox) {
                ++lit;
            } else if (pixel.r + pixel.g + pixel.b > 0 && !inBox) {
                ++outside;
            }
        }
    }
    // The box holds 400 x 80 = 32000 pixels, so this asks for about 3 percent of it and leaves
    // room for the shape of the letters.
    EXPECT_GT(lit, 1000);
    EXPECT_EQ(outside, 0);
    // Centred: the middle of the row between the second and third H is background.
    ExpectNear(At(270, 480), {0, 0, 0}, "between the letters");

    // The text stays set; opacity alone has to take the label out of the next frame.
    label.SetOpacity(0.0F);
    Render();
    ExpectNear(At(150, 480), {0, 0, 0}, "transparent label");
}

TEST_F(RenderTest, ScreenshotIsThePngOfTheFrame) {
    SceneObject& piece = world.CreateObject("Piece");
    piece.AddComponent<Sprite>().SetColour(Color::FromBytes(10, 200, 30));
    testsupport::TempDir folder;
    const auto path = folder / "shots" / "frame.png";
    // The capture is requested before the frame runs, and its result is there afterwards. Nothing
    // here creates the folder "shots", so the capture has to.
    platform->CaptureNextFrame(path);
    platform->RunFrame(1.0F / 60.0F);
    ASSERT_TRUE(platform->CaptureResult().has_value());
    EXPECT_TRUE(platform->CaptureResult()->ok) << platform->CaptureResult()->error;

    const PictureRef saved = LoadPictureFile(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Width(), 540);
    EXPECT_EQ(saved->Height(), 960);
    // PNG is lossless, so the comparison is exact: 10, 200, 30 are 0x0A, 0xC8, 0x1E under full
    // alpha.
    EXPECT_EQ(saved->PixelAt(270, 480), 0xFF0AC81EU);
    EXPECT_EQ(saved->PixelAt(5, 5), 0xFF000000U);
}

TEST(PictureFiles, DamagedOrMissingFilesGiveNoPicture) {
    testsupport::TempDir folder;
    EXPECT_EQ(LoadPictureFile(folder / "missing.png"), nullptr);
    // The text begins with the PNG signature, so recognising the signature is not enough to accept
    // the file.
    ASSERT_TRUE(WriteFileAtomically(folder / "bad.png", std::string("\x89PNG\r\n\x1a\nbroken")));
    EXPECT_EQ(LoadPictureFile(folder / "bad.png"), nullptr);
    const std::vector<std::uint32_t> none;
    EXPECT_FALSE(SavePng(folder / "empty.png", 0, 0, none).ok);
}

}  // namespace
}  // namespace engine::sdl
