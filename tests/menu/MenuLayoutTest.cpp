// The menu's layout on windows of every shape: the logo, the six mode buttons and the two round
// buttons under them stay whole inside the window and never cover one another.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace draughts::testing {
namespace {

constexpr float kSlack = kLayoutSlack;

class MenuLayout : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(MenuLayout, TheLogoAndEveryButtonFitTheWindowWithoutCoveringAnother) {
    Stop();
    window = GetParam();
    Start();
    ReachMenu();
    engine::SceneObject& page = Get("Canvas/MainPage");
    engine::CanvasOf(page)->Layout();
    const std::vector<std::string> names = {"Logo",   "EASY",      "MEDIUM",     "HARD", "EXPERT",
                                            "MASTER", "TWOPLAYER", "SettingBtn", "Quit"};
    std::vector<engine::PixelRect> areas;
    for (const std::string& name : names) {
        areas.push_back(engine::ScreenAreaOf(Get("Canvas/MainPage/" + name)));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const engine::PixelRect& a = areas[i];
        EXPECT_GE(a.x, -kSlack) << names[i];
        EXPECT_GE(a.y, -kSlack) << names[i];
        EXPECT_LE(a.x + a.w, window.x + kSlack) << names[i];
        EXPECT_LE(a.y + a.h, window.y + kSlack) << names[i];
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_FALSE(Overlap(a, areas[j])) << names[i] << " covers " << names[j];
        }
    }
    // The phone's own window keeps every button a comfortable touch target.
    if (window.x == 540.0F && window.y == 960.0F) {
        for (std::size_t i = 1; i < names.size(); ++i) {
            EXPECT_GE(areas[i].h, 44.0F) << names[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MenuLayout,
    ::testing::Values(engine::Vec2{540.0F, 960.0F}, engine::Vec2{960.0F, 540.0F},
                      engine::Vec2{320.0F, 480.0F}, engine::Vec2{480.0F, 320.0F},
                      engine::Vec2{1080.0F, 1920.0F}, engine::Vec2{320.0F, 320.0F}),
    [](const ::testing::TestParamInfo<engine::Vec2>& info) {
        return std::to_string(static_cast<int>(info.param.x)) + "x" +
               std::to_string(static_cast<int>(info.param.y));
    });

}  // namespace
}  // namespace draughts::testing
