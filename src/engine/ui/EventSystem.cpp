/*
 * Turns raw pointer events into enter, exit, down, drag, up and click calls on widgets. A listener
 * registered with the input at creation starts Process, which lays out the canvases and then
 * dispatches the events in order. Each event is resolved in two steps: the topmost graphic under
 * the point, then the nearest object at or above it that has a pointer handler. Per-pointer state
 * remembers what is hovered and pressed between events, through handles because those objects may
 * die in the meantime.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/WorldService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetTree.h"

namespace engine {
namespace {

// The right and bottom edges are excluded, so a point on the border of two adjoining areas belongs
// to just one, and an empty area contains nothing.
bool Contains(const PixelRect& area, Vec2 point) {
    return point.x >= area.x && point.x < area.x + area.w && point.y >= area.y &&
           point.y < area.y + area.h;
}

// The canvas's own object is still checked for handlers before the climb stops there. A null
// result does not send the pointer on to a widget below: the graphic that was hit still covers it.
SceneObject* HandlerObject(const SceneObject& hit) {
    for (const SceneObject* at = &hit; at != nullptr; at = at->Parent()) {
        if (!at->GetComponents<PointerHandler>().empty()) {
            return const_cast<SceneObject*>(at);
        }
        if (at->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

template <class Call>
void Send(SceneObject* object, Call call) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    for (PointerHandler* handler : object->GetComponents<PointerHandler>()) {
        call(*handler);
    }
}

}  // namespace

EventSystem& EventSystem::Of(World& world) {
    return WorldService<EventSystem>(world, "EventSystem");
}

void EventSystem::onCreate() {
    Input& input = Input::Of(GetWorld());
    input_ = HandleTo<Component>(input);
    // The callback captures this, so it must be removed by its id before the component goes away;
    // onDestroy does that if the input still exists.
    listenerId_ = input.AddFrameListener([this](const Input& frame) { Process(frame); });
}

void EventSystem::onDestroy() {
    if (auto* input = dynamic_cast<Input*>(input_.Get())) {
        input->RemoveFrameListener(listenerId_);
    }
}

std::vector<Canvas*> EventSystem::CanvasesInOrder() const {
    std::vector<Canvas*> canvases = GetWorld().FindComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActive(); });
    // A stable sort keeps canvases of equal order in the sequence in which they were found, so
    // drawing and hit testing agree on which is in front.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->Order() < b->Order(); });
    return canvases;
}

Graphic* EventSystem::WidgetAt(Vec2 screen) const {
    std::vector<Canvas*> canvases = CanvasesInOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const Graphic* top = nullptr;
        // Graphics are visited in drawing order, so each later match replaces the earlier one and
        // the last to remain is the topmost.
        VisitGraphics(**canvas, true, [&](const Graphic& graphic, float) {
            if (graphic.ReceivesInput() && Contains(graphic.ScreenArea(), screen)) {
                top = &graphic;
            }
        });
        if (top != nullptr) {
            return const_cast<Graphic*>(top);
        }
    }
    return nullptr;
}

bool EventSystem::IsMouseOverWidget() const {
    // Until a mouse event arrives, the stored position is only a default and must not count as a
    // hit.
    return mouseSeen_ && IsPointerOverWidget(mousePosition_);
}

SceneObject* EventSystem::HandlerAt(Vec2 screen) const {
    const Graphic* hit = WidgetAt(screen);
    return hit != nullptr ? HandlerObject(hit->Object()) : nullptr;
}

void EventSystem::Process(const Input& input) {
    if (input.FramePointerEvents().empty()) {
        return;
    }
    // Hit tests read screen areas, so the layout has to be current before the first event. It is
    // done once for all the events of the frame.
    for (Canvas* canvas : CanvasesInOrder()) {
        canvas->Layout();
    }
    for (const PointerEvent& event : input.FramePointerEvents()) {
        Dispatch(event);
    }
}

void EventSystem::Hover(PointerState& state, SceneObject* target, const PointerData& data) {
    SceneObject* previous = state.hovered.Get();
    // Moving within the same handler object sends nothing, even when the graphic under the pointer
    // changes, for example from a button's background to its text.
    if (previous == target) {
        return;
    }
    Send(previous, [&](PointerHandler& handler) { handler.OnPointerExit(data); });
    state.hovered = target != nullptr ? target->GetHandle() : engine::Handle<SceneObject>();
    Send(target, [&](PointerHandler& handler) { handler.OnPointerEnter(data); });
}

void EventSystem::Dispatch(const PointerEvent& event) {
    // The kind is part of the key, so a mouse and a finger with the same id keep separate states.
    const auto key = std::make_pair(static_cast<int>(event.kind), event.id);
    PointerState& state = pointers_[key];
    state.position = event.position;
    const PointerData data{event.kind, event.id, event.position};
    const bool mouse = event.kind == PointerKind::Mouse;
    if (mouse) {
        mousePosition_ = event.position;
        mouseSeen_ = true;
    }
    switch (event.action) {
        case PointerAction::Move: {
            // A finger that slides off a button leaves it, as the mouse does.
            Hover(state, HandlerAt(event.position), data);
            // Drags follow the object that was pressed, even when the pointer has left it; with
            // nothing pressed, Send ignores the null.
            Send(state.pressed.Get(),
                 [&](PointerHandler& handler) { handler.OnPointerDrag(data); });
            break;
        }
        case PointerAction::Down: {
            SceneObject* target = HandlerAt(event.position);
            Hover(state, target, data);
            state.pressed = target != nullptr ? target->GetHandle() : engine::Handle<SceneObject>();
            Send(target, [&](PointerHandler& handler) { handler.OnPointerDown(data); });
            break;
        }
        case PointerAction::Up:
        case PointerAction::Cancel: {
            SceneObject* pressed = state.pressed.Get();
            // The press is cleared and the target looked up before any handler runs, so what a
            // handler changes cannot affect whether this release is a click.
            state.pressed.Reset();
            SceneObject* target = HandlerAt(event.position);
            Send(pressed, [&](PointerHandler& handler) { handler.OnPointerUp(data); });
            // A click needs the press and the release on the same handler object. A cancel still
            // sends the up call, so a pressed widget can let go, but no click.
            if (event.action == PointerAction::Up && pressed != nullptr && pressed == target) {
                Send(pressed, [&](PointerHandler& handler) { handler.OnPointerClick(data); });
            }
            // A mouse goes on hovering after its button is released, while a lifted finger is
            // nowhere: it leaves its widget and its state is dropped. The erase also ends the life
            // of the state reference, so it has to come last.
            if (mouse) {
                Hover(state, target, data);
            } else {
                Hover(state, nullptr, data);
                pointers_.erase(key);
            }
            break;
        }
    }
}

}  // namespace engine
