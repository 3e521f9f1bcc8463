#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/InputEvents.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The input of one frame, made from the events that arrived since the previous one.
//
// Every press and every release is seen in exactly one frame: when a pointer goes down and up
// again (or up and down) before a frame begins, the second change and what follows it wait for
// the next frame, so a quick tap shows as "began" in one frame and "ended" in the next. Touches
// are listed in the order their fingers went down; an ended touch is listed in the frame of its
// end and gone in the next.
class InputState {
public:
    // Queues an event for the next frame.
    void Push(const InputEvent& event) { queued_.push_back(event); }
    // Starts a frame: applies the queued events (those that fit into this frame).
    void BeginFrame();
    // Events wait for a frame (the second half of a quick tap waits for the one after its first).
    bool HasQueuedEvents() const { return !queued_.empty(); }

    std::size_t TouchCount() const { return touches_.size(); }
    std::span<const Touch> Touches() const { return touches_; }
    // Throws std::out_of_range past TouchCount().
    const Touch& GetTouch(std::size_t index) const;

    // The primary mouse button went down, or up, in this frame.
    bool MouseButtonDown() const { return mouseDown_; }
    bool MouseButtonUp() const { return mouseUp_; }
    bool MouseButtonHeld() const { return mouseHeld_; }
    Vec2 MousePosition() const { return mousePosition_; }
    bool BackKeyDown() const { return backDown_; }

    // The pointer events applied in this frame, in their order, for the widgets.
    std::span<const PointerEvent> FramePointerEvents() const { return framePointers_; }

private:
    void ApplyPointer(const PointerEvent& event);
    Touch* FindTouch(std::int64_t id);

    std::vector<InputEvent> queued_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> framePointers_;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool mouseHeld_ = false;
    bool backDown_ = false;
    Vec2 mousePosition_;
};

}  // namespace engine
