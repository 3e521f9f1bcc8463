#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/GameScreenLayout.h"

namespace engine {
class SceneObject;
}

namespace draughts {

// Keeps the game page's widgets in the places of the screen's layout (GameScreenLayout): at the
// start and whenever the window changes size, every widget gets its slot's centre, size and
// scale, the turn marker stays under the header it stood under, and the move list's area
// (an empty object other widgets fill) covers its strip.
class GameSceneHud : public engine::Component {
public:
    struct Widget {
        engine::Handle<engine::SceneObject> object;
        HudSlot GameScreenLayout::*slot = nullptr;
    };

    // Placed by slot; each is a widget with a screen rectangle, directly under the game page (or
    // under an object that fills it).
    std::vector<Widget> widgets;
    // The turn marker and the two headers it moves between.
    engine::Handle<engine::SceneObject> turnMarker;
    engine::Handle<engine::SceneObject> playerHeader;
    engine::Handle<engine::SceneObject> aiHeader;
    // Sized to the layout's move list strip, in design units (its scale is the display's).
    engine::Handle<engine::SceneObject> moveListArea;
    // How far the marker bobs, in design units.
    float turnRise = 14.0F;

    // The layout applied last (that of the current window once a frame has run).
    const GameScreenLayout& Layout() const { return layout_; }

protected:
    void onFrame() override;

private:
    void Apply(engine::Vec2 screen);

    GameScreenLayout layout_;
    engine::Vec2 appliedScreen_;
};

}  // namespace draughts
