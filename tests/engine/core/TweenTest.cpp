/*
 * Checks how tweens and sequences move objects and widget values over time, and how they end. Each
 * test builds a World, asks its Tweens() for tweens, then moves time on with StepFrame(s) for the
 * game and real clocks or Advance for a ManualClock. Results are read from the target's values,
 * from the returned handles (IsActive, IsComplete) and from callbacks that count or log. Frame
 * steps and durations are chosen together so that checks fall on exact points of a tween, such as
 * its middle or its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::ManualClock;
using engine::SceneObject;
using engine::TweenClock;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// A stand-in for the widgets: a screen rectangle with an image's opacity and fill.
class FakeWidget : public engine::Component,
                   public engine::OpacityTarget,
                   public engine::FillTarget,
                   public engine::RectTarget {
public:
    float Opacity() const override { return opacity; }
    void SetOpacity(float value) override { opacity = value; }
    float FillAmount() const override { return fill; }
    void SetFillAmount(float value) override { fill = value; }
    Vec2 AnchorMin() const override { return anchorMin; }
    void SetAnchorMin(Vec2 value) override { anchorMin = value; }
    Vec2 AnchorMax() const override { return anchorMax; }
    void SetAnchorMax(Vec2 value) override { anchorMax = value; }
    Vec2 AnchoredPosition() const override { return anchored; }
    void SetAnchoredPosition(Vec2 value) override { anchored = value; }

    // Public, so tests read the stored values directly. Fades start from 1 and fills from 0.
    float opacity = 1.0f;
    float fill = 0.0f;
    // The widget test's expected numbers start from these anchors and this position, so changing
    // them changes its results.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchored{100.0f, -40.0f};
};

// Picks the clock for a test case. Manual has no TweenClock value in these tests: SetClock takes
// the ManualClock object itself.
enum class Clock { Game, Real, Manual };

struct ClockEaseCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold just letters,
    // digits or underscores.
    const char* name;
    Ease ease;
    Clock clock;
    float expectedX;  // after 0.5 s of the tween's own clock: 10 x ease(0.5)
};

// GoogleTest finds this by argument type and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const ClockEaseCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenAtHalfTime : public ::testing::TestWithParam<ClockEaseCase> {};

// A tween from x 0 to x 10 over 1 s, with the time scale at 2. Game time moves 0.5 s in one frame
// of 0.25 s, real time in two frames, the manual clock only when advanced.
TEST_P(TweenAtHalfTime, ValueFollowsTheCurveOnItsClock) {
    const ClockEaseCase& c = GetParam();
    World world;
    world.SetFixedStep(0.25f);
    world.SetTimeScale(2.0f);
    auto& object = world.CreateObject("piece");
    // Declared after the world, so it is destroyed first, while in the Manual cases a tween still
    // runs on it. The DropClock case further down covers a clock that goes before its tween.
    ManualClock manual;
    engine::Tween tween = world.Tweens().MoveX(object, 10.0f, 1.0f).SetEase(c.ease);
    int frames = 1;
    switch (c.clock) {
        case Clock::Game:
            tween.SetClock(TweenClock::Game);
            break;
        case Clock::Real:
            tween.SetClock(TweenClock::Real);
            frames = 2;
            break;
        case Clock::Manual:
            tween.SetClock(manual);
            frames = 3;  // frames alone do not move it
            break;
    }
    world.StepFrames(frames);
    if (c.clock == Clock::Manual) {
        // Three frames are 1.5 s of game time, longer than the whole tween, yet x is still at its
        // start. Each Advance then moves the tween at once, with no frame in between: 0.3 + 0.2 =
        // 0.5 s.
        EXPECT_FLOAT_EQ(object.Position().x, 0.0f);
        manual.Advance(0.3f);
        manual.Advance(0.2f);
    }
    EXPECT_NEAR(object.Position().x, c.expectedX, 1e-4f);
    // Half the duration is left, so the tween must still be running, even where OutBack has
    // already passed the target.
    EXPECT_TRUE(tween.IsActive());
}

// Each ease gives the same value on all three clocks. At half time OutQuad is 1 - 0.5^2 = 0.75 and
// OutCubic 1 - 0.5^3 = 0.875; OutBack is about 1.0877, above 1 because that curve overshoots
// before it settles at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenAtHalfTime,
    ::testing::Values(ClockEaseCase{"LinearGame", Ease::Linear, Clock::Game, 5.0f},
                      ClockEaseCase{"OutQuadGame", Ease::OutQuad, Clock::Game, 7.5f},
                      ClockEaseCase{"OutCubicGame", Ease::OutCubic, Clock::Game, 8.75f},
                      ClockEaseCase{"OutBackGame", Ease::OutBack, Clock::Game, 10.876975f},
                      ClockEaseCase{"LinearReal", Ease::Linear, Clock::Real, 5.0f},
                      ClockEaseCase{"OutQuadReal", Ease::OutQuad, Clock::Real, 7.5f},
                      ClockEaseCase{"OutCubicReal", Ease::OutCubic, Clock::Real, 8.75f},
                      ClockEaseCase{"OutBackReal", Ease::OutBack, Clock::Real, 10.876975f},
                      ClockEaseCase{"LinearManual", Ease::Linear, Clock::Manual, 5.0f},
                      ClockEaseCase{"OutQuadManual", Ease::OutQuad, Clock::Manual, 7.5f},
                      ClockEaseCase{"OutCubicManual", Ease::OutCubic, Clock::Manual, 8.75f},
                      ClockEaseCase{"OutBackManual", Ease::OutBack, Clock::Manual, 10.876975f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, DefaultEaseIsOutQuadAndCompletionComesOnceAtTheEnd) {
    World world;
    world.SetFixedStep(0.1f);
    auto& object = world.CreateObject("piece");
    object.SetLocalPosition({1, 1, 1});
    int starts = 0;
    int completions = 0;
    // No SetEase here, so the values below show the default curve. The object starts at 1 rather
    // than 0, which proves that the tween runs from the current position: x is 1 + 2 x 0.75 = 2.5
    // and y is 1 + 4 x 0.75 = 4.
    world.Tweens().Move(object, {3, 5, 1}, 0.4f).OnStart([&] { ++starts; }).OnComplete([&] {
        ++completions;
    });
    world.StepFrames(2);  // 0.2 s: OutQuad(0.5) = 0.75
    EXPECT_NEAR(object.Position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(object.Position().y, 4.0f, 1e-5f);
    EXPECT_EQ(completions, 0);
    world.StepFrames(2);
    EXPECT_EQ(object.Position(), (Vec3{3, 5, 1}));
    // Frames past the end would show a completion that fires again or a tween that stays listed.
    world.StepFrames(3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

// A tween made inside a frame did not exist during that frame's time, so it starts at 0 there.
TEST(Tween, ATweenMadeInAFrameHookCountsTimeFromTheNextFrame) {
    class Mover : public engine::Component {
    protected:
        // Runs inside the first StepFrame, so the tween is born in the middle of a frame.
        void onStart() override {
            GetWorld().Tweens().MoveLocalX(Object(), 4.0f, 0.4f).SetEase(Ease::Linear);
        }
    };
    World world;
    world.SetFixedStep(0.1f);
    auto& object = world.CreateObject("piece");
    object.AddComponent<Mover>();
    world.StepFrame();
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 0.0f);
    // The first frame that counts: 0.1 of 0.4 s, a quarter of the way to 4.
    world.StepFrame();
    EXPECT_NEAR(object.LocalPosition().x, 1.0f, 1e-5f);
    // Five frames in all, of which four count, make up the 0.4 s.
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 4.0f);
}

struct LoopCase {
    const char* name;
    // Number of rounds, the first included; -1 repeats without end.
    int loops;
    LoopType type;
    Ease ease;
    std::vector<float> expected;  // x at 0.5 s, 1.0 s, ..., 3.0 s
    // Whether the tween ends within the sampled frames, not whether it could ever end.
    bool completes;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

class Loops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Loops, RoundsRestartOrGoBackAndForth) {
    const LoopCase& c = GetParam();
    World world;
    // Half a round per frame, so samples fall in the middle and at the end of each round.
    world.SetFixedStep(0.5f);
    auto& object = world.CreateObject("turn");
    bool completed = false;
    engine::Tween tween = world.Tweens()
                              .MoveLocalY(object, 10.0f, 1.0f)
                              .SetEase(c.ease)
                              .SetLoops(c.loops, c.type)
                              .OnComplete([&] { completed = true; });
    std::vector<float> values;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        world.StepFrame();
        values.push_back(object.LocalPosition().y);
    }
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_NEAR(values[i], c.expected[i], 1e-4f) << "at " << 0.5 * (i + 1) << " s";
    }
    EXPECT_EQ(completed, c.completes);
    // A finished tween is no longer active, while an endless one still is after the last sample.
    EXPECT_EQ(tween.IsActive(), !c.completes);
}

// A sample that falls on the border between two rounds shows the end of the finished round:
// ThreeRestarts gives 10 at 1.0 s, not the 0 that the next round starts from. TwoYoyoRounds is
// over at 2.0 s and its value then stays at 0 for the remaining samples.
INSTANTIATE_TEST_SUITE_P(
    Cases, Loops,
    ::testing::Values(
        LoopCase{
            "EndlessYoyoLinear", -1, LoopType::Yoyo, Ease::Linear, {5, 10, 5, 0, 5, 10}, false},
        // Backward rounds run the curve in reverse: at 1.5 s the value is ease(0.5) from the top.
        LoopCase{"EndlessYoyoOutQuad",
                 -1,
                 LoopType::Yoyo,
                 Ease::OutQuad,
                 {7.5f, 10, 7.5f, 0, 7.5f, 10},
                 false},
        LoopCase{"TwoYoyoRoundsEndAtTheStart",
                 2,
                 LoopType::Yoyo,
                 Ease::Linear,
                 {5, 10, 5, 0, 0, 0},
                 true},
        LoopCase{"ThreeRestarts", 3, LoopType::Restart, Ease::Linear, {5, 10, 5, 10, 5, 10}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sequence, RunsItemsInOrderWithCallbacksAndTakesStartValuesWhenEachStarts) {
    World world;
    world.SetFixedStep(0.1f);
    auto& piece = world.CreateObject("piece");
    std::vector<std::string> log;
    // Adds the frame number to each entry, so the log checks both the order of the callbacks and
    // the frame in which they ran.
    auto note = [&](const std::string& what) {
        log.push_back(what + "@" + std::to_string(world.Time().FrameCount()));
    };
    auto& tweens = world.Tweens();
    engine::Sequence sequence = tweens.NewSequence();
    // Timeline: leg1 from 0 to 0.4 s, leg2 from 0.4 to 0.8 s, with the scale joined to leg2's
    // start and done at 0.6 s, then the interval up to 1.0 s, where the callback runs. At 0.1 s a
    // frame these borders are frames 4, 8 and 10.
    sequence.Append(tweens.MoveLocalX(piece, 1.0f, 0.4f).OnStart([&] { note("leg1 start"); }))
        .Append(tweens.MoveLocalX(piece, 3.0f, 0.4f)
                    .SetEase(Ease::Linear)
                    .OnStart([&] { note("leg2 start"); })
                    .OnComplete([&] { note("leg2 end"); }))
        .Join(tweens.Scale(piece, 0.0f, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.2f)
        .AppendCallback([&] { note("arrived"); })
        .OnStart([&] { note("sequence start"); })
        .OnComplete([&] { note("sequence end"); });
    // The three tweens now belong to the sequence and are not counted on their own.
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    // Made between frames, the sequence counts the first frame's time: 0.4 s after 4 frames.
    world.StepFrames(4);
    EXPECT_FLOAT_EQ(piece.LocalPosition().x, 1.0f);
    world.StepFrames(2);  // 0.6 s: second leg half way from 1 (not from 0), scale at 0
    EXPECT_NEAR(piece.LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(piece.LocalScale().x, 0.0f, 1e-5f);
    // Twelve frames in total, two past the end, so a callback that ran again would show up in the
    // log.
    world.StepFrames(6);
    EXPECT_FLOAT_EQ(piece.LocalPosition().x, 3.0f);
    // A border belongs to the frame that reaches it: leg2 starts in frame 4, the same one that
    // ends leg1. The sequence's own start comes before its first item's, and its end after the
    // last callback.
    EXPECT_EQ(log, (std::vector<std::string>{"sequence start@1", "leg1 start@1", "leg2 start@4",
                                             "leg2 end@8", "arrived@10", "sequence end@10"}));
}

TEST(Sequence, OneLongFrameStillRunsEveryItemInOrder) {
    World world;
    auto& piece = world.CreateObject("piece");
    std::vector<std::string> log;
    auto& tweens = world.Tweens();
    ManualClock clock;
    // The returned handle is dropped, yet the sequence goes on running. The clock is set on the
    // sequence alone and drives the tweens inside it too.
    tweens.NewSequence()
        .Append(tweens.MoveLocalX(piece, 1.0f, 0.4f).OnComplete([&] { log.push_back("leg1"); }))
        .AppendCallback([&] { log.push_back("between"); })
        .Append(tweens.MoveLocalX(piece, 2.0f, 0.4f).OnComplete([&] { log.push_back("leg2"); }))
        .AppendCallback([&] { log.push_back("end"); })
        .SetClock(clock);
    // A single jump far beyond the 0.8 s total. The callbacks run within this call, since no frame
    // is stepped before the log is checked.
    clock.Advance(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"leg1", "between", "leg2", "end"}));
    EXPECT_FLOAT_EQ(piece.LocalPosition().x, 2.0f);
}

TEST(Tween, KillAllLeavesValuesWhereTheyStoppedWithoutCallbacks) {
    World world;
    world.SetFixedStep(0.25f);
    auto& a = world.CreateObject("a");
    auto& widget = world.CreateObject("w").AddComponent<FakeWidget>();
    ManualClock clock;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    auto& tweens = world.Tweens();
    tweens.MoveX(a, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete(count);
    tweens.Fade(widget, 0.0f, 1.0f).SetEase(Ease::Linear).SetClock(clock).OnComplete(count);
    // Its callback is due at 0.75 s and the kill comes at 0.5 s, one frame earlier.
    tweens.NewSequence().AppendInterval(0.75f).AppendCallback(count).OnComplete(count);
    // Brings a to 8 x 0.5 = 4; the clock's 0.25 s brings the opacity to 1 - 0.25 = 0.75.
    world.StepFrames(2);
    clock.Advance(0.25f);
    tweens.KillAll();
    // Two more seconds on each clock, enough for all three to have finished had they survived the
    // kill.
    world.StepFrames(8);
    clock.Advance(2.0f);
    EXPECT_FLOAT_EQ(a.Position().x, 4.0f);
    EXPECT_FLOAT_EQ(widget.opacity, 0.75f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// What disappears while the tweens are half way.
enum class Gone { DestroyTarget, DestroyParentOfTarget, DestroyLink, DestroyWidget, DropClock };

struct GoneCase {
    const char* name;
    Gone gone;
};

void PrintTo(const GoneCase& c, std::ostream* out) {
    *out << c.name;
}

class GoneTarget : public ::testing::TestWithParam<GoneCase> {};

TEST_P(GoneTarget, TweensOfAGoneTargetEndQuietly) {
    World world;
    world.SetFixedStep(0.1f);
    auto& board = world.CreateObject("board");
    auto& piece = board.CreateChild("piece");
    auto& link = world.CreateObject("link");
    auto& widget = world.CreateObject("w").AddComponent<FakeWidget>();
    // Held by pointer so that DropClock can destroy it while a tween still uses it.
    auto clock = std::make_unique<ManualClock>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    auto& tweens = world.Tweens();
    engine::Tween move = tweens.MoveLocalX(piece, 5.0f, 0.4f).OnComplete(count);
    engine::Sequence sequence = tweens.NewSequence()
                                    .Append(tweens.Scale(piece, 0.0f, 0.4f).OnComplete(count))
                                    .AppendCallback(count)
                                    .OnComplete(count);
    // Moves board but is linked to another object, so losing either one must end it.
    engine::Tween linked =
        tweens.MoveX(board, 1.0f, 0.4f).SetLink(link).SetClock(TweenClock::Real).OnComplete(count);
    engine::Tween fade = tweens.Fade(widget, 0.0f, 0.4f).OnComplete(count);
    engine::Tween manual = tweens.Fill(widget, 1.0f, 0.4f).SetClock(*clock).OnComplete(count);
    // Both steps bring their tweens to 0.2 of 0.4 s, so none has completed when something is
    // removed.
    world.StepFrames(2);
    clock->Advance(0.2f);
    switch (GetParam().gone) {
        case Gone::DestroyTarget:
            piece.Destroy();
            break;
        case Gone::DestroyParentOfTarget:
            board.Destroy();
            break;
        case Gone::DestroyLink:
            link.Destroy();
            break;
        case Gone::DestroyWidget:
            // The component goes with its object, which ends two tweens: the fade and the fill.
            widget.Object().Destroy();
            break;
        case Gone::DropClock:
            clock.reset();
            break;
    }
    // One more second, well over the 0.2 s left, so each tween that can still finish does.
    world.StepFrames(10);
    if (clock) {
        clock->Advance(1.0f);
    }
    // Destroying the parent takes the child piece along.
    const bool pieceGone =
        GetParam().gone == Gone::DestroyTarget || GetParam().gone == Gone::DestroyParentOfTarget;
    EXPECT_EQ(move.IsComplete(), !pieceGone);
    EXPECT_EQ(sequence.IsComplete(), !pieceGone);
    EXPECT_EQ(linked.IsComplete(), GetParam().gone != Gone::DestroyLink &&
                                       GetParam().gone != Gone::DestroyParentOfTarget);
    EXPECT_EQ(fade.IsComplete(), GetParam().gone != Gone::DestroyWidget);
    EXPECT_EQ(manual.IsComplete(),
              GetParam().gone != Gone::DestroyWidget && GetParam().gone != Gone::DropClock);
    // Completed and cut short both count as inactive; IsComplete is what tells them apart.
    EXPECT_FALSE(move.IsActive() || sequence.IsActive() || linked.IsActive() || fade.IsActive() ||
                 manual.IsActive());
    int expected = 0;
    expected += move.IsComplete() ? 1 : 0;
    // Three callbacks: the inner tween's, the appended one and the sequence's own. With
    // DestroyLink the total is 1 + 3 + 0 + 1 + 1 = 6; with DestroyParentOfTarget just the fade and
    // the fill remain, giving 2.
    expected += sequence.IsComplete() ? 3 : 0;
    expected += linked.IsComplete() ? 1 : 0;
    expected += fade.IsComplete() ? 1 : 0;
    expected += manual.IsComplete() ? 1 : 0;
    EXPECT_EQ(callbacks, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneTarget,
                         ::testing::Values(GoneCase{"DestroyTarget", Gone::DestroyTarget},
                                           GoneCase{"DestroyParentOfTarget",
                                                    Gone::DestroyParentOfTarget},
                                           GoneCase{"DestroyLink", Gone::DestroyLink},
                                           GoneCase{"DestroyWidget", Gone::DestroyWidget},
                                           GoneCase{"DropClock", Gone::DropClock}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialogs' stretch over their parent: anchors and anchored position together, ease-out-cubic
// over one second, and a zero-length fade that applies in the frame it was asked for.
TEST(Tween, WidgetTargetsReachTheirValues) {
    World world;
    world.SetFixedStep(0.25f);
    auto& widget = world.CreateObject("dialog").AddComponent<FakeWidget>();
    auto& tweens = world.Tweens();
    // Five tweens run on one widget at the same time without disturbing each other, as each drives
    // a different property.
    tweens.AnchorMin(widget, {0, 0}, 1.0f).SetEase(Ease::OutCubic);
    tweens.AnchorMax(widget, {1, 1}, 1.0f).SetEase(Ease::OutCubic);
    tweens.AnchoredPosition(widget, {0, 0}, 1.0f).SetEase(Ease::OutCubic);
    tweens.Fill(widget, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Fade(widget, 0.0f, 0.0f);
    world.StepFrame();
    EXPECT_FLOAT_EQ(widget.opacity, 0.0f);
    world.StepFrame();  // 0.5 s: OutCubic 0.875
    // With 0.875 of the way done, anchorMin.x is 0.0625, anchorMax.y is 0.9375 and anchored.x has
    // 12.5 of its 100 left. The linear fill is at 0.5.
    EXPECT_NEAR(widget.anchorMin.x, 0.5f - 0.5f * 0.875f, 1e-5f);
    EXPECT_NEAR(widget.anchorMax.y, 0.5f + 0.5f * 0.875f, 1e-5f);
    EXPECT_NEAR(widget.anchored.x, 100.0f * 0.125f, 1e-4f);
    EXPECT_NEAR(widget.fill, 0.5f, 1e-5f);
    world.StepFrames(2);
    EXPECT_EQ(widget.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(widget.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(widget.anchored, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(widget.fill, 1.0f);
}

TEST(Tween, KillTweensOfStopsOnlyThatObjectsTweens) {
    World world;
    world.SetFixedStep(0.5f);
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& widget = a.CreateChild("label").AddComponent<FakeWidget>();
    auto& tweens = world.Tweens();
    engine::Tween moveA = tweens.MoveX(a, 1.0f, 1.0f);
    engine::Tween fadeA = tweens.Fade(widget, 0.0f, 1.0f);
    engine::Tween moveB = tweens.MoveX(b, 1.0f, 1.0f);
    tweens.KillTweensOf(a);
    // The fade's target is a component on the child object, so its tween is stopped through that
    // object.
    tweens.KillTweensOf(widget.Object());
    // 1.5 s, enough for b's one-second move to complete. The kills came before any frame, so a
    // never left 0.
    world.StepFrames(3);
    EXPECT_FALSE(moveA.IsComplete());
    EXPECT_FALSE(fadeA.IsComplete());
    EXPECT_TRUE(moveB.IsComplete());
    EXPECT_FLOAT_EQ(a.Position().x, 0.0f);
}

// A callback that holds its own tween (or sequence) must not keep it alive after the end.
TEST(Tween, EndedTweensLetGoOfTheirCallbacks) {
    World world;
    world.SetFixedStep(0.5f);
    auto& object = world.CreateObject("o");
    auto token = std::make_shared<int>(0);
    engine::Tween tween = world.Tweens().MoveX(object, 1.0f, 0.5f);
    // The callback holds a handle to the tween that stores it, a cycle that would keep both alive
    // unless the tween drops its callback at the end.
    tween.OnComplete([tween, token] { ++*token; });
    engine::Sequence sequence = world.Tweens().NewSequence();
    sequence.AppendCallback([sequence, token] { ++*token; });
    engine::Tween killed = world.Tweens().MoveY(object, 1.0f, 5.0f);
    killed.OnStart([killed, token] { ++*token; });
    // The local token plus one copy in each of the three callbacks.
    EXPECT_EQ(token.use_count(), 4);
    world.StepFrame();
    // Comes after a frame, so that OnStart has already run. The tween lasts 5 s and would
    // otherwise still hold its callback at the end of the test.
    killed.Kill();
    world.StepFrames(2);
    EXPECT_EQ(*token, 3);
    // The callbacks are gone although the three handles are still in scope, so letting go does not
    // depend on dropping the handles.
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
