#pragma once

// The insides of tweens and sequences, shared by Tween.cpp and TweenSystem.cpp only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace engine::detail {

// Floating sums of frame durations land a hair below round totals.
inline constexpr double kTimeTolerance = 1e-5;

inline double Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

inline void Fire(const std::function<void()>& action, const char* what) {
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

struct ManualClockState {
    std::vector<std::weak_ptr<TweenNode>> tweens;
    std::uint64_t advances = 0;  // how often its owner has advanced it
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
    // Its manual clock moved during the last frame (or it is new), and the advances seen then.
    bool manualClockMoved = true;
    std::uint64_t manualAdvancesSeen = 0;
    std::vector<std::weak_ptr<SceneObject>> links;
    bool nested = false;
    bool started = false;
    bool finished = false;
    bool completed = false;
    std::uint64_t createdFrame = 0;
    double pace = 0.0;       // frames a second it needs; 0: every frame
    double lastMoved = 0.0;  // the real time of its last step
    double elapsed = 0.0;

    virtual double TotalDuration() const = 0;
    virtual bool TargetAlive() const = 0;
    virtual bool Targets(const SceneObject& object) const = 0;
    virtual void Begin() = 0;
    virtual void Render(double time) = 0;
    // Drops every callable once the tween has ended, so that a callback holding its own tween's
    // handle does not keep the tween alive. Never while one of them may be running.
    virtual void ReleaseCallables() {
        onStart = nullptr;
        onComplete = nullptr;
    }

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
    void ReleaseCallables() override {
        TweenNode::ReleaseCallables();
        read_ = nullptr;
        write_ = nullptr;
    }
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
    void ReleaseCallables() override {
        TweenNode::ReleaseCallables();
        for (Item& item : items) {
            item.callback = nullptr;
            if (item.tween) {
                item.tween->ReleaseCallables();
            }
        }
    }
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

}  // namespace engine::detail
