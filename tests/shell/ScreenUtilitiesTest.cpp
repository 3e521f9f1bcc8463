/*
 * Checks the screen helpers against small engine worlds: reparenting and component lookup on scene
 * objects, the anchor table with the tween that applies it, and delayed actions tied to an owner.
 * The tests build their own World, so no state passes from one to the next. The timed tests fix
 * the step at 0.1 seconds and advance the world by hand, then look at what has changed. Their
 * checks therefore sit a fraction of a step or a whole step away from the deadline, where float
 * rounding cannot tip the result.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "shell/ExtensionMethods.h"
#include "shell/RectTransformExtensions.h"
#include "shell/WaitExtension.h"

namespace draughts {
namespace {

using engine::Vec2;
using engine::Vec3;

// A screen rectangle reduced to what the anchor tweens move.
class TestRect : public engine::Component, public engine::RectTarget {
public:
    Vec2 AnchorMin() const override { return min_; }
    void SetAnchorMin(Vec2 anchor) override { min_ = anchor; }
    Vec2 AnchorMax() const override { return max_; }
    void SetAnchorMax(Vec2 anchor) override { max_ = anchor; }
    Vec2 AnchoredPosition() const override { return position_; }
    void SetAnchoredPosition(Vec2 position) override { position_ = position; }

private:
    // The starting anchors and position differ from the targets of every SetAnchor case, so a
    // tween that never ran cannot pass.
    Vec2 min_{0.5F, 0.5F};
    Vec2 max_{0.5F, 0.5F};
    Vec2 position_{120.0F, -40.0F};
};

// Has no state of its own: it serves as a type to look up and as an owner for waits.
class Marker : public engine::Component {};

TEST(ExtensionMethodsTest, AddChildResetsPlacementUnderTheNewParent) {
    engine::World world;
    engine::SceneObject& parent = world.CreateObject("parent");
    parent.SetPosition({3.0F, 4.0F, 0.0F});
    parent.SetLocalScale(Vec3::Uniform(2.0F));
    engine::SceneObject& child = world.CreateObject("child");
    // Position and scale both start away from the defaults, so the checks below fail if AddChild
    // leaves either untouched.
    child.SetPosition({-7.0F, 1.5F, 2.0F});
    child.SetLocalScale({0.2F, 5.0F, 1.0F});

    engine::SceneObject& result = ExtensionMethods::AddChild(parent, child);

    EXPECT_EQ(&result, &child);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(child.LocalPosition(), (Vec3{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(child.LocalScale(), Vec3::One());
    // The parent's scale of 2 multiplies a local offset of zero, so the child lands exactly on the
    // parent's own position.
    EXPECT_EQ(child.Position(), (Vec3{3.0F, 4.0F, 0.0F}));
}

TEST(ExtensionMethodsTest, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::World world;
    engine::SceneObject& object = world.CreateObject("object");
    Marker& added = ExtensionMethods::GetOrAddComponent<Marker>(object);
    Marker& again = ExtensionMethods::GetOrAddComponent<Marker>(object);
    EXPECT_EQ(&added, &again);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1U);
}

TEST(AnchorPresetsTest, EveryPresetHasTheAnchorsOfItsTable) {
    // Presets are given as plain numbers, so reordering the enum fails here even if the names
    // still compile.
    struct Row {
        std::int32_t value;
        Vec2 min;
        Vec2 max;
    };
    const Row rows[] = {
        {0, {0, 1}, {0, 1}},
        {1, {0.5F, 1}, {0.5F, 1}},
        {2, {1, 1}, {1, 1}},
        {3, {0, 0.5F}, {0, 0.5F}},
        {4, {0.5F, 0.5F}, {0.5F, 0.5F}},
        {5, {1, 0.5F}, {1, 0.5F}},
        {6, {0, 0}, {0, 0}},
        {7, {0.5F, 0}, {0.5F, 0}},
        {8, {1, 0}, {1, 0}},
        {9, {0, 0}, {0, 0}},
        {10, {0, 0}, {0, 1}},
        {11, {1, 0}, {1, 1}},
        {12, {0.5F, 0}, {0.5F, 1}},
        {13, {0, 1}, {1, 1}},
        {14, {0, 0.5F}, {1, 0.5F}},
        {15, {0, 0}, {1, 0}},
        {16, {0, 0}, {1, 1}},
        // Outside the presets.
        {17, {0, 0}, {0, 0}},
        {-1, {0, 0}, {0, 0}},
        {1000, {0, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const AnchorPair anchors = AnchorsOf(static_cast<AnchorPresets>(row.value));
        EXPECT_EQ(anchors.min, row.min);
        EXPECT_EQ(anchors.max, row.max);
    }
    // Ties one name to its number; the rows above check numbers only.
    EXPECT_EQ(static_cast<std::int32_t>(AnchorPresets::BottomCenter), 7);
    // BottomStretch puts both anchors in the bottom left corner, and the second SetAnchor case
    // below expects the same pair.
    EXPECT_EQ(AnchorsOf(AnchorPresets::BottomStretch), AnchorsOf(AnchorPresets::BottomLeft));
}

TEST(RectTransformExtensionsTest, SetAnchorAnimatesBothAnchorsAndThePositionTogether) {
    struct Case {
        AnchorPresets preset;
        float offsetX;
        float offsetY;
        Vec2 min;
        Vec2 max;
    };
    const Case cases[] = {
        {AnchorPresets::StretchAll, 0.0F, 0.0F, {0, 0}, {1, 1}},
        {AnchorPresets::BottomStretch, 0.0F, 0.0F, {0, 0}, {0, 0}},
        {AnchorPresets::HorStretchTop, 10.0F, -20.0F, {0, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        engine::World world;
        world.SetFixedStep(0.1F);
        TestRect& rect = world.CreateObject("window").AddComponent<TestRect>();
        engine::Tween last = RectTransformExtensions::SetAnchor(
            rect, c.preset, c.offsetX, c.offsetY, 1.0F, engine::Ease::OutCubic);
        // Five steps of 0.1 make 0.5 of the 1.0 second. An out-cubic ease has covered about 1 -
        // 0.5^3 = 0.875 of the way by then, so the position is close to its target but still off
        // it.
        world.StepFrames(5);
        // Half way: moving, not there yet.
        EXPECT_TRUE(last.IsActive());
        EXPECT_NE(rect.AnchoredPosition(), (Vec2{c.offsetX, c.offsetY}));
        // Eleven steps make 1.1 seconds, one step more than the duration, so rounding in the
        // summed steps cannot leave the tween unfinished.
        world.StepFrames(6);
        EXPECT_TRUE(last.IsComplete());
        EXPECT_EQ(rect.AnchorMin(), c.min);
        EXPECT_EQ(rect.AnchorMax(), c.max);
        EXPECT_EQ(rect.AnchoredPosition(), (Vec2{c.offsetX, c.offsetY}));
    }
}

TEST(WaitExtensionTest, WaitCountsRealTimeWhateverTheTimeScale) {
    // A scale of 0 would hold back a wait on scaled time for good, and a scale of 3 would end it
    // after about 0.67 seconds.
    for (const float scale : {1.0F, 0.0F, 3.0F}) {
        SCOPED_TRACE(scale);
        engine::World world;
        world.SetFixedStep(0.1F);
        world.SetTimeScale(scale);
        Marker& owner = world.CreateObject("menu").AddComponent<Marker>();
        std::vector<float> calls;
        WaitExtension::Wait(owner, 2.0F, [&] { calls.push_back(world.Time().RealTime()); });
        // Whether 1.85 seconds comes out as 18 or 19 steps, the clock stays short of 2.0.
        world.RunFor(1.85F);
        EXPECT_TRUE(calls.empty());
        world.RunFor(1.0F);
        // The run goes on well past the deadline, so a repeated call would show up here; the
        // assert also guards calls[0] below.
        ASSERT_EQ(calls.size(), 1U);
        // The action can only run on a step, so it may be off by one step of 0.1, plus a little
        // rounding.
        EXPECT_NEAR(calls[0], 2.0F, 0.11F);
    }
}

TEST(WaitExtensionTest, TheActionDiesWithItsOwner) {
    enum class Ending { Destroyed, Deactivated };
    for (const Ending ending : {Ending::Destroyed, Ending::Deactivated}) {
        engine::World world;
        world.SetFixedStep(0.1F);
        Marker& owner = world.CreateObject("owner").AddComponent<Marker>();
        int calls = 0;
        WaitExtension::Wait(owner, 0.5F, [&] { ++calls; });
        // Only 0.2 of the 0.5 seconds have passed, so the action is still pending when its owner
        // goes.
        world.StepFrames(2);
        if (ending == Ending::Destroyed) {
            owner.Object().Destroy();
        } else {
            owner.Object().SetActive(false);
        }
        world.RunFor(2.0F);
        // Only the deactivated owner may be touched again. Waking it must not resume the wait: the
        // extra second is longer than the 0.3 seconds that were left.
        if (ending == Ending::Deactivated) {
            owner.Object().SetActive(true);
            world.RunFor(1.0F);
        }
        EXPECT_EQ(calls, 0) << (ending == Ending::Destroyed ? "destroyed" : "deactivated");
    }
}

}  // namespace
}  // namespace draughts
