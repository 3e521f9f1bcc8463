// The board as a player sees it: a headless frame read back at known points.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "match/Piece.h"

namespace matchtest {
namespace {

constexpr int kPixels = 512;
// The view is 9 units high and wide on 512 pixels, about 56.9 pixels to a cell, which leaves half
// a unit visible on each side of an 8 x 8 board.
constexpr float kUnitsShown = 9.0F;  // the board and a little of its frame
constexpr std::uint32_t kBoardColour = 0xFF804020U;
constexpr std::uint32_t kRedColour = 0xFFC00000U;
constexpr std::uint32_t kBlackColour = 0xFF202020U;
constexpr std::uint32_t kCrownColour = 0xFFFFD700U;

// A piece picture: an opaque middle half and a see-through ring, as a disc leaves the cell's
// corners free.
engine::PictureRef RingedPicture(const std::string& name, std::uint32_t colour) {
    std::vector<std::uint32_t> pixels(64, 0x00000000U);
    // Rows and columns 2 to 5 of the 8 x 8 picture become opaque: 16 of its 64 pixels, a quarter
    // of the area.
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            pixels[static_cast<std::size_t>(y * 8 + x)] = colour;
        }
    }
    return engine::Picture::FromPixels(name, 8, 8, std::move(pixels));
}

class BoardRender : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::sdl::PlatformOptions options;
        options.video.headless = true;
        options.video.width = kPixels;
        options.video.height = kPixels;
        options.audio = false;
        std::string error;
        // The platform is created on the fixture's world, so the base SetUp has to run first.
        platform = engine::sdl::SdlPlatform::Create(*world, options, &error);
        ASSERT_NE(platform, nullptr) << error;
    }

    void TearDown() override {
        // The platform goes before the base class tears down, the reverse of the order in SetUp.
        platform.reset();
        MatchTest::TearDown();
    }

    // Replaces the pictures with plain colours that can be told apart by exact comparison. It
    // needs the board, so it comes after MakeBoard and before Render.
    void Dress() {
        world->FindObject("Main Camera")
            ->GetComponent<engine::Camera>()
            ->SetOrthographicSize(0.5F * kUnitsShown);
        auto* boardSprite = board->Object().GetComponent<engine::Sprite>();
        boardSprite->SetPicture(engine::Picture::Solid("board", 4, 4, kBoardColour));
        board->UpdatePieceSkin(RingedPicture("red", kRedColour),
                               RingedPicture("black", kBlackColour));
        // Each piece gets the crown picture, crowned or not, so a man showing its own colour at
        // its centre proves that its crown is hidden.
        for (auto* pool : {&board->RedPieces, &board->BlackPieces}) {
            for (const auto& handle : *pool) {
                handle.Get()->kingIcon.Get()->GetComponent<engine::Sprite>()->SetPicture(
                    engine::Picture::Solid("crown", 2, 2, kCrownColour));
            }
        }
    }

    void Render() {
        // The frame has to be drawn before the pixels are read. A failed ASSERT below leaves only
        // this helper, not the test that called it.
        platform->RunFrame(0.1F);
        pixels = platform->Renderer().ReadPixels();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kPixels * kPixels));
    }

    // The colour at a point of cell (x, y), `dx` and `dy` units from its centre.
    std::uint32_t At(int x, int y, float dx = 0.0F, float dy = 0.0F) const {
        // For cell (2, 2) of an 8 x 8 board, wx and wy are 2 - 4 + 0.5 = -1.5, which leads to
        // pixel column 170 and row 341.
        const float half = 0.5F * static_cast<float>(board->boardSize);
        const float perUnit = static_cast<float>(kPixels) / kUnitsShown;
        const float wx = static_cast<float>(x) - half + 0.5F + dx;
        const float wy = static_cast<float>(y) - half + 0.5F + dy;
        const int px = static_cast<int>(static_cast<float>(kPixels) * 0.5F + wx * perUnit);
        // World y grows upwards but pixel rows grow downwards, hence the minus.
        const int py = static_cast<int>(static_cast<float>(kPixels) * 0.5F - wy * perUnit);
        // Alpha is forced to opaque so that only the colour counts in comparisons. A point outside
        // the picture's pixel array makes at() throw.
        return pixels.at(static_cast<std::size_t>(py * kPixels + px)) | 0xFF000000U;
    }

    std::unique_ptr<engine::sdl::SdlPlatform> platform;
    std::vector<std::uint32_t> pixels;
};

TEST_F(BoardRender, PiecesLieOverTheMarkersAndTheMarkersOverTheBoard) {
    MakeBoard({.mode = GameModeType::HARD});
    Dress();
    Render();
    EXPECT_EQ(At(2, 2), kRedColour);
    // At 0.4 units from the centre the point lies in the see-through ring, past the opaque middle
    // that ends at a quarter of a unit, so whatever is drawn underneath shows.
    EXPECT_EQ(At(2, 2, 0.4F, 0.4F), kCanMoveColour) << "a movable piece's marker shows round it";
    EXPECT_EQ(At(1, 1, 0.4F, 0.4F), kBoardColour) << "a piece that cannot move has no marker";
    EXPECT_EQ(At(5, 5), kBlackColour);
    EXPECT_EQ(At(3, 3), kBoardColour);
    // Cell -1 with this offset lies at x = -4.03, just beyond the board's edge at -4 and within
    // the 4.5 units shown.
    EXPECT_NE(At(-1, 3, 0.47F), kBoardColour) << "the frame shows just outside the board";
}

TEST_F(BoardRender, KingsShowTheirCrownOverTheMan) {
    // The black man far from the king serves as a control: its centre must not show a crown.
    auto position = MakePosition(8, {{2, 2, Role::KING_RED}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    Dress();
    Render();
    EXPECT_EQ(At(2, 2), kCrownColour);
    EXPECT_EQ(At(7, 7), kBlackColour);
}

TEST_F(BoardRender, ParkedPiecesAreOutOfSight) {
    auto position = MakePosition(8, {{2, 2, Role::RED}, {7, 7, Role::BLACK}});
    MakeBoard({.mode = GameModeType::HARD, .stored = position});
    Dress();
    Render();
    int red = 0;
    for (const std::uint32_t pixel : pixels) {
        red += (pixel | 0xFF000000U) == kRedColour ? 1 : 0;
    }
    // One piece's opaque middle, half a cell of 512 / 9 pixels on each side, less its filtered
    // rim: the eleven parked ones draw nowhere on screen.
    const int onePiece = static_cast<int>((kPixels / kUnitsShown) * 0.5F) *
                         static_cast<int>((kPixels / kUnitsShown) * 0.5F);
    // Half a cell is 28 whole pixels, so one piece is reckoned at 784 pixels and the count must
    // lie between 392 and 1176. A second visible piece would go past the upper bound.
    EXPECT_GT(red, onePiece / 2);
    EXPECT_LT(red, onePiece * 3 / 2);
}

}  // namespace
}  // namespace matchtest
