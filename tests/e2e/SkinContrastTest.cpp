// Every piece skin stands out on every board skin: the contrast between a piece and the dark
// cells it stands on, measured in rendered frames of the game screen.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/world/Camera.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "match/CheckerBoard.h"
#include "settings/GameController.h"

namespace draughts::testing {
namespace {

// WCAG asks 3 : 1 of the colours at the boundary of a graphical object; a piece's boundary is
// its edge against the cell it stands on.
constexpr double kMinimumEdgeContrast = 3.0;
// Where a man's edge runs: round the centre of its top face, which stands 8 / 256 of a cell
// above the cell's centre, 0.39 of a cell out (the upper half; the lower one is its side).
constexpr float kFaceRise = 8.0F / 256.0F;
constexpr float kEdgeRadius = 0.39F;

struct Mean {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    int count = 0;
    void Add(std::uint32_t pixel) {
        r += static_cast<double>((pixel >> 16U) & 0xFFU);
        g += static_cast<double>((pixel >> 8U) & 0xFFU);
        b += static_cast<double>(pixel & 0xFFU);
        ++count;
    }
    // WCAG relative luminance of the mean colour.
    double Luminance() const {
        const auto linear = [this](double channel) {
            const double c = channel / count / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    }
};

double ContrastRatio(const Mean& a, const Mean& b) {
    const double la = a.Luminance();
    const double lb = b.Luminance();
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class SkinContrast : public GameFixture {
protected:
    engine::Vec2 Screen(Position cell, float dx, float dy) {
        return engine::Camera::Main(World())->WorldToScreen(
            {static_cast<float>(cell.x) - 3.5F + dx, static_cast<float>(cell.y) - 3.5F + dy, 0.0F});
    }
    // The mean colour along the upper half of the edge of the men on `cells`.
    Mean Edges(const std::vector<Position>& cells) {
        const std::vector<std::uint32_t> pixels = app->Platform().Renderer().ReadPixels();
        const int width = app->Platform().Renderer().Width();
        Mean mean;
        for (const Position& cell : cells) {
            for (int step = 0; step <= 40; ++step) {
                const float angle = 0.35F + 2.44F * static_cast<float>(step) / 40.0F;
                for (const float radius :
                     {kEdgeRadius - 0.01F, kEdgeRadius, kEdgeRadius + 0.005F}) {
                    const engine::Vec2 at = Screen(cell, radius * std::cos(angle),
                                                   kFaceRise + radius * std::sin(angle));
                    mean.Add(pixels.at(static_cast<std::size_t>(static_cast<int>(at.y) * width +
                                                                static_cast<int>(at.x))));
                }
            }
        }
        return mean;
    }
    // The mean colour of the pixels within `radius` cells of the centres of `cells`.
    Mean Sample(const std::vector<Position>& cells, float radius) {
        const std::vector<std::uint32_t> pixels = app->Platform().Renderer().ReadPixels();
        const int width = app->Platform().Renderer().Width();
        Mean mean;
        for (const Position& cell : cells) {
            const engine::Vec2 centre = Screen(cell, 0.0F, 0.0F);
            const engine::Vec2 edge = Screen(cell, radius, 0.0F);
            const int r = static_cast<int>(edge.x - centre.x);
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const int x = static_cast<int>(centre.x) + dx;
                    const int y = static_cast<int>(centre.y) + dy;
                    mean.Add(pixels.at(static_cast<std::size_t>(y * width + x)));
                }
            }
        }
        return mean;
    }
};

TEST_F(SkinContrast, EveryPieceSkinStandsOutOnTheDarkCellsOfEveryBoardSkin) {
    Stop();
    window = {1080.0F, 1920.0F};  // a cell of 128 pixels, the edge some 3 pixels wide
    Start();
    ReachGame("EASY");
    Seconds(GamePlayController::kFadeInSeconds);
    GameManager& manager = *GamePlayController::instance()->gameManager.Get();
    const GameController& state = GameController::Instance();
    const auto& boards = state.BoardSkinSprite();
    const auto& pieces = state.pieceSkinSprite();
    ASSERT_EQ(boards.size(), 3U);
    ASSERT_EQ(pieces.size(), 5U);
    // The player's men on rows 0 and 1 (no marker round them), the empty dark cells of rows 3
    // and 4.
    const std::vector<Position> men{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {1, 1}, {3, 1}, {5, 1}, {7, 1}};
    const std::vector<Position> empty{{1, 3}, {3, 3}, {5, 3}, {7, 3},
                                      {0, 4}, {2, 4}, {4, 4}, {6, 4}};
    double lowest = 1e9;
    std::string table =
        "WCAG contrast ratio to the mean colour of the empty dark cells: of the men's mean colour "
        "(body) and of their edge\n";
    for (std::size_t b = 0; b < boards.size(); ++b) {
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            manager.changeSkin(boards[b], pieces[p], pieces[(p + 1) % pieces.size()]);
            Frames(1);
            const Mean cellsMean = Sample(empty, 0.4F);
            const double body = ContrastRatio(Sample(men, 0.3F), cellsMean);
            const double edge = ContrastRatio(Edges(men), cellsMean);
            char line[96];
            std::snprintf(line, sizeof line, "board %zu, pieces %zu: body %.2f, edge %.2f\n", b, p,
                          body, edge);
            table += line;
            lowest = std::min(lowest, edge);
            EXPECT_GE(edge, kMinimumEdgeContrast) << "board skin " << b << ", piece skin " << p;
        }
    }
    std::printf("%slowest edge: %.2f\n", table.c_str(), lowest);
}

}  // namespace
}  // namespace draughts::testing
