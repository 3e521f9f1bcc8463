#include "engine/core/Tween.h"

#include <algorithm>
#include <memory>

#include "engine/core/TweenNodes.h"
#include "engine/core/World.h"

namespace engine {

using detail::PropertyNode;
using detail::Seconds;
using detail::SequenceNode;
using detail::TargetRef;
using detail::TweenNode;

struct TweenSystem::Target {
    static TargetRef Of(SceneObject& object) { return {object.weak_from_this(), {}, false}; }
    static TargetRef Of(const std::shared_ptr<Component>& component) {
        return {component->Object().weak_from_this(), component, true};
    }
};

void TweenSystem::Register(const std::shared_ptr<TweenNode>& node) {
    node->createdFrame = world_.Time().FrameCount();
    nodes_.push_back(node);
}

namespace {

template <class V>
std::shared_ptr<TweenNode> MakeProperty(TargetRef target, std::function<V()> read,
                                        std::function<void(V)> write, V to, float duration) {
    return std::make_shared<PropertyNode<V>>(std::move(target), std::move(read), std::move(write),
                                             to, Seconds(duration));
}

}  // namespace

Tween TweenSystem::Move(SceneObject& target, Vec3 to, float duration) {
    SceneObject* object = &target;
    auto node = MakeProperty<Vec3>(
        Target::Of(target), [object] { return object->Position(); },
        [object](Vec3 v) { object->SetPosition(v); }, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveX(SceneObject& target, float to, float duration) {
    SceneObject* object = &target;
    auto node = MakeProperty<float>(
        Target::Of(target), [object] { return object->Position().x; },
        [object](float x) {
            Vec3 p = object->Position();
            p.x = x;
            object->SetPosition(p);
        },
        to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveY(SceneObject& target, float to, float duration) {
    SceneObject* object = &target;
    auto node = MakeProperty<float>(
        Target::Of(target), [object] { return object->Position().y; },
        [object](float y) {
            Vec3 p = object->Position();
            p.y = y;
            object->SetPosition(p);
        },
        to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveLocal(SceneObject& target, Vec3 to, float duration) {
    SceneObject* object = &target;
    auto node = MakeProperty<Vec3>(
        Target::Of(target), [object] { return object->LocalPosition(); },
        [object](Vec3 v) { object->SetLocalPosition(v); }, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveLocalX(SceneObject& target, float to, float duration) {
    SceneObject* object = &target;
    auto node = MakeProperty<float>(
        Target::Of(target), [object] { return object->LocalPosition().x; },
        [object](float x) {
            Vec3 p = object->LocalPosition();
            p.x = x;
            object->SetLocalPosition(p);
        },
        to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::MoveLocalY(SceneObject& target, float to, float duration) {
    SceneObject* object = &target;
    auto node = MakeProperty<float>(
        Target::Of(target), [object] { return object->LocalPosition().y; },
        [object](float y) {
            Vec3 p = object->LocalPosition();
            p.y = y;
            object->SetLocalPosition(p);
        },
        to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::Scale(SceneObject& target, Vec3 to, float duration) {
    SceneObject* object = &target;
    auto node = MakeProperty<Vec3>(
        Target::Of(target), [object] { return object->LocalScale(); },
        [object](Vec3 v) { object->SetLocalScale(v); }, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::Scale(SceneObject& target, float to, float duration) {
    return Scale(target, Vec3::Uniform(to), duration);
}

Tween TweenSystem::Value(SceneObject& owner, std::function<float()> read,
                         std::function<void(float)> write, float to, float duration) {
    auto node =
        MakeProperty<float>(Target::Of(owner), std::move(read), std::move(write), to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::FadeOf(std::weak_ptr<Component> owner, OpacityTarget& target, float to,
                          float duration) {
    std::shared_ptr<Component> component = owner.lock();
    if (!component) {
        return Tween();
    }
    OpacityTarget* t = &target;
    auto node = MakeProperty<float>(
        Target::Of(component), [t] { return t->Opacity(); }, [t](float v) { t->SetOpacity(v); }, to,
        duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::FillOf(std::weak_ptr<Component> owner, FillTarget& target, float to,
                          float duration) {
    std::shared_ptr<Component> component = owner.lock();
    if (!component) {
        return Tween();
    }
    FillTarget* t = &target;
    auto node = MakeProperty<float>(
        Target::Of(component), [t] { return t->FillAmount(); },
        [t](float v) { t->SetFillAmount(v); }, to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::AnchorMinOf(std::weak_ptr<Component> owner, RectTarget& target, Vec2 to,
                               float duration) {
    std::shared_ptr<Component> component = owner.lock();
    if (!component) {
        return Tween();
    }
    RectTarget* t = &target;
    auto node = MakeProperty<Vec2>(
        Target::Of(component), [t] { return t->AnchorMin(); }, [t](Vec2 v) { t->SetAnchorMin(v); },
        to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::AnchorMaxOf(std::weak_ptr<Component> owner, RectTarget& target, Vec2 to,
                               float duration) {
    std::shared_ptr<Component> component = owner.lock();
    if (!component) {
        return Tween();
    }
    RectTarget* t = &target;
    auto node = MakeProperty<Vec2>(
        Target::Of(component), [t] { return t->AnchorMax(); }, [t](Vec2 v) { t->SetAnchorMax(v); },
        to, duration);
    Register(node);
    return Tween(node);
}

Tween TweenSystem::AnchoredPositionOf(std::weak_ptr<Component> owner, RectTarget& target, Vec2 to,
                                      float duration) {
    std::shared_ptr<Component> component = owner.lock();
    if (!component) {
        return Tween();
    }
    RectTarget* t = &target;
    auto node = MakeProperty<Vec2>(
        Target::Of(component), [t] { return t->AnchoredPosition(); },
        [t](Vec2 v) { t->SetAnchoredPosition(v); }, to, duration);
    Register(node);
    return Tween(node);
}

Sequence TweenSystem::NewSequence() {
    auto node = std::make_shared<SequenceNode>();
    Register(node);
    return Sequence(node);
}

TweenSystem::~TweenSystem() {
    for (const auto& node : nodes_) {
        node->finished = true;
        node->ReleaseCallables();
    }
}

void TweenSystem::KillAll() {
    for (const auto& node : nodes_) {
        node->finished = true;
    }
}

void TweenSystem::KillTweensOf(const SceneObject& target) {
    for (const auto& node : nodes_) {
        if (!node->nested && node->Targets(target)) {
            node->finished = true;
        }
    }
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        nodes_.begin(), nodes_.end(), [](const auto& n) { return !n->finished && !n->nested; }));
}

void TweenSystem::RunFrame() {
    const Timing& time = world_.Time();
    // By index over owning copies: callbacks may make tweens, which start in this phase too.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        std::shared_ptr<TweenNode> node = nodes_[i];
        if (node->finished || node->nested) {
            continue;
        }
        if (node->manual) {
            if (node->manualClock.expired()) {
                node->finished = true;  // its clock is gone: it can never move again
            }
            continue;
        }
        const double delta =
            node->clock == TweenClock::Game ? time.DeltaTime() : time.UnscaledDeltaTime();
        node->Update(delta, node->createdFrame < time.FrameCount());
    }
    std::erase_if(nodes_, [](const auto& node) {
        if (node->finished && !node->nested) {
            node->ReleaseCallables();
        }
        return node->finished || node->nested;
    });
}

}  // namespace engine
