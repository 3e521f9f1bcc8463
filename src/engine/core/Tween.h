#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"

namespace engine {

class Component;
class SceneObject;
class World;

namespace detail {
class TweenNode;
struct ManualClockState;
}  // namespace detail

template <class Self>
class TweenControls;

enum class LoopType {
    Restart,  // every round runs from the start value to the end value
    Yoyo,     // rounds alternate forward and backward (back and forth)
};

// The time a tween runs on.
enum class TweenClock {
    Game,  // game time: frame durations scaled by the time scale
    Real,  // real time: unaffected by the time scale
};

// A clock that moves only when its owner advances it, for animations that must stop while their
// owner is paused. Tweens set to it advance inside Advance(), in the order they were set to it.
// They want frames while the owner advances the clock from frame to frame; in a frame without an
// Advance they stop asking until the next one. When the clock is destroyed, its tweens end
// quietly. Frame thread only.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(float seconds);

private:
    template <class Self>
    friend class TweenControls;
    std::shared_ptr<detail::ManualClockState> state_;
};

// Settings and control shared by Tween and Sequence handles. An empty handle ignores everything.
// Callbacks may make, kill or append tweens; an ended tween drops its callbacks, so a callback may
// hold its own tween's handle.
template <class Self>
class TweenControls {
public:
    // Runs once, when the tween starts (its start values are taken then).
    Self& OnStart(std::function<void()> action);
    // Runs once, when the tween reaches its end; never for an endless loop, a killed tween or a
    // tween whose target is gone.
    Self& OnComplete(std::function<void()> action);
    Self& SetClock(TweenClock clock);
    Self& SetClock(ManualClock& clock);
    // A small, slow motion that looks smooth at `framesPerSecond`: when nothing else moves, the
    // frame loop runs only this often for it (0, the default: every frame).
    Self& SetPace(float framesPerSecond);
    // Ties the tween to an object besides its target: it ends quietly when that object is gone.
    Self& SetLink(SceneObject& object);
    // Stops the tween where it is, without completing it.
    void Kill();
    // Neither finished, killed nor ended because its target went away.
    bool IsActive() const;
    // Reached its end (its OnComplete has run).
    bool IsComplete() const;

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::shared_ptr<detail::TweenNode> node_;
};

// One property animated from its value when the tween starts to a target value over a duration,
// with an easing curve (OutQuad unless set) and optional loops. Made by TweenSystem. A tween sees
// only time that passes after it was made: made inside a frame, it starts at 0 in that frame's
// tween phase and moves from the next frame on; made between frames, it starts in the next frame
// and moves by that frame's duration; on a manual clock, it starts at the next Advance and moves
// by its amount.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // `count` rounds in all; -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);

private:
    friend class TweenSystem;
    friend class Sequence;
    using TweenControls<Tween>::TweenControls;
};

// Tweens and callbacks on one timeline. Append places an item after everything so far, Join
// starts a tween together with the item appended last, AppendCallback runs an action at the
// current end, AppendInterval leaves a gap. A tween put into a sequence is driven by it (its own
// clock no longer matters); set a tween's ease and loops before appending it (endless loops run
// one round inside a sequence). The sequence ends quietly when the target of any of its unfinished
// tweens is gone.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenSystem;
    using TweenControls<Sequence>::TweenControls;
};

// The tweens of one world, reached through World::Tweens(). Durations below 0 or NaN count as 0; a
// tween of duration 0 jumps to its end in the tween phase of the frame it was made in. Values are
// never snapped.
class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The transform; moves in world or local space, scales are local.
    Tween Move(SceneObject& target, Vec3 to, float duration);
    Tween MoveX(SceneObject& target, float to, float duration);
    Tween MoveY(SceneObject& target, float to, float duration);
    Tween MoveLocal(SceneObject& target, Vec3 to, float duration);
    Tween MoveLocalX(SceneObject& target, float to, float duration);
    Tween MoveLocalY(SceneObject& target, float to, float duration);
    Tween Scale(SceneObject& target, Vec3 to, float duration);
    Tween Scale(SceneObject& target, float to, float duration);

    // Widgets: T is a Component that implements the target interface.
    template <class T>
    Tween Fade(T& target, float to, float duration);
    template <class T>
    Tween Fill(T& target, float to, float duration);
    template <class T>
    Tween AnchorMin(T& target, Vec2 to, float duration);
    template <class T>
    Tween AnchorMax(T& target, Vec2 to, float duration);
    template <class T>
    Tween AnchoredPosition(T& target, Vec2 to, float duration);

    // Any float: `read` gives the start value when the tween starts, `write` takes each value.
    // The tween lives while `owner` does.
    Tween Value(SceneObject& owner, std::function<float()> read, std::function<void(float)> write,
                float to, float duration);

    Sequence NewSequence();

    // Stops every tween and sequence, leaving values where they are; no callback runs.
    void KillAll();
    // Stops the tweens whose target is `target` or one of its components.
    void KillTweensOf(const SceneObject& target);
    // Tweens and sequences not yet finished or killed (those inside sequences not counted).
    std::size_t ActiveCount() const;
    // Real seconds from the last frame until a tween moves again: 0 for every frame, the pace
    // of paced tweens, infinity when none moves (game-time tweens under a time scale of 0).
    double SecondsUntilDue() const;

    // The tween phase of the frame: advances the game-time and real-time tweens.
    void RunFrame();

private:
    friend class Sequence;
    struct Target;
    Tween FadeOf(const std::weak_ptr<Component>& owner, OpacityTarget& target, float to,
                 float duration);
    Tween FillOf(const std::weak_ptr<Component>& owner, FillTarget& target, float to,
                 float duration);
    Tween AnchorMinOf(const std::weak_ptr<Component>& owner, RectTarget& target, Vec2 to,
                      float duration);
    Tween AnchorMaxOf(const std::weak_ptr<Component>& owner, RectTarget& target, Vec2 to,
                      float duration);
    Tween AnchoredPositionOf(const std::weak_ptr<Component>& owner, RectTarget& target, Vec2 to,
                             float duration);
    // A tween of a property of the widget `owner`; none when the owner is gone.
    template <class V>
    Tween ComponentProperty(const std::weak_ptr<Component>& owner, std::function<V()> read,
                            std::function<void(V)> write, V to, float duration);
    void Register(const std::shared_ptr<detail::TweenNode>& node);

    World& world_;
    std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
};

template <class T>
Tween TweenSystem::Fade(T& target, float to, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<OpacityTarget, T>);
    return FadeOf(HandleTo<Component>(target).Lock(), target, to, duration);
}

template <class T>
Tween TweenSystem::Fill(T& target, float to, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<FillTarget, T>);
    return FillOf(HandleTo<Component>(target).Lock(), target, to, duration);
}

template <class T>
Tween TweenSystem::AnchorMin(T& target, Vec2 to, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<RectTarget, T>);
    return AnchorMinOf(HandleTo<Component>(target).Lock(), target, to, duration);
}

template <class T>
Tween TweenSystem::AnchorMax(T& target, Vec2 to, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<RectTarget, T>);
    return AnchorMaxOf(HandleTo<Component>(target).Lock(), target, to, duration);
}

template <class T>
Tween TweenSystem::AnchoredPosition(T& target, Vec2 to, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<RectTarget, T>);
    return AnchoredPositionOf(HandleTo<Component>(target).Lock(), target, to, duration);
}

}  // namespace engine
