/*
 * Ties the event queue of InputState to the world's input phase: onCreate registers a hook that
 * builds the frame's state and then calls the listeners, and onDestroy removes it, since the hook
 * captures `this`.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/WorldService.h"

namespace engine {

Input& Input::Of(World& world) {
    return WorldService<Input>(world, "Input");
}

void Input::onCreate() {
    hookId_ = GetWorld().AddFrameHook(FramePhase::Input, [this] { RunFrame(); });
}

void Input::onDestroy() {
    GetWorld().RemoveFrameHook(hookId_);
    hookId_ = 0;
}

void Input::RunFrame() {
    BeginFrame();
    // A listener may add or remove listeners; those added wait for the next frame.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        // Checks the live list, so a listener removed by an earlier one is skipped; the copy keeps
        // a listener that removes itself alive while it runs.
        if (std::any_of(listeners_.begin(), listeners_.end(),
                        [id = id](const auto& item) { return item.first == id; })) {
            listener(*this);
        }
    }
}

int Input::AddFrameListener(std::function<void(const Input&)> listener) {
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemoveFrameListener(int id) {
    std::erase_if(listeners_, [id](const auto& item) { return item.first == id; });
}

}  // namespace engine
