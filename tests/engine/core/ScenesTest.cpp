#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"

#include "Recorder.h"

namespace {

using coretest::Journal;
using coretest::Recorder;
using engine::LoadMode;
using engine::SceneLoad;
using engine::World;

// Three scenes whose single object records its hooks under the scene's name.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Splash", "Menu", "Loading"}) {
            world.Scenes().Register(name, [this, name](engine::Scene& scene) {
                scene.CreateObject(std::string(name) + "Root")
                    .AddComponent<Recorder>(journal, name);
            });
        }
    }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < world.Scenes().LoadedCount(); ++i) {
            names.push_back(world.Scenes().Loaded(i).Name());
        }
        return names;
    }

    World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(Scenes, ReplacingAndAdditiveLoadsAndTheActiveScene) {
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "");
    ASSERT_TRUE(world.Scenes().Load("Splash"));
    ASSERT_TRUE(world.Scenes().Load("Loading", LoadMode::Additive));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Splash", "Loading"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Splash");
    // New objects go to the active scene.
    EXPECT_EQ(world.CreateObject("loose").GetScene()->Name(), "Splash");

    ASSERT_TRUE(world.Scenes().Load("Menu"));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Menu");
    EXPECT_EQ(world.FindObject("loose"), nullptr);
    EXPECT_EQ(*journal,
              (Journal{"Splash.create", "Splash.enable", "Loading.create", "Loading.enable",
                       "Splash.disable", "Splash.destroy", "Loading.disable", "Loading.destroy",
                       "Menu.create", "Menu.enable"}));

    EXPECT_FALSE(world.Scenes().Load("Nowhere"));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Menu");
}

// Objects made while a scene is built (by the builder or by onCreate hooks) belong to that scene,
// also when it is loaded on top of the active one.
TEST_F(Scenes, ObjectsMadeWhileBuildingBelongToTheSceneBeingBuilt) {
    class Spawner : public engine::Component {
    protected:
        void onCreate() override { GetWorld().CreateObject("spawned"); }
    };
    world.Scenes().Register("Overlay", [](engine::Scene& scene) {
        scene.CreateObject("overlay").AddComponent<Spawner>();
    });
    ASSERT_TRUE(world.Scenes().Load("Menu"));
    ASSERT_TRUE(world.Scenes().Load("Overlay", LoadMode::Additive));
    engine::SceneObject* spawned = world.FindObject("spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetScene()->Name(), "Overlay");
    world.Scenes().Unload("Overlay");
    world.StepFrame();
    EXPECT_EQ(world.FindObject("spawned"), nullptr);
    EXPECT_NE(world.FindObject("MenuRoot"), nullptr);
}

// A builder (or a hook run while scenes change) that asks for another scene does not pull the
// scene being built from under itself: the request waits for the next scene-change phase.
TEST_F(Scenes, ALoadAskedForWhileBuildingWaitsForTheNextFrame) {
    world.Scenes().Register("Chained", [](engine::Scene& scene) {
        scene.GetWorld().Scenes().Load("Menu");
        scene.CreateObject("chainedRoot");
    });
    ASSERT_TRUE(world.Scenes().Load("Chained"));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Chained"}));
    EXPECT_NE(world.FindObject("chainedRoot"), nullptr);
    world.StepFrame();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(world.FindObject("chainedRoot"), nullptr);
}

struct BackgroundCase {
    const char* name;
    LoadMode mode;
    int framesHeld;  // frames with activation held after reaching 0.9
    std::vector<std::string> loadedAfter;
    const char* activeAfter;
};

void PrintTo(const BackgroundCase& c, std::ostream* out) {
    *out << c.name;
}

class BackgroundLoad : public Scenes, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundLoad, ClimbsToNinetyTenthsHoldsThereAndCompletesWhenAllowed) {
    const BackgroundCase& c = GetParam();
    ASSERT_TRUE(world.Scenes().Load("Splash"));
    world.Scenes().SetBackgroundLoadFrames(3);
    SceneLoad load = world.Scenes().LoadInBackground("Menu", c.mode);
    load.AllowActivation(c.framesHeld == 0);
    EXPECT_FLOAT_EQ(load.Progress(), 0.0f);
    EXPECT_FALSE(load.IsDone());

    std::vector<float> progress;
    for (int i = 0; i < 3 + c.framesHeld; ++i) {
        EXPECT_EQ(world.FindObject("MenuRoot"), nullptr) << "frame " << i;
        world.StepFrame();
        progress.push_back(load.Progress());
    }
    std::vector<float> expected = {0.3f, 0.6f};
    for (int i = 0; i < c.framesHeld; ++i) {
        expected.push_back(0.9f);
    }
    expected.push_back(c.framesHeld == 0 ? 1.0f : 0.9f);
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    }

    if (c.framesHeld > 0) {
        EXPECT_FALSE(load.IsDone());
        load.AllowActivation(true);
        world.StepFrame();
    }
    EXPECT_TRUE(load.IsDone());
    EXPECT_FALSE(load.Failed());
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(LoadedNames(), c.loadedAfter);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), c.activeAfter);
    EXPECT_NE(world.FindObject("MenuRoot"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundLoad,
    ::testing::Values(BackgroundCase{"ReplaceNotHeld", LoadMode::Replace, 0, {"Menu"}, "Menu"},
                      BackgroundCase{"ReplaceHeld", LoadMode::Replace, 4, {"Menu"}, "Menu"},
                      BackgroundCase{
                          "AdditiveHeld", LoadMode::Additive, 2, {"Splash", "Menu"}, "Splash"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, RemovalIsAsynchronousAndUnknownNamesFail) {
    ASSERT_TRUE(world.Scenes().Load("Menu"));
    ASSERT_TRUE(world.Scenes().Load("Loading", LoadMode::Additive));
    journal->clear();
    SceneLoad removal = world.Scenes().Unload("Loading");
    EXPECT_FALSE(removal.IsDone());
    EXPECT_NE(world.FindObject("LoadingRoot"), nullptr);
    world.StepFrame();
    EXPECT_TRUE(removal.IsDone());
    EXPECT_FALSE(removal.Failed());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(world.FindObject("LoadingRoot"), nullptr);
    // Menu framed first; Loading's own onFrame ran in the frame of its removal.
    EXPECT_EQ(*journal, (Journal{"Menu.start", "Loading.start", "Menu.frame", "Loading.frame",
                                 "Loading.disable", "Loading.destroy"}));

    SceneLoad unknown = world.Scenes().Unload("Loading");
    world.StepFrame();
    EXPECT_TRUE(unknown.IsDone());
    EXPECT_TRUE(unknown.Failed());
    SceneLoad missing = world.Scenes().LoadInBackground("Nowhere");
    EXPECT_TRUE(missing.IsDone());
    EXPECT_TRUE(missing.Failed());

    // Removing the active scene leaves none.
    world.Scenes().Unload("Menu");
    world.StepFrame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "");
}

// The splash screen's way of showing the menu: a routine that lets the held load activate once it
// reaches 0.9, and a loading screen that removes itself when its target is in.
TEST_F(Scenes, ARoutineReleasesAHeldLoadAndASceneRemovesItself) {
    world.Scenes().Register("Boot", [this](engine::Scene& scene) {
        auto& recorder = scene.CreateObject("BootRoot").AddComponent<Recorder>(journal, "Boot");
        recorder.startAction = [](Recorder& self) {
            auto& scenes = self.GetWorld().Scenes();
            SceneLoad load = scenes.LoadInBackground("Menu", LoadMode::Additive);
            load.AllowActivation(false);
            self.StartRoutine().WaitFrame().RepeatEachFrame([load, &scenes]() mutable {
                if (load.IsDone()) {
                    scenes.Unload("Boot");
                    return engine::StepFlow::Done;
                }
                if (load.Progress() >= 0.9f) {
                    load.AllowActivation(true);
                }
                return engine::StepFlow::Continue;
            });
        };
    });
    ASSERT_TRUE(world.Scenes().Load("Boot"));
    int frames = 0;
    while (world.Scenes().FindLoaded("Boot") != nullptr && frames < 20) {
        world.StepFrame();
        ++frames;
    }
    // 3 frames to 0.9, 1 to activate once allowed, 1 for the routine to see it done and ask for
    // the removal, which happens at the end of that frame.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Menu");
}

}  // namespace
