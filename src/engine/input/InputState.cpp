/*
 * Turns queued pointer and key events into the state of one frame. BeginFrame first ages the state
 * of the previous frame, then walks the queue in order, passing to ApplyPointer what fits into
 * this frame and putting the rest back for the next. ApplyPointer updates the mouse or the touch
 * list and records the events that had an effect.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Moves are left out, so any number of them fits into one frame.
bool ChangesPress(PointerAction action) {
    return action == PointerAction::Down || action == PointerAction::Up ||
           action == PointerAction::Cancel;
}

}  // namespace

const Touch& InputState::GetTouch(std::size_t index) const {
    if (index >= touches_.size()) {
        throw std::out_of_range("no touch at this index");
    }
    return touches_[index];
}

// The pointer goes into touches_ and holds only until that vector changes.
Touch* InputState::FindTouch(std::int64_t id) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [id](const Touch& touch) { return touch.fingerId == id; });
    return found == touches_.end() ? nullptr : &*found;
}

// For one finger, a queued Down, Up, Down takes three frames: the first applies the Down, the
// second the Up and the third the last Down.
void InputState::BeginFrame() {
    // What the previous frame ended is gone; what it began or moved now stands still.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
    }
    mouseDown_ = false;
    mouseUp_ = false;
    backDown_ = false;
    framePointers_.clear();

    std::vector<InputEvent> later;
    // Pointers whose press changed in this frame, and those whose further events wait.
    std::vector<std::pair<PointerKind, std::int64_t>> changed;
    std::vector<std::pair<PointerKind, std::int64_t>> waiting;
    const auto contains = [](const auto& list, const auto& key) {
        return std::find(list.begin(), list.end(), key) != list.end();
    };
    bool backChanged = false;
    for (const InputEvent& event : queued_) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            const auto key = std::make_pair(pointer->kind, pointer->id);
            if (!contains(waiting, key) && ChangesPress(pointer->action)) {
                if (contains(changed, key)) {
                    waiting.push_back(key);
                } else {
                    changed.push_back(key);
                }
            }
            // Once a pointer waits, its moves wait too, or they would overtake the held-back press
            // or release. Other pointers carry on in this frame.
            if (contains(waiting, key)) {
                later.push_back(event);
                continue;
            }
            ApplyPointer(*pointer);
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            // Key releases are dropped, while a second press is held back, so two quick presses
            // show as BackKeyDown in two successive frames.
            if (!key->down) {
                continue;
            }
            if (backChanged) {
                later.push_back(event);
                continue;
            }
            backChanged = true;
            backDown_ = true;
        }
    }
    // Held-back events keep their order and stand ahead of whatever is pushed later.
    queued_ = std::move(later);
}

void InputState::ApplyPointer(const PointerEvent& event) {
    if (event.kind == PointerKind::Mouse) {
        // The position is taken even from an event that is otherwise ignored below.
        mousePosition_ = event.position;
        if (event.action == PointerAction::Down && !mouseHeld_) {
            mouseDown_ = true;
            mouseHeld_ = true;
        } else if ((event.action == PointerAction::Up || event.action == PointerAction::Cancel) &&
                   mouseHeld_) {
            mouseUp_ = true;
            mouseHeld_ = false;
        } else if (event.action != PointerAction::Move) {
            return;  // a release without a press, or a second press: nothing changes
        }
        framePointers_.push_back(event);
        return;
    }
    Touch* touch = FindTouch(event.id);
    switch (event.action) {
        case PointerAction::Down:
            if (touch != nullptr) {
                return;
            }
            touches_.push_back({event.id, event.position, TouchPhase::Began});
            break;
        case PointerAction::Move:
            if (touch == nullptr) {
                return;
            }
            touch->position = event.position;
            // A touch that began in this frame stays Began when it also moves, so readers do not
            // miss its start.
            if (touch->phase == TouchPhase::Stationary) {
                touch->phase = TouchPhase::Moved;
            }
            break;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (touch == nullptr) {
                return;
            }
            touch->position = event.position;
            // The touch stays listed with this phase until the next BeginFrame erases it.
            touch->phase =
                event.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
    }
    framePointers_.push_back(event);
}

}  // namespace engine
