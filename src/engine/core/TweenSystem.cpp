/*
 * Builds the tweens of scene objects and components, keeps them in one list and moves them once a
 * frame. Each factory pairs a reader and a writer with a weak reference to the target, wraps them
 * in a node, registers it and returns a handle to it. RunFrame then steps the registered nodes by
 * game or real time and afterwards drops those that finished or were taken into a sequence.
 * Killing only marks a node as finished, so the list keeps its shape until that sweep.
 * SecondsUntilDue relies on what RunFrame last recorded in the nodes to tell when the next frame
 * is needed.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/TweenNodes.h"
#include "engine/core/World.h"

namespace engine {

using detail::PropertyNode;
using detail::Seconds;
using detail::SequenceNode;
using detail::TargetRef;
using detail::TweenNode;

// Both forms hold weak pointers, so a tween does not keep its target alive. The flag is needed
// because an unset component pointer looks the same as an expired one.
struct TweenSystem::Target {
    static TargetRef Of(SceneObject& object) { return {object.weak_from_this(), {}, false}; }
    static TargetRef Of(const std::shared_ptr<Component>& component) {
        return {component->Object().weak_from_this(), component, true};
    }
};

// The frame stamp lets RunFrame see that a tween was made in the current frame. Callbacks can
// reach this while RunFrame is looping, so the list may grow and reallocate under it.
void TweenSystem::Register(const std::shared_ptr<TweenNode>& node) {
    node->createdFrame = world_.Time().FrameCount();
    nodes_.push_back(node);
}

namespace {

// Seconds turns a negative, infinite or NaN duration into 0, and such a tween jumps to `to` and
// completes in its first step. The starting value is not read here but when the node begins.
template <class V>
std::shared_ptr<TweenNode> MakeProperty(TargetRef target, std::function<V()> read,
                                        std::function<void(V)> write, V to, float duration) {
    return std::make_shared<PropertyNode<V>>(std::move(target), std::move(read), std::move(write),
                                             to, Seconds(duration));
}

// A vector of an object that a tween drives: its world or local position, or its scale.
struct ObjectVector {
    Vec3 (SceneObject::*read)() const;
    void (SceneObject::*write)(Vec3);
};
constexpr ObjectVector kWorldPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr ObjectVector kLocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr ObjectVector kLocalScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};

// The lambdas keep a raw pointer to the object, so `target` must refer to that same object: the
// node checks it before it reads or writes.
std::shared_ptr<TweenNode> VectorNode(TargetRef target, SceneObject& object, ObjectVector access,
                                      Vec3 to, float duration) {
    SceneObject* driven = &object;
    return MakeProperty<Vec3>(
        std::move(target), [driven, access] { return (driven->*access.read)(); },
        [driven, access](Vec3 v) { (driven->*access.write)(v); }, to, duration);
}

// Moves one coordinate, `axis`, and leaves the others as they are at each step.
std::shared_ptr<TweenNode> AxisNode(TargetRef target, SceneObject& object, ObjectVector access,
                                    float Vec3::*axis, float to, float duration) {
    SceneObject* driven = &object;
    return MakeProperty<float>(
        std::move(target), [driven, access, axis] { return (driven->*access.read)().*axis; },
        [driven, access, axis](float value) {
            // Reading the whole vector afresh at each step lets MoveX and MoveY run on one object
            // at once; a vector kept from the start would undo the other tween's coordinate.
            Vec3 p = (driven->*access.read)();
            p.*axis = value;
            (driven->*access.write)(p);
        },
        to, duration);
}

}  // namespace

Tween TweenSystem::Move(SceneObject& target, Vec3 to, float duration) {
    auto node = VectorNode(Target::Of(target), target, kWorldPosition, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveX(SceneObject& target, float to, float duration) {
    auto node = AxisNode(Target::Of(target), target, kWorldPosition, &Vec3::x, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveY(SceneObject& target, float to, float duration) {
    auto node = AxisNode(Target::Of(target), target, kWorldPosition, &Vec3::y, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveLocal(SceneObject& target, Vec3 to, float duration) {
    auto node = VectorNode(Target::Of(target), target, kLocalPosition, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveLocalX(SceneObject& target, float to, float duration) {
    auto node = AxisNode(Target::Of(target), target, kLocalPosition, &Vec3::x, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveLocalY(SceneObject& target, float to, float duration) {
    auto node = AxisNode(Target::Of(target), target, kLocalPosition, &Vec3::y, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::Scale(SceneObject& target, Vec3 to, float duration) {
    auto node = VectorNode(Target::Of(target), target, kLocalScale, to, duration);
    Register(node);
    return Tween(node);
}

// The vector overload registers the node, so this one must not do it again.
Tween TweenSystem::Scale(SceneObject& target, float to, float duration) {
    return Scale(target, Vec3::Uniform(to), duration);
}

// Only the owner's life is checked, so whatever `read` and `write` refer to must last as long as
// the owner does.
Tween TweenSystem::Value(SceneObject& owner, std::function<float()> read,
                         std::function<void(float)> write, float to, float duration) {
    auto node =
        MakeProperty<float>(Target::Of(owner), std::move(read), std::move(write), to, duration);
    Register(node);
    return Tween(node);
}

// An expired owner gives an empty handle and registers nothing. The check has to come first,
// because Target::Of dereferences the component.
template <class V>
Tween TweenSystem::ComponentProperty(const std::weak_ptr<Component>& owner, std::function<V()> read,
                                     std::function<void(V)> write, V to, float duration) {
    const std::shared_ptr<Component> component = owner.lock();
    if (!component) {
        return Tween();
    }
    auto node =
        MakeProperty<V>(Target::Of(component), std::move(read), std::move(write), to, duration);
    Register(node);
    return Tween(node);
}

// `target` must belong to the component in `owner`: the lambdas hold it by raw pointer, and only
// the owner is watched. The same holds for the other widget tweens below.
Tween TweenSystem::FadeOf(const std::weak_ptr<Component>& owner, OpacityTarget& target, float to,
                          float duration) {
    OpacityTarget* t = &target;
    return ComponentProperty<float>(
        owner, [t] { return t->Opacity(); }, [t](float v) { t->SetOpacity(v); }, to, duration);
}

Tween TweenSystem::FillOf(const std::weak_ptr<Component>& owner, FillTarget& target, float to,
                          float duration) {
    FillTarget* t = &target;
    return ComponentProperty<float>(
        owner, [t] { return t->FillAmount(); }, [t](float v) { t->SetFillAmount(v); }, to,
        duration);
}

Tween TweenSystem::AnchorMinOf(const std::weak_ptr<Component>& owner, RectTarget& target, Vec2 to,
                               float duration) {
    RectTarget* t = &target;
    return ComponentProperty<Vec2>(
        owner, [t] { return t->AnchorMin(); }, [t](Vec2 v) { t->SetAnchorMin(v); }, to, duration);
}

Tween TweenSystem::AnchorMaxOf(const std::weak_ptr<Component>& owner, RectTarget& target, Vec2 to,
                               float duration) {
    RectTarget* t = &target;
    return ComponentProperty<Vec2>(
        owner, [t] { return t->AnchorMax(); }, [t](Vec2 v) { t->SetAnchorMax(v); }, to, duration);
}

// Writes both coordinates at each step, so of two such tweens on one rectangle the one registered
// later has the last word in a frame.
Tween TweenSystem::AnchoredPositionOf(const std::weak_ptr<Component>& owner, RectTarget& target,
                                      Vec2 to, float duration) {
    RectTarget* t = &target;
    return ComponentProperty<Vec2>(
        owner, [t] { return t->AnchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); },
        to, duration);
}

// The new sequence has length 0. If it is still empty at its first step, it completes there.
Sequence TweenSystem::NewSequence() {
    auto node = std::make_shared<SequenceNode>();
    Register(node);
    return Sequence(node);
}

// Handles can outlive the system, so the nodes are marked as finished to ignore further steps, and
// their callables are dropped to break cycles with callbacks that hold a handle. No completion
// callback fires.
TweenSystem::~TweenSystem() {
    for (const auto& node : nodes_) {
        node->finished = true;
        node->ReleaseCallables();
    }
}

// Erases nothing, so a callback may call it while RunFrame is looping. Values stay where they were
// and onComplete does not fire.
void TweenSystem::KillAll() {
    for (const auto& node : nodes_) {
        node->finished = true;
    }
}

// A sequence matches when any of its tweens drives the object, and it is then killed whole,
// including its tweens of other objects. Nested nodes are skipped because their sequence answers
// for them.
void TweenSystem::KillTweensOf(const SceneObject& target) {
    for (const auto& node : nodes_) {
        if (!node->nested && node->Targets(target)) {
            node->finished = true;
        }
    }
}

// A nested node can stay listed until the next sweep, so it is left out: a sequence of three
// tweens counts as 1.
std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        nodes_.begin(), nodes_.end(), [](const auto& n) { return !n->finished && !n->nested; }));
}

double TweenSystem::SecondsUntilDue() const {
    const Timing& time = world_.Time();
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& node : nodes_) {
        if (node->finished || node->nested) {
            continue;
        }
        if (node->manual) {
            // Due while its owner advances its clock from frame to frame; a clock left still for
            // a frame (its owner paused or hidden) asks for none until it moves again.
            if (node->manualClockMoved) {
                return 0.0;
            }
            continue;
        }
        // Tested before the time scale, since starting needs no time to pass: a new game-time
        // tween asks for a frame even at scale 0.
        if (!node->started) {
            return 0.0;  // starts next frame
        }
        if (node->clock == TweenClock::Game && time.TimeScale() <= 0.0F) {
            continue;  // frozen
        }
        if (node->pace <= 0.0) {
            return 0.0;
        }
        // With a pace of 10, a last step at 5.00 and the time now 5.04, the tween is due in 0.06
        // s; at 5.12 it is overdue and counts as 0. Pace only affects this answer, as RunFrame
        // moves the tween in whatever frames do run.
        const double due = node->lastMoved + 1.0 / node->pace - time.PreciseRealTime();
        soonest = std::min(soonest, std::max(0.0, due));
    }
    return soonest;
}

void TweenSystem::RunFrame() {
    const Timing& time = world_.Time();
    // By index over owning copies: callbacks may make tweens, which start in this phase too.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // The copy keeps the node alive and reachable even if a callback's new tween reallocates
        // the list during Update.
        std::shared_ptr<TweenNode> node = nodes_[i];
        if (node->finished || node->nested) {
            continue;
        }
        if (node->manual) {
            const std::shared_ptr<detail::ManualClockState> clock = node->manualClock.lock();
            if (!clock) {
                node->finished = true;  // its clock is gone: it can never move again
            } else {
                // If 7 advances were seen and the count is now 9, the clock moved; if it is still
                // 9 next frame, it did not, and SecondsUntilDue stops asking for frames on its
                // account.
                node->manualClockMoved = clock->advances != node->manualAdvancesSeen;
                node->manualAdvancesSeen = clock->advances;
            }
            continue;
        }
        const double delta =
            node->clock == TweenClock::Game ? time.DeltaTime() : time.UnscaledDeltaTime();
        // A tween made in frame 10 and stepped in frame 10 only starts and shows time 0; from
        // frame 11 on, each delta counts.
        node->Update(delta, node->createdFrame < time.FrameCount());
        node->lastMoved = time.PreciseRealTime();
    }
    // Nested nodes leave the list with their callables intact, because their sequence holds them
    // and still needs to run them. Releasing waits until the loop is over, when no callback
    // started by it is still running.
    std::erase_if(nodes_, [](const auto& node) {
        if (node->finished && !node->nested) {
            node->ReleaseCallables();
        }
        return node->finished || node->nested;
    });
}

}  // namespace engine
