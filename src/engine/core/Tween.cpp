#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Floating sums of frame durations land a hair below round totals.
constexpr double kTimeTolerance = 1e-5;

double Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

void Fire(const std::function<void()>& action, const char* what) {
    if (!action) {
        return;
    }
    try {
        action();
    } catch (const std::exception& error) {
        Log::Error(std::string("A tween's ") + what + " callback failed: " + error.what());
    } catch (...) {
        Log::Error(std::string("A tween's ") + what + " callback failed");
    }
}

}  // namespace

namespace detail {

struct ManualClockState {
    std::vector<std::weak_ptr<TweenNode>> tweens;
};

// What a tween or a sequence has in common: callbacks, clock, links, and the walk along its
// timeline. Subclasses say how long they are, what they start from and what a moment looks like.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    std::function<void()> onStart;
    std::function<void()> onComplete;
    TweenClock clock = TweenClock::Game;
    bool manual = false;
    std::weak_ptr<ManualClockState> manualClock;
    std::vector<std::weak_ptr<SceneObject>> links;
    bool nested = false;
    bool started = false;
    bool finished = false;
    bool completed = false;
    std::uint64_t createdFrame = 0;
    double elapsed = 0.0;

    virtual double TotalDuration() const = 0;
    virtual bool TargetAlive() const = 0;
    virtual bool Targets(const SceneObject& object) const = 0;
    virtual void Begin() = 0;
    virtual void Render(double time) = 0;

    bool Alive() const {
        for (const auto& link : links) {
            std::shared_ptr<SceneObject> object = link.lock();
            if (!object || object->IsDestroyed()) {
                return false;
            }
        }
        return TargetAlive();
    }

    void Start() {
        started = true;
        Begin();
        Fire(onStart, "start");
    }

    // Moves to local time `time` and completes at the end.
    void GoTo(double time) {
        if (finished) {
            return;
        }
        if (!Alive()) {
            finished = true;
            return;
        }
        const double total = TotalDuration();
        elapsed = time;
        if (time + kTimeTolerance < total) {
            Render(time);
            return;
        }
        Render(total);
        if (finished) {
            return;
        }
        finished = true;
        completed = true;
        Fire(onComplete, "completion");
    }

    // One step of a tween that is not inside a sequence. `countTime` is false in the frame the
    // tween was made in: that frame's time passed before it existed.
    void Update(double delta, bool countTime) {
        if (finished) {
            return;
        }
        if (!Alive()) {
            finished = true;
            return;
        }
        if (!started) {
            Start();
            GoTo(0.0);
            if (!countTime) {
                return;
            }
        }
        GoTo(elapsed + delta);
    }

    bool BoundTo(const ManualClockState& state) const {
        return manual && manualClock.lock().get() == &state;
    }
};

// Where a property lives: a scene object or a component (with its object).
struct TargetRef {
    std::weak_ptr<SceneObject> object;
    std::weak_ptr<Component> component;

    bool hasComponent = false;

    bool Alive() const {
        std::shared_ptr<SceneObject> o = object.lock();
        if (!o || o->IsDestroyed()) {
            return false;
        }
        if (!hasComponent) {
            return true;
        }
        std::shared_ptr<Component> c = component.lock();
        return c && !c->IsDestroyed();
    }
};

template <class V>
class PropertyNode final : public TweenNode {
public:
    PropertyNode(TargetRef target, std::function<V()> read, std::function<void(V)> write, V to,
                 double duration)
        : target_(std::move(target)),
          read_(std::move(read)),
          write_(std::move(write)),
          to_(to),
          duration_(duration) {}

    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    double TotalDuration() const override {
        if (duration_ <= 0.0) {
            return 0.0;
        }
        if (loops < 0) {
            return std::numeric_limits<double>::infinity();
        }
        return duration_ * std::max(loops, 1);
    }
    bool TargetAlive() const override { return target_.Alive(); }
    bool Targets(const SceneObject& object) const override {
        return target_.object.lock().get() == &object;
    }
    void Begin() override { from_ = read_(); }
    void Render(double time) override { write_(Lerp(from_, to_, Fraction(time))); }

private:
    float Fraction(double time) const {
        const bool yoyo = loopType == LoopType::Yoyo;
        if (duration_ <= 0.0 || time >= TotalDuration()) {
            // The last round's end: back at the start after an even number of yoyo rounds.
            const int rounds = std::max(loops, 1);
            return yoyo && rounds % 2 == 0 ? 0.0f : 1.0f;
        }
        // A moment on a boundary between rounds (within float noise) ends the earlier round.
        const double round = std::max(0.0, std::floor((time - kTimeTolerance) / duration_));
        const float progress =
            static_cast<float>(std::clamp((time - round * duration_) / duration_, 0.0, 1.0));
        const bool backward = yoyo && std::fmod(round, 2.0) == 1.0;
        return backward ? EaseValue(ease, 1.0f - progress) : EaseValue(ease, progress);
    }

    TargetRef target_;
    std::function<V()> read_;
    std::function<void(V)> write_;
    V from_{};
    V to_;
    double duration_;
};

class SequenceNode final : public TweenNode {
public:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenNode> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    std::vector<Item> items;
    double duration = 0.0;
    double lastStart = 0.0;

    double TotalDuration() const override { return duration; }
    bool TargetAlive() const override {
        for (const Item& item : items) {
            if (item.tween && !item.tween->finished && !item.tween->Alive()) {
                return false;
            }
        }
        return true;
    }
    bool Targets(const SceneObject& object) const override {
        for (const Item& item : items) {
            if (item.tween && item.tween->Targets(object)) {
                return true;
            }
        }
        return false;
    }
    void Begin() override {}
    void Render(double time) override {
        for (Item& item : items) {
            if (finished) {
                return;  // killed by a callback
            }
            if (item.start > time + kTimeTolerance) {
                continue;
            }
            if (!item.tween) {
                if (!item.fired) {
                    item.fired = true;
                    Fire(item.callback, "sequence");
                }
                continue;
            }
            TweenNode& child = *item.tween;
            if (child.finished) {
                continue;
            }
            if (!child.Alive()) {
                finished = true;
                return;
            }
            if (!child.started) {
                child.Start();
            }
            child.GoTo(std::clamp(time - item.start, 0.0, child.TotalDuration()));
        }
    }
};

}  // namespace detail

using detail::PropertyNode;
using detail::SequenceNode;
using detail::TargetRef;
using detail::TweenNode;

// ManualClock

ManualClock::ManualClock() : state_(std::make_shared<detail::ManualClockState>()) {}

ManualClock::~ManualClock() = default;

void ManualClock::Advance(float seconds) {
    const double delta = Seconds(seconds);
    // A copy: tweens made by callbacks join the list for the next Advance.
    std::vector<std::shared_ptr<TweenNode>> due;
    for (const auto& weak : state_->tweens) {
        if (std::shared_ptr<TweenNode> node = weak.lock()) {
            due.push_back(std::move(node));
        }
    }
    for (const auto& node : due) {
        if (!node->nested && node->BoundTo(*state_)) {
            node->Update(delta, true);
        }
    }
    std::erase_if(state_->tweens, [this](const std::weak_ptr<TweenNode>& weak) {
        std::shared_ptr<TweenNode> node = weak.lock();
        return !node || node->finished || node->nested || !node->BoundTo(*state_);
    });
}

// TweenControls

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> action) {
    if (node_) {
        node_->onStart = std::move(action);
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> action) {
    if (node_) {
        node_->onComplete = std::move(action);
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetClock(TweenClock clock) {
    if (node_) {
        node_->clock = clock;
        node_->manual = false;
        node_->manualClock.reset();
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetClock(ManualClock& clock) {
    if (node_) {
        node_->manual = true;
        node_->manualClock = clock.state_;
        clock.state_->tweens.push_back(node_);
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLink(SceneObject& object) {
    if (node_) {
        node_->links.push_back(object.weak_from_this());
    }
    return self();
}

template <class Self>
void TweenControls<Self>::Kill() {
    if (node_) {
        node_->finished = true;
    }
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return node_ && !node_->finished;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
    return node_ && node_->completed;
}

template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// Tween

namespace {

// Every property tween is one of these; Tween's settings reach it through this.
template <class F>
void WithProperty(TweenNode* node, F&& apply) {
    if (auto* p = dynamic_cast<PropertyNode<float>*>(node)) {
        apply(*p);
    } else if (auto* p2 = dynamic_cast<PropertyNode<Vec2>*>(node)) {
        apply(*p2);
    } else if (auto* p3 = dynamic_cast<PropertyNode<Vec3>*>(node)) {
        apply(*p3);
    }
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    WithProperty(node_.get(), [ease](auto& property) { property.ease = ease; });
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    WithProperty(node_.get(), [count, type](auto& property) {
        property.loops = count < 0 ? -1 : std::max(count, 1);
        property.loopType = type;
    });
    return *this;
}

// Sequence

namespace {

SequenceNode* AsSequence(const std::shared_ptr<TweenNode>& node) {
    return static_cast<SequenceNode*>(node.get());
}

// A tween may join one sequence, before anything has started.
bool Adoptable(const std::shared_ptr<TweenNode>& sequence,
               const std::shared_ptr<TweenNode>& child) {
    if (!sequence || !child) {
        return false;
    }
    if (sequence->started || sequence->finished || child->started || child->nested ||
        child.get() == sequence.get()) {
        Log::Warning("Sequence: a tween can join one sequence, before either has started");
        return false;
    }
    return true;
}

void CapEndlessLoops(TweenNode& child) {
    WithProperty(&child, [](auto& property) {
        if (property.loops < 0) {
            Log::Warning("Sequence: an endless loop runs one round in a sequence");
            property.loops = 1;
        }
    });
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    const std::shared_ptr<TweenNode>& child = tween.node_;
    if (!Adoptable(node_, child)) {
        return *this;
    }
    SequenceNode& sequence = *AsSequence(node_);
    CapEndlessLoops(*child);
    child->nested = true;
    const double start = sequence.duration;
    sequence.items.push_back({start, child, {}, false});
    sequence.lastStart = start;
    sequence.duration = std::max(sequence.duration, start + child->TotalDuration());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    const std::shared_ptr<TweenNode>& child = tween.node_;
    if (!Adoptable(node_, child)) {
        return *this;
    }
    SequenceNode& sequence = *AsSequence(node_);
    CapEndlessLoops(*child);
    child->nested = true;
    const double start = sequence.lastStart;
    sequence.items.push_back({start, child, {}, false});
    sequence.duration = std::max(sequence.duration, start + child->TotalDuration());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (node_ && !node_->started) {
        SequenceNode& sequence = *AsSequence(node_);
        sequence.items.push_back({sequence.duration, nullptr, std::move(action), false});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (node_ && !node_->started) {
        AsSequence(node_)->duration += Seconds(seconds);
    }
    return *this;
}

// TweenSystem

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
    std::erase_if(nodes_, [](const auto& node) { return node->finished || node->nested; });
}

}  // namespace engine
