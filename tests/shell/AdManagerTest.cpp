#include "shell/AdManager.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/Adverts.h"
#include "engine/services/Random.h"
#include "scenes/ShellLayouts.h"

namespace draughts {
namespace {

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() : adverts(std::make_shared<engine::LocalInterstitialService>()) {
        engine::InterstitialService::Replace(adverts);
        world.SetFixedStep(0.5F);
    }
    ~AdManagerTest() override { engine::InterstitialService::Replace(nullptr); }

    AdManager& Make(std::int32_t minimum, std::int32_t maximum) {
        AdManager& ads = world.CreateObject("AdManager").AddComponent<AdManager>();
        ads.MinimumToShowInt = minimum;
        ads.MaximumToShowInt = maximum;
        world.StepFrame();  // its first frame allows the first interstitial
        return ads;
    }

    std::shared_ptr<engine::LocalInterstitialService> adverts;
    engine::World world;
};

TEST_F(AdManagerTest, CreationInitialisesTheServiceAndKeepsTheComponent) {
    AdManager& ads = Make(60, 61);
    EXPECT_TRUE(adverts->IsInitialized());
    EXPECT_EQ(AdManager::instance(), &ads);
    EXPECT_EQ(ads.Object().GetScene(), &world.Scenes().KeptScene());
    // A second component does not take the place of the first.
    world.CreateObject("another").AddComponent<AdManager>();
    EXPECT_EQ(AdManager::instance(), &ads);
}

TEST_F(AdManagerTest, TheAdManagerResourceGivesAPauseOfOneToTwoMinutes) {
    RegisterShellLayouts(world.Templates());
    engine::SceneObject* object = world.Instantiate("AdManager");
    ASSERT_NE(object, nullptr);
    AdManager* ads = object->GetComponent<AdManager>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->MinimumToShowInt, 60);
    EXPECT_EQ(ads->MaximumToShowInt, 120);
    EXPECT_EQ(object->GetScene(), &world.Scenes().KeptScene());
}

TEST_F(AdManagerTest, WithBoundsSixtyAndSixtyOneEveryPauseIsSixtySeconds) {
    AdManager& ads = Make(60, 61);
    struct Step {
        float waitSeconds;  // game time before the request
        int shownAfter;
    };
    const Step steps[] = {
        {0.0F, 1},   // the first request after start shows one
        {0.0F, 1},   // at once again (say a mode button right after the end of a game): none
        {59.0F, 1},  // still inside the pause
        {1.0F, 2},   // sixty seconds after the first: shows again, and a new pause starts
        {30.0F, 2}, {30.0F, 3},
    };
    for (const Step& step : steps) {
        world.RunFor(step.waitSeconds);
        ads.ShowInt();
        EXPECT_EQ(ads.runDumbTime, 60);
        EXPECT_EQ(adverts->ShownCount(), step.shownAfter) << "after " << step.waitSeconds << " s";
    }
}

TEST_F(AdManagerTest, ThePauseIsDrawnOnEveryRequestAndRunsOnGameTime) {
    engine::SharedRandom().Seed(7);
    AdManager& ads = Make(60, 120);
    ads.ShowInt();
    const std::int32_t pause = ads.runDumbTime;
    EXPECT_GE(pause, 60);
    EXPECT_LT(pause, 120);
    EXPECT_FALSE(ads.CanShowInt);

    // Dropped requests draw too.
    bool drewAnother = false;
    for (int i = 0; i < 20; ++i) {
        ads.ShowInt();
        EXPECT_GE(ads.runDumbTime, 60);
        EXPECT_LT(ads.runDumbTime, 120);
        drewAnother = drewAnother || ads.runDumbTime != pause;
    }
    EXPECT_TRUE(drewAnother);
    EXPECT_EQ(adverts->ShownCount(), 1);

    // A stopped game clock holds the pause.
    world.SetTimeScale(0.0F);
    world.RunFor(200.0F);
    EXPECT_FALSE(ads.CanShowInt);
    world.SetTimeScale(1.0F);
    world.RunFor(static_cast<float>(pause));
    EXPECT_TRUE(ads.CanShowInt);
}

}  // namespace
}  // namespace draughts
