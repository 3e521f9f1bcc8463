#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Graphic;
class Input;
class SceneObject;
class World;

// Sends the frame's pointer events to the widgets, in the input phase right after the input of
// the frame is made, so that every onFrame of the frame sees their effects. Made on first use.
class EventSystem : public Component {
public:
    static EventSystem& Of(World& world);

    // The topmost graphic that receives input at a window point, or nullptr: canvases by
    // descending order, within one the last drawn first. Hidden widgets, widgets under a group
    // that lets input through, and pointers outside every widget hit nothing.
    Graphic* WidgetAt(Vec2 screen) const;
    bool IsPointerOverWidget(Vec2 screen) const { return WidgetAt(screen) != nullptr; }
    // The mouse (its last known position) is over a widget.
    bool IsMouseOverWidget() const;

    // Canvases in drawing order (ascending order, then tree order).
    std::vector<Canvas*> CanvasesInOrder() const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    struct PointerState {
        Handle<SceneObject> hovered;
        Handle<SceneObject> pressed;
        Vec2 position;
    };

    void Process(const Input& input);
    void Dispatch(const PointerEvent& event);
    void Hover(PointerState& state, SceneObject* target, const PointerData& data);
    SceneObject* HandlerAt(Vec2 screen) const;

    Handle<Component> input_;
    int listenerId_ = 0;
    std::map<std::pair<int, std::int64_t>, PointerState> pointers_;
    Vec2 mousePosition_;
    bool mouseSeen_ = false;
};

}  // namespace engine
