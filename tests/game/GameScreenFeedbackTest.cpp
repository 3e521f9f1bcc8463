// The game screen's signs of the computer's turn: its thinking sign when a reply takes long, and
// its opening move held until the screen has faded in.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "settings/GameInfo.h"

namespace gamescenetest {
namespace {

bool ThinkingShown(engine::World& world) {
    const engine::SceneObject* sign = world.FindObject("Thinking", engine::Search::IncludeInactive);
    return sign != nullptr && sign->ActiveInHierarchy();
}

TEST_F(GameSceneTest, TheThinkingSignShowsOnlyWhileALongReplyIsSearched) {
    Start();
    // A search that waits for the test before it answers.
    auto release = std::make_shared<std::atomic<bool>>(false);
    Board().AiThreadStart = [release](const CheckerBoard::AiSearchJob& job) {
        while (!release->load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        CheckerBoard::calculateNextMoveAi(job);
    };
    const auto [from, to] = FirstLegalMove();
    Tap(from.x, from.y);
    Tap(to.x, to.y);
    for (int frame = 0; frame < 20 && !Board().IsComputerTurn(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(Board().IsComputerTurn());
    RunFor(0.4F);
    EXPECT_FALSE(ThinkingShown(*world)) << "not before half a second";
    RunFor(0.2F);
    EXPECT_TRUE(ThinkingShown(*world));
    EXPECT_EQ(world->FindObject("Thinking")->GetComponent<engine::Label>()->Text(), "thinking…");
    release->store(true);
    ASSERT_TRUE(RunUntilHumanTurn());
    EXPECT_FALSE(ThinkingShown(*world));

    // A quick reply shows no sign at all.
    const auto [from2, to2] = FirstLegalMove();
    Tap(from2.x, from2.y);
    Tap(to2.x, to2.y);
    bool everShown = false;
    for (int frame = 0; frame < 40 && !Board().AcceptsTaps(); ++frame) {
        while (Board().AiThread.IsRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
        everShown = everShown || ThinkingShown(*world);
    }
    EXPECT_TRUE(Board().AcceptsTaps());
    EXPECT_FALSE(everShown);
}

TEST_F(GameSceneTest, WhenTheComputerOpensItsFirstMoveWaitsForTheFadeIn) {
    Settings().CurrentPlayAsType = draughts::PlayAsType::Black;
    Start();
    RunFor(1.0F);
    // However long its search takes, the move is not played while the screen fades in.
    while (Board().AiThread.IsRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunFor(1.5F);
    EXPECT_EQ(Board().moveBlack, 0);
    EXPECT_GT(Controller().Fade.Get()->Opacity(), 0.0F);
    EXPECT_FALSE(ThinkingShown(*world)) << "a held move is not thinking";
    ASSERT_TRUE(RunUntilHumanTurn(3.0F));
    EXPECT_EQ(Board().moveBlack, 1);
    EXPECT_FLOAT_EQ(Controller().Fade.Get()->Opacity(), 0.0F);
}

}  // namespace
}  // namespace gamescenetest
