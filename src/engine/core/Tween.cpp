/*
 * Configures tweens and sequences through handles that share a node, and drives the tweens set to
 * a manual clock. Setters write straight into the node, so copies of a handle see the same
 * settings. Adding to a sequence turns call order into start times on its timeline, which works
 * only until the sequence starts. Manual clocks keep weak references to their tweens and update
 * them inside Advance.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/TweenNodes.h"

namespace engine {

using detail::PropertyNode;
using detail::Seconds;
using detail::SequenceNode;
using detail::TweenNode;

// ManualClock

ManualClock::ManualClock() : state_(std::make_shared<detail::ManualClockState>()) {}

ManualClock::~ManualClock() = default;

void ManualClock::Advance(float seconds) {
    const double delta = Seconds(seconds);
    ++state_->advances;
    // A copy: tweens made by callbacks join the list for the next Advance.
    std::vector<std::shared_ptr<TweenNode>> due;
    // Locking gives `due` shared ownership, so a node survives its own update even if a callback
    // drops the last handle to it.
    for (const auto& weak : state_->tweens) {
        if (std::shared_ptr<TweenNode> node = weak.lock()) {
            due.push_back(std::move(node));
        }
    }
    for (const auto& node : due) {
        // Tested just before each update, because an earlier callback in this loop may have put
        // the tween into a sequence or moved it to another clock.
        if (!node->nested && node->BoundTo(*state_)) {
            node->Update(delta, true);
        }
    }
    // Stale entries are swept only here; killing a tween or changing its clock leaves its entry in
    // the list until this point.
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
        // Appending fixes the update order within Advance.
        clock.state_->tweens.push_back(node_);
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetPace(float framesPerSecond) {
    if (node_) {
        // Zero, negative, NaN and infinite rates all become 0, meaning no pace limit.
        node_->pace = std::isfinite(framesPerSecond) && framesPerSecond > 0.0F
                          ? static_cast<double>(framesPerSecond)
                          : 0.0;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLink(SceneObject& object) {
    if (node_) {
        // Links accumulate: a second call adds another object and does not replace the first.
        node_->links.push_back(object.weak_from_this());
    }
    return self();
}

template <class Self>
void TweenControls<Self>::Kill() {
    if (node_) {
        // Only marks the node. `completed` is left alone, so killing a running tween does not make
        // IsComplete true.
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

// The member templates are defined in this source file, so other translation units can link to
// them only through these instantiations. A new handle type needs its own line here.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// Tween

namespace {

// Every property tween is one of these; Tween's settings reach it through this.
template <class F>
void WithProperty(TweenNode* node, F&& apply) {
    // A null node or a sequence matches no cast, so the setting is silently ignored. A property of
    // a new value type needs a branch here, or its ease and loops could not be set.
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
        // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 is stored as -1 while 3
        // stays 3.
        property.loops = count < 0 ? -1 : std::max(count, 1);
        property.loopType = type;
    });
    return *this;
}

// Sequence

namespace {

SequenceNode* AsSequence(const std::shared_ptr<TweenNode>& node) {
    // The cast is unchecked, so pass only the node of a Sequence handle.
    return static_cast<SequenceNode*>(node.get());
}

// A tween may join one sequence, before anything has started.
bool Adoptable(const std::shared_ptr<TweenNode>& sequence,
               const std::shared_ptr<TweenNode>& child) {
    // Empty handles are refused without a warning, unlike the misuse below.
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

// Later items are placed at the sequence's end, so a child needs a finite length.
void CapEndlessLoops(TweenNode& child) {
    WithProperty(&child, [](auto& property) {
        if (property.loops < 0) {
            Log::Warning("Sequence: an endless loop runs one round in a sequence");
            property.loops = 1;
        }
    });
}

// Where a tween joins a sequence: after everything in it, or at the start of the tween added last.
enum class Placement { AfterAll, WithLast };

void AddToSequence(const std::shared_ptr<TweenNode>& node, const std::shared_ptr<TweenNode>& child,
                   Placement placement) {
    if (!Adoptable(node, child)) {
        return;
    }
    SequenceNode& sequence = *AsSequence(node);
    // Must come before TotalDuration is read below, so that the capped loop count is the one
    // measured.
    CapEndlessLoops(*child);
    child->nested = true;
    // From an empty timeline at 0, appending 2 s starts at 0 and ends at 2; joining 3 s also
    // starts at 0 and moves the end to 3; appending 1 s then starts at 3 and ends at 4.
    const double start = placement == Placement::AfterAll ? sequence.duration : sequence.lastStart;
    sequence.items.push_back({start, child, {}, false});
    sequence.lastStart = start;
    // The maximum keeps a shorter joined tween from pulling the end back. The length is read once,
    // so changing the child's loops afterwards does not move later items.
    sequence.duration = std::max(sequence.duration, start + child->TotalDuration());
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    AddToSequence(node_, tween.node_, Placement::AfterAll);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    AddToSequence(node_, tween.node_, Placement::WithLast);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (node_ && !node_->started) {
        SequenceNode& sequence = *AsSequence(node_);
        // Takes no time and leaves `lastStart` alone, so a following Join still lines up with the
        // last tween, not with this callback.
        sequence.items.push_back({sequence.duration, nullptr, std::move(action), false});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (node_ && !node_->started) {
        // Only the end moves and no item is stored: with the end at 4, an interval of 0.5 makes
        // the next Append start at 4.5, while a Join still uses the last tween's start.
        AsSequence(node_)->duration += Seconds(seconds);
    }
    return *this;
}

}  // namespace engine
