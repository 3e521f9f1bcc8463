/*
 * Checks when a World calls the hooks of its components and in which order objects and scenes come
 * and go. Recorder components write their hooks into a journal that the test shares, and comparing
 * the whole list makes a missing, extra or swapped call fail. AddComponent on an active object
 * already writes create and enable, so tests interested in a single frame clear the journal just
 * before stepping. Frames are numbered from 1, and some actions use that number to act in one
 * chosen frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"

#include "Recorder.h"

namespace {

using coretest::Journal;
using coretest::Recorder;
using engine::World;

// Both rows expect the same journal: asking for the scene inside frame 2 or right after it must
// make no difference to the order of hooks.
struct SceneLoadCase {
    const char* name;
    bool fromInsideFrame;
    Journal expected;
};

void PrintTo(const SceneLoadCase& c, std::ostream* out) {
    *out << c.name;
}

class LifecycleAcrossSceneLoad : public ::testing::TestWithParam<SceneLoadCase> {};

TEST_P(LifecycleAcrossSceneLoad, OldSceneEndsBeforeTheNewOneStarts) {
    World world;
    world.SetFixedStep(0.1f);
    // Shared, because the world is declared earlier and so destroyed later than this local
    // pointer. The recorders still write disable and destroy when the world ends, and their own
    // copies keep the list alive for that.
    auto journal = std::make_shared<Journal>();
    world.Scenes().Register("A", [journal](engine::Scene& scene) {
        auto& recorder = scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
        recorder.frameAction = [](Recorder& self) {
            // FrameCount already holds the number of the running frame, so the load is asked for
            // once, in the second frame.
            if (GetParam().fromInsideFrame && self.GetWorld().Time().FrameCount() == 2) {
                self.GetWorld().Scenes().Load("B");
            }
        };
    });
    world.Scenes().Register("B", [journal](engine::Scene& scene) {
        scene.CreateObject("b").AddComponent<Recorder>(journal, "b");
    });

    ASSERT_TRUE(world.Scenes().Load("A"));
    world.StepFrame();
    if (GetParam().fromInsideFrame) {
        world.StepFrame();  // a's onFrame of frame 2 asks for B
    } else {
        world.StepFrame();
        world.Scenes().Load("B");
    }
    // The third frame in both cases. B's object exists by now, so b starts and gets its first
    // frame here.
    world.StepFrame();
    EXPECT_EQ(*journal, GetParam().expected);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "B");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleAcrossSceneLoad,
    ::testing::Values(
        SceneLoadCase{"BetweenFrames",
                      false,
                      {"a.create", "a.enable", "a.start", "a.frame", "a.frame", "a.disable",
                       "a.destroy", "b.create", "b.enable", "b.start", "b.frame"}},
        // Asked for from a's own onFrame: applied at the end of that frame.
        SceneLoadCase{"FromAFrameHook",
                      true,
                      {"a.create", "a.enable", "a.start", "a.frame", "a.frame", "a.disable",
                       "a.destroy", "b.create", "b.enable", "b.start", "b.frame"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, AFrameRunsItsPhasesInTheDocumentedOrder) {
    World world;
    auto journal = std::make_shared<Journal>();
    world.Scenes().Register("Next", [journal](engine::Scene&) { journal->push_back("scene"); });
    // Draw is registered before Input on purpose: the journal then shows that the phase decides
    // the order, not the registration.
    world.AddFrameHook(engine::FramePhase::Draw, [journal] { journal->push_back("draw"); });
    world.AddFrameHook(engine::FramePhase::Input, [journal] { journal->push_back("input"); });
    auto& object = world.CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>(journal, "o");
    // Everything is asked for in one onStart, so the journal shows when each request is served
    // rather than when it was made. The victim is destroyed before the additive load runs,
    // although the load was asked for first.
    recorder.startAction = [journal](Recorder& self) {
        self.StartRoutine().Then([journal] { journal->push_back("step"); });
        // A duration of 0 lets the tween complete within this same frame.
        self.GetWorld().Tweens().MoveX(self.Object(), 1.0f, 0.0f).OnComplete([journal] {
            journal->push_back("tween");
        });
        // Additive, because a replacing load would also end "o" and add its hooks to the journal.
        self.GetWorld().Scenes().Load("Next", engine::LoadMode::Additive);
        self.GetWorld().FindObject("victim")->Destroy();
    };
    world.CreateObject("victim").AddComponent<Recorder>(journal, "v");
    journal->clear();
    world.StepFrame();
    // There is no "v.start": the victim is destroyed by o's onStart before its own turn to start
    // comes.
    EXPECT_EQ(*journal, (Journal{"input", "o.start", "o.frame", "step", "tween", "v.disable",
                                 "v.destroy", "scene", "draw"}));
}

// Components made by an onStart start in the same phase and frame with the others; those made
// by an onFrame wait for the next frame.
TEST(Lifecycle, ComponentsMadeByStartRunAtOnceAndThoseMadeByFrameNextFrame) {
    World world;
    auto journal = std::make_shared<Journal>();
    auto& first = world.CreateObject("first").AddComponent<Recorder>(journal, "a");
    first.startAction = [journal](Recorder& self) {
        self.GetWorld().CreateObject("second").AddComponent<Recorder>(journal, "b");
    };
    first.frameAction = [journal](Recorder& self) {
        // Limits the action to frame 1; otherwise another "third" would be made in each frame.
        if (self.GetWorld().Time().FrameCount() == 1) {
            self.GetWorld().CreateObject("third").AddComponent<Recorder>(journal, "c");
        }
    };
    journal->clear();
    world.StepFrame();
    EXPECT_EQ(*journal, (Journal{"a.start", "b.create", "b.enable", "b.start", "a.frame",
                                 "c.create", "c.enable", "b.frame"}));
    journal->clear();
    world.StepFrame();
    // The start phase comes before all onFrame calls, so the newest component leads this list and
    // then runs its frame last.
    EXPECT_EQ(*journal, (Journal{"c.start", "a.frame", "b.frame", "c.frame"}));
}

TEST(Lifecycle, StartWaitsForTheFirstActiveFrameAndFrameStopsWithAnInactiveParent) {
    World world;
    auto journal = std::make_shared<Journal>();
    auto& parent = world.CreateObject("parent");
    auto& child = parent.CreateChild("child");
    // Switched off before the component is added, so the component gets onCreate but neither
    // onEnable nor onStart.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal, "c");
    world.StepFrames(2);
    EXPECT_EQ(*journal, (Journal{"c.create"}));

    parent.SetActive(true);
    world.StepFrames(2);
    parent.SetActive(false);
    world.StepFrame();
    child.SetActive(false);  // no change in the hierarchy: no hook
    parent.SetActive(true);
    world.StepFrame();
    // Now both the child and its parent are active, which brings onEnable back. onStart is not
    // repeated, since it ran in the first active frame.
    child.SetActive(true);
    world.StepFrame();
    EXPECT_EQ(*journal, (Journal{"c.create", "c.enable", "c.start", "c.frame", "c.frame",
                                 "c.disable", "c.enable", "c.frame"}));
}

TEST(Lifecycle, DestroyAndCreateFromInsideAFrameHookIsDeferredAndSafe) {
    World world;
    auto journal = std::make_shared<Journal>();
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& c = b.CreateChild("c");
    auto& d = world.CreateObject("d");
    auto bHandle = b.GetHandle();
    a.AddComponent<Recorder>(journal, "a").frameAction = [&, journal](Recorder& self) {
        // Waits for frame 2 so that all the objects have been started and the journal can be
        // cleared of their set-up.
        if (self.GetWorld().Time().FrameCount() != 2) {
            return;
        }
        b.Destroy();
        d.Destroy();
        self.Object().Destroy();  // itself, too
        // The handle turns dead at the call to Destroy, although the hooks of b run later in the
        // frame. Lookups skip b, and c with it, from the same moment.
        EXPECT_FALSE(bHandle.IsAlive());
        EXPECT_EQ(self.GetWorld().FindObject("b"), nullptr);
        EXPECT_EQ(self.GetWorld().FindObject("c"), nullptr);
        self.GetWorld().CreateObject("e").AddComponent<Recorder>(journal, "e");
    };
    b.AddComponent<Recorder>(journal, "b");
    c.AddComponent<Recorder>(journal, "c");
    d.AddComponent<Recorder>(journal, "d").destroyAction = [journal](Recorder& self) {
        // Destruction asked for during the destruction phase still happens in it.
        self.GetWorld().FindObject("f")->Destroy();
    };
    world.CreateObject("f").AddComponent<Recorder>(journal, "f");
    world.StepFrame();
    journal->clear();

    world.StepFrame();
    // b, c and d get no onFrame because a destroyed them before their turn, while f still gets
    // one. The destruction phase then works in the order of the requests: b, d, a and at last f.
    // In the tree of b both onDisable calls come before the onDestroy calls, parent first.
    EXPECT_EQ(*journal, (Journal{"a.frame", "e.create", "e.enable", "f.frame", "b.disable",
                                 "c.disable", "b.destroy", "c.destroy", "d.disable", "d.destroy",
                                 "a.disable", "a.destroy", "f.disable", "f.destroy"}));
    journal->clear();
    world.StepFrame();
    EXPECT_EQ(*journal, (Journal{"e.start", "e.frame"}));
    EXPECT_EQ(world.FindObjects("e").size(), 1u);
    // Of the roots a, b, d, e and f only e is left.
    EXPECT_EQ(world.Scenes().ActiveScene()->RootCount(), 1u);
}

TEST(Lifecycle, HandlesReportDestructionAndALockedObjectStaysValid) {
    World world;
    auto journal = std::make_shared<Journal>();
    auto& object = world.CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    engine::Handle<engine::SceneObject> objectHandle = object.GetHandle();
    engine::Handle<Recorder> componentHandle = engine::HandleTo(recorder);
    EXPECT_EQ(objectHandle.Get(), &object);
    EXPECT_EQ(componentHandle.Get(), &recorder);

    // Lock gives shared ownership, so the component outlives the object that the next frame
    // releases.
    std::shared_ptr<Recorder> kept = componentHandle.Lock();
    object.Destroy();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    world.StepFrame();
    EXPECT_FALSE(objectHandle);
    // The object is released; the component kept alive by `kept` knows it.
    EXPECT_TRUE(kept->IsDestroyed());
    // The component has no object left to return a reference to, so the call throws instead.
    EXPECT_THROW(kept->Object(), std::logic_error);
    EXPECT_EQ(world.FindObject("o", engine::Search::IncludeInactive), nullptr);
}

class Thrower : public engine::Component {
protected:
    void onFrame() override { throw std::runtime_error("boom"); }
};

TEST(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    World world;
    auto journal = std::make_shared<Journal>();
    std::vector<std::string> errors;
    // The sink writes into a local vector and must be removed before that vector dies. This is
    // done right after the frame and ahead of the ASSERT below, which would leave the test early.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    world.CreateObject("bad").AddComponent<Thrower>();
    // Created after the thrower, so its "g.frame" shows that the frame went on past the exception.
    world.CreateObject("good").AddComponent<Recorder>(journal, "g");
    world.StepFrame();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(*journal, (Journal{"g.create", "g.enable", "g.start", "g.frame"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The logged line must name the object as well as the message of the exception.
    EXPECT_NE(errors[0].find("bad"), std::string::npos);
}

TEST(Lifecycle, EachWorldIsSeparateAndEndsItsObjects) {
    auto journal = std::make_shared<Journal>();
    World outer;
    EXPECT_EQ(World::Current(), &outer);
    {
        World inner;
        EXPECT_EQ(World::Current(), &inner);
        auto& kept = inner.CreateObject("kept");
        kept.AddComponent<Recorder>(journal, "k");
        // Kept objects survive a scene load but not their world: they end with it, after the
        // ordinary ones, as the journal below shows.
        kept.KeepAcrossScenes();
        inner.CreateObject("plain").AddComponent<Recorder>(journal, "p");
        EXPECT_EQ(outer.FindObject("kept"), nullptr);
    }
    EXPECT_EQ(World::Current(), &outer);
    // Worlds ended out of order leave the newest live one current.
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    // Ends the older world while the newer one lives. When the newer one goes too, Current must
    // fall back to outer and not to the world already gone.
    first.reset();
    EXPECT_EQ(World::Current(), second.get());
    second.reset();
    EXPECT_EQ(World::Current(), &outer);
    EXPECT_EQ(*journal, (Journal{"k.create", "k.enable", "p.create", "p.enable", "p.disable",
                                 "p.destroy", "k.disable", "k.destroy"}));
}

}  // namespace
