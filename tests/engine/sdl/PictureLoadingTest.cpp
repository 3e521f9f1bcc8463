/*
 * Checks that pictures loaded from PNG and JPEG files give their size first and their pixels only
 * on demand, that damaged files are handled, and that textures and pixels are dropped once
 * unneeded. The tests write their own two-coloured files into a temporary folder, load them
 * deferred, then sample pixels well away from the colour boundary. Damaged files are made by
 * patching or cutting the bytes of a good one, and both formats go through one shared checker. The
 * store test instead needs an asset on disk and a decoder set beforehand. The last test renders
 * real frames and reads them back.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sdl/PictureFiles.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/world/Camera.h"
#include "engine/world/PictureStore.h"
#include "engine/world/Sprite.h"
#include "support/TempDir.h"

namespace engine::sdl {
namespace {

// Left half red, right half blue.
std::vector<std::uint32_t> Halves(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The remainder is the column, as the pixels are stored row by row: at width 64, index 70
        // is column 6 of the second row, which is below 32 and so red. Colours are ARGB with full
        // alpha.
        pixels[i] = static_cast<int>(i % static_cast<std::size_t>(width)) < width / 2 ? 0xFFFF0000U
                                                                                      : 0xFF0000FFU;
    }
    return pixels;
}

std::filesystem::path SaveHalves(const testsupport::TempDir& folder, const char* name, int width,
                                 int height) {
    const std::filesystem::path path = folder / name;
    // EXPECT, not ASSERT: a fatal assertion returns without a value, so it compiles only in a
    // function returning void.
    EXPECT_TRUE(SavePng(path, width, height, Halves(width, height)).ok);
    return path;
}

// Binary mode matters: text mode on Windows would alter line-ending bytes and corrupt the image. A
// file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(DeferredPictures, AFileIsReadOnlyAsFarAsItsSizeUntilItsPixelsAreNeeded) {
    testsupport::TempDir folder;
    const PictureRef picture = LoadPictureFileDeferred(SaveHalves(folder, "halves.png", 64, 32));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Name(), "halves");
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 32);
    EXPECT_FALSE(picture->PixelsDecoded());

    // The first pixel asked for triggers the decoding. Column 10 lies left of the boundary at 32,
    // column 50 right of it.
    EXPECT_EQ(picture->PixelAt(10, 5), 0xFFFF0000U);
    EXPECT_EQ(picture->PixelAt(50, 30), 0xFF0000FFU);
    EXPECT_TRUE(picture->PixelsDecoded());
    picture->ReleasePixels();
    EXPECT_FALSE(picture->PixelsDecoded());
    EXPECT_EQ(picture->PixelAt(50, 30), 0xFF0000FFU);  // read again

    // A picture made from pixels has nothing to read them again from: it keeps them.
    const PictureRef made = Picture::FromPixels("made", 64, 32, Halves(64, 32));
    made->ReleasePixels();
    EXPECT_TRUE(made->PixelsDecoded());
    EXPECT_EQ(made->PixelAt(10, 5), 0xFFFF0000U);
}

struct DamagedFile {
    const char* what;
    std::string bytes;
    bool picture;  // a picture of the header's size (40 x 20), transparent
};

// Each case's bytes as the file `name`: no picture, or a transparent one, never a crash.
void ExpectDamagedFilesHandled(const testsupport::TempDir& folder, const char* name,
                               std::span<const DamagedFile> cases) {
    // Every case overwrites the same file. A failed ASSERT leaves this helper at once, so the
    // cases after it are not run; the trace names the case that failed.
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = folder / name;
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes).ok);
        const PictureRef picture = LoadPictureFileDeferred(path);
        ASSERT_EQ(picture != nullptr, c.picture);
        if (picture) {
            EXPECT_EQ(picture->Width(), 40);
            EXPECT_EQ(picture->Height(), 20);
            // Asking for a pixel forces the decoding that fails here, and the header's size is
            // kept with every pixel 0. The release below must then leave that blank result in
            // place.
            EXPECT_EQ(picture->PixelAt(5, 5), 0U);
            picture->ReleasePixels();  // not tried again: one log line is enough
            EXPECT_TRUE(picture->PixelsDecoded());
        }
    }
}

TEST(DeferredPictures, DamagedFilesGiveNoPictureOrATransparentOneNeverACrash) {
    testsupport::TempDir folder;
    const std::string valid = Bytes(SaveHalves(folder, "valid.png", 40, 20));
    std::string zeroWidth = valid;
    // A PNG has 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so the
    // width is at bytes 16 to 19 and the height at 20 to 23, both big-endian. The height set below
    // is 2147483647.
    zeroWidth.replace(16, 4, std::string(4, '\0'));
    std::string hugeHeight = valid;
    hugeHeight.replace(20, 4, "\x7F\xFF\xFF\xFF");
    // The header chunk ends at byte 33 (8 + 4 + 4 + 13 + 4), so cutting at 40 keeps the size
    // readable but loses the pixel data.
    const DamagedFile cases[] = {
        {"an empty file", "", false},
        {"a text", "not a picture at all, but long enough to hold a header", false},
        {"a broken signature", "\x88" + valid.substr(1), false},
        {"a width of 0", zeroWidth, false},
        {"a height past any screen", hugeHeight, false},
        {"pixels cut off after the header", valid.substr(0, 40), true},
    };
    ExpectDamagedFilesHandled(folder, "damaged.png", cases);
    EXPECT_EQ(LoadPictureFileDeferred(folder / "missing.png"), nullptr);
}

// The halves as a JPEG file (the browser's opaque pictures are JPEG).
std::filesystem::path SaveHalvesAsJpeg(const testsupport::TempDir& folder, int width, int height) {
    std::vector<std::uint32_t> pixels = Halves(width, height);
    const std::filesystem::path path = folder / "halves.jpg";
    // The surface borrows the pixel buffer without copying it, so `pixels` must outlive it;
    // freeing the surface leaves the buffer alone. The pitch is 4 bytes a pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SaveJPG(surface, path.string().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
}

TEST(DeferredPictures, AJpegIsReadOnlyAsFarAsItsFrameHeaderUntilItsPixelsAreNeeded) {
    testsupport::TempDir folder;
    const PictureRef picture = LoadPictureFileDeferred(SaveHalvesAsJpeg(folder, 64, 32));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 32);
    EXPECT_FALSE(picture->PixelsDecoded());
    // Lossy: red and blue, nearly.
    const std::uint32_t left = picture->PixelAt(10, 5);
    const std::uint32_t right = picture->PixelAt(50, 30);
    EXPECT_TRUE(picture->PixelsDecoded());
    // The shift binds tighter than the mask: bits 16 to 23 are red, the lowest 8 blue.
    EXPECT_GT(left >> 16U & 0xFFU, 200U);
    EXPECT_LT(left & 0xFFU, 60U);
    EXPECT_LT(right >> 16U & 0xFFU, 60U);
    EXPECT_GT(right & 0xFFU, 200U);
}

TEST(DeferredPictures, DamagedJpegsGiveNoPictureOrATransparentOneNeverACrash) {
    testsupport::TempDir folder;
    const std::string valid = Bytes(SaveHalvesAsJpeg(folder, 40, 20));
    // The baseline frame header: marker, length, precision, height, width.
    const std::size_t frame = valid.find("\xFF\xC0");
    // Without this stop, npos + 7 would wrap round to 6 and the patch would silently hit the wrong
    // bytes.
    ASSERT_NE(frame, std::string::npos);
    std::string zeroWidth = valid;
    // Counted from the marker: length at 2, precision at 4, height at 5 and 6, width at 7 and 8.
    // The height patched below becomes 65535.
    zeroWidth.replace(frame + 7, 2, std::string(2, '\0'));
    std::string hugeHeight = valid;
    hugeHeight.replace(frame + 5, 2, "\xFF\xFF");
    // Cases holding a zero byte give their length explicitly, since a plain literal would end at
    // it: the scan case would shrink from 6 bytes to 4. A segment's length counts its own two
    // bytes, hence the minimum of 2. The last cut keeps the 2 marker bytes and the 17 of a
    // three-component frame header.
    const DamagedFile cases[] = {
        {"the start marker alone", "\xFF\xD8", false},
        {"scan data before any frame header", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6), false},
        {"a segment longer than the file", "\xFF\xD8\xFF\xE0\x7F\xFF", false},
        {"a segment length under 2", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), false},
        {"a width of 0", zeroWidth, false},
        {"a height past any screen", hugeHeight, false},
        {"pixels cut off after the frame header", valid.substr(0, frame + 19), true},
    };
    ExpectDamagedFilesHandled(folder, "damaged.jpg", cases);
}

TEST(PictureStore, AFilesPictureIsSharedWhileHeldAndReadAgainOnceLetGo) {
    PictureStore::SetDecoder(
        [](const std::filesystem::path& file) { return LoadPictureFileDeferred(file); });
    PictureRef first = PictureStore::Load("skin/crown");
    ASSERT_NE(first, nullptr) << "the build's assets are needed";
    EXPECT_FALSE(first->PixelsDecoded());
    const PictureRef second = PictureStore::Load("skin/crown");
    EXPECT_EQ(first, second);
    // The id is compared later rather than the address, because a new picture may be allocated
    // where the old one was.
    const std::uint64_t id = first->Id();
    first.reset();
    EXPECT_EQ(PictureStore::Load("skin/crown")->Id(), id);  // `second` still holds it
    const std::weak_ptr<const Picture> gone = second;
    const_cast<PictureRef&>(second).reset();
    // Expiry shows that the store itself keeps no owning reference, so the next load has to make a
    // new picture.
    EXPECT_TRUE(gone.expired());
    EXPECT_NE(PictureStore::Load("skin/crown")->Id(), id);
    // The decoder is shared by the whole process, so it is cleared for the tests that follow.
    PictureStore::SetDecoder(nullptr);
}

// A headless 540 x 960 frame with a camera of size 5: 96 pixels a unit.
class PictureMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.video.headless = true;
        options.audio = false;
        std::string error;
        platform = SdlPlatform::Create(world, options, &error);
        ASSERT_NE(platform, nullptr) << error;
        Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
        camera.SetOrthographicSize(5.0F);
        camera.SetBackground(Color::FromBytes(0, 0, 0));
    }

    // Reads the whole frame back on each call and indexes it row by row, 540 pixels to a row; `at`
    // throws if the index is past the end.
    std::uint32_t At(int x, int y) {
        return platform->Renderer().ReadPixels().at(static_cast<std::size_t>(y) * 540U +
                                                    static_cast<std::size_t>(x));
    }

    // Members are destroyed in reverse order: the platform goes before the world it was created
    // with, and the folder last.
    testsupport::TempDir folder;
    World world;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(PictureMemoryTest, APictureDrawnSmallerIsKeptOnlyAtTheSizeItIsDrawnAt) {
    // 400 x 400 pixels on a sprite of one unit: drawn 96 pixels wide around the centre.
    PictureRef picture = LoadPictureFileDeferred(SaveHalves(folder, "big.png", 400, 400));
    ASSERT_NE(picture, nullptr);
    SceneObject& object = world.CreateObject("Big");
    object.AddComponent<Sprite>().SetPicture(picture);
    platform->RunFrame(1.0F / 60.0F);
    // The sprite spans columns 222 to 318 around the centre at 270, so 240 falls in its red half
    // and 300 in its blue half.
    EXPECT_EQ(At(240, 480), 0xFFFF0000U);
    EXPECT_EQ(At(300, 480), 0xFF0000FFU);
    EXPECT_EQ(platform->Renderer().FullSizeTextures(), 0U);
    EXPECT_EQ(platform->Renderer().ShrunkTextures(), 1U);

    // Once drawn for a while, the decoded pixels go; the shrunk copy draws on.
    platform->Run(31);
    EXPECT_FALSE(picture->PixelsDecoded());
    EXPECT_EQ(At(240, 480), 0xFFFF0000U);

    // At a new size the picture is read again.
    object.SetLocalScale({0.5F, 0.5F, 1.0F});
    platform->RunFrame(1.0F / 60.0F);
    // At half scale it is 48 pixels wide, from 246 to 294. Column 240, red before, now shows the
    // black background.
    EXPECT_EQ(At(255, 480), 0xFFFF0000U);
    EXPECT_EQ(At(285, 480), 0xFF0000FFU);
    EXPECT_EQ(At(240, 480), 0xFF000000U);

    // Hidden, its textures go after a while, and with its last holder so does the picture.
    object.SetActive(false);
    platform->Run(31);
    EXPECT_EQ(platform->Renderer().ShrunkTextures(), 0U);
    // A weak reference watches the picture without holding it; the local variable and the sprite
    // must both let go before it can expire.
    const std::weak_ptr<const Picture> weak = picture;
    picture.reset();
    object.Destroy();
    platform->Run(1);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace engine::sdl
