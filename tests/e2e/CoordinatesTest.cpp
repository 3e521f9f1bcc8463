// The "Coordinates" switch: every playable square shows the number the move list writes for it,
// legibly, on every board size and skin, whichever side opens the game.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameScreen.h"
#include "engine/world/DrawList.h"
#include "rules/GameNotation.h"
#include "rules/SquareNumbering.h"
#include "settings/BoardCoordinates.h"
#include "settings/GameController.h"

namespace draughts::testing {
namespace {

// Relative luminance from 0 to 1, as used for contrast ratios: each channel's sRGB gamma is undone
// before weighting, so a channel of 128 counts as about 0.22 and not 0.5. The lambda masks to 8
// bits, so the callers only shift.
double Luminance(std::uint32_t pixel) {
    const auto linear = [](std::uint32_t channel) {
        const double c = static_cast<double>(channel & 0xFFU) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel >> 16U) + 0.7152 * linear(pixel >> 8U) + 0.0722 * linear(pixel);
}

// Joins two views of one frame: the draw list says which numbers were written and where, and the
// renderer's pixels say whether they can be read. Both belong to the last frame drawn, so run
// Frames after a change before asking.
class Coordinates : public GameScreen {
protected:
    // The texts of the last frame that are whole numbers, with their boxes.
    std::vector<engine::DrawText> NumberTexts() {
        std::vector<engine::DrawText> found;
        for (const engine::DrawCommand& command : app->Platform().LastDrawList().commands) {
            if (const auto* text = std::get_if<engine::DrawText>(&command)) {
                // The test for empty is needed because all_of is true of an empty range. "12" is
                // kept, while "Move: 1" is not.
                if (!text->text.empty() &&
                    std::all_of(text->text.begin(), text->text.end(),
                                [](char c) { return c >= '0' && c <= '9'; })) {
                    found.push_back(*text);
                }
            }
        }
        return found;
    }
    // The screen rectangle of cell (x, y).
    engine::PixelRect CellRect(int x, int y) {
        // Rows count upwards in the world while screen y grows downwards, so the top edge comes
        // from y + 1. On 8 cells, cell (0, 0) runs from (-4, -3) at its top left to (-3, -4) at
        // its bottom right.
        const float half = 0.5F * static_cast<float>(Board()->boardSize);
        const engine::Camera& camera = *engine::Camera::Main(World());
        const engine::Vec2 topLeft = camera.WorldToScreen(
            {static_cast<float>(x) - half, static_cast<float>(y + 1) - half, 0.0F});
        const engine::Vec2 bottomRight = camera.WorldToScreen(
            {static_cast<float>(x + 1) - half, static_cast<float>(y) - half, 0.0F});
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
    // The contrast of the brightest pixel of `box` to its darkest quarter: the figures to
    // their plate.
    double ContrastIn(const engine::PixelRect& box) {
        const std::vector<std::uint32_t> pixels = app->Platform().Renderer().ReadPixels();
        const int width = app->Platform().Renderer().Width();
        std::vector<double> values;
        // One pixel is left out on each side to stay clear of the box's rim.
        for (int y = static_cast<int>(box.y) + 1; y < static_cast<int>(box.y + box.h) - 1; ++y) {
            for (int x = static_cast<int>(box.x) + 1; x < static_cast<int>(box.x + box.w) - 1;
                 ++x) {
                values.push_back(Luminance(pixels.at(static_cast<std::size_t>(y * width + x))));
            }
        }
        // Too few pixels to judge gives 0, which fails any contrast limit. It also makes the
        // quarter below at least 2, so the division is never by zero.
        if (values.size() < 8) {
            return 0.0;
        }
        std::sort(values.begin(), values.end());
        double dark = 0.0;
        const std::size_t quarter = values.size() / 4;
        for (std::size_t i = 0; i < quarter; ++i) {
            dark += values[i];
        }
        dark /= static_cast<double>(quarter);
        // The usual contrast ratio, 1 for equal colours and 21 for white on black. It expects
        // bright figures on a dark plate.
        return (values.back() + 0.05) / (dark + 0.05);
    }
};

TEST_F(Coordinates, AreOffByDefaultAndKeptWhenSwitchedOn) {
    ReachGame("EASY");
    EXPECT_FALSE(BoardCoordinates::Shown());
    EXPECT_TRUE(NumberTexts().empty());
    OpenSettings();
    Click("Canvas/SettingsPage/Panel/Coordinates");
    Click("Canvas/SettingsPage/Panel/Done");
    Frames(30);
    // An 8 by 8 board has 32 playable squares, so no other bare number may be on the screen.
    EXPECT_EQ(NumberTexts().size(), 32U);
    // The restart shows that the switch was stored and not just held in memory.
    Stop();
    Start();
    EXPECT_TRUE(BoardCoordinates::Shown());
}

TEST_F(Coordinates, MatchTheMoveListsNumberingOnEverySizeSkinAndOpener) {
    // Against the computer the settings' side decides who opens.
    ReachGame("EASY");
    ASSERT_TRUE(BoardCoordinates::SetShown(true));
    GameInfo& info = GameController::Instance().MyGameInfo();
    const auto& boards = GameController::Instance().BoardSkinSprite();
    ASSERT_EQ(boards.size(), 3U);
    const struct {
        GameBoardSizeType size;
        std::int32_t cells;
    } sizes[] = {{GameBoardSizeType::Size6x6, 6},
                 {GameBoardSizeType::Size8x8, 8},
                 {GameBoardSizeType::Size10x10, 10}};
    for (const auto& size : sizes) {
        // Both ways round: the side that opens is the other one for one of the two settings.
        std::vector<bool> turnedSeen;
        for (const PlayAsType side : {PlayAsType::Red, PlayAsType::Black}) {
            info.CurrentBoardSize = size.size;
            info.CurrentPlayAsType = side;
            // The new size and side take effect when the board is built again, so the numbering is
            // read only after this.
            Manager()->RegenBoard();
            Frames(3);
            // The numbering of the move list's notation.
            const SquareNumbering numbering =
                NotateGame(*Board()->logic, Board()->CurrentTurn).numbering;
            turnedSeen.push_back(numbering.Turned());
            for (std::size_t skin = 0; skin < boards.size(); ++skin) {
                SCOPED_TRACE("board " + std::to_string(size.cells) + ", skin " +
                             std::to_string(skin) + (numbering.Turned() ? ", turned" : ""));
                // Only the board's skin changes; the pieces keep theirs.
                Manager()->changeSkin(boards[skin], Manager()->skinPlayer, Manager()->skinEnemy);
                Frames(2);
                const std::vector<engine::DrawText> texts = NumberTexts();
                // Together with the search for each number below, the exact count rules out
                // duplicates and stray numbers.
                EXPECT_EQ(texts.size(), static_cast<std::size_t>(numbering.SquareCount()));
                for (int y = 0; y < size.cells; ++y) {
                    // Playable squares have x + y even: even rows start at column 0 and odd rows
                    // at 1, so a row of 8 has four.
                    for (int x = (y % 2); x < size.cells; x += 2) {
                        const std::string number =
                            std::to_string(*numbering.NumberOf(Position(x, y)));
                        const engine::PixelRect cell = CellRect(x, y);
                        const auto it =
                            std::find_if(texts.begin(), texts.end(), [&](const auto& t) {
                                const float cx = t.box.x + t.box.w * 0.5F;
                                const float cy = t.box.y + t.box.h * 0.5F;
                                // In the top-left quarter of its cell.
                                return t.text == number && cx > cell.x &&
                                       cx < cell.x + cell.w * 0.5F && cy > cell.y &&
                                       cy < cell.y + cell.h * 0.5F;
                            });
                        // This must stop the test, because the next line dereferences the
                        // iterator.
                        ASSERT_NE(it, texts.end())
                            << "no " << number << " on [" << x << ", " << y << "]";
                        // 4.5 to 1 is the WCAG minimum for text of normal size.
                        EXPECT_GE(ContrastIn(it->box), 4.5) << "square " << number;
                    }
                }
            }
        }
        // One entry for each side. If they were equal, only one way round would have been tested.
        EXPECT_NE(turnedSeen.front(), turnedSeen.back()) << "board " << size.cells;
    }
}

}  // namespace
}  // namespace draughts::testing
