/*
 * Places the game page's widgets for the current window size. onFrame calls Apply when the screen
 * differs from the last size applied. Apply gets a layout in window pixels with y running down,
 * and turns each slot into canvas units measured from the centre with y running up. Ordinary
 * widgets name their slot by a member pointer, while the turn marker and the move list area are
 * handled separately.
 */
#include "scenes/GameSceneHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "game/Turn.h"

namespace draughts {

namespace {

constexpr engine::Vec2 kCentre{0.5F, 0.5F};

// Where `object`'s rectangle is centred, in its parent's units (the parent spans the canvas).
float AnchoredX(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::ScreenRect>();
    return rect != nullptr ? rect->AnchoredPosition().x : object.LocalPosition().x;
}

}  // namespace

void GameSceneHud::onFrame() {
    const engine::Vec2 screen = engine::Screen::Of(GetWorld()).Size();
    if (screen != appliedScreen_) {
        Apply(screen);
    }
}

void GameSceneHud::Apply(engine::Vec2 screen) {
    // Stored before anything can return early, so a size without a usable scale is not tried again
    // every frame.
    appliedScreen_ = screen;
    layout_ = LayOutGameScreen(screen);
    const engine::Canvas* canvas = engine::CanvasOf(Object());
    const engine::Vec2 reference =
        canvas != nullptr ? canvas->ReferenceSize() : engine::Canvas::kReferenceSize;
    // Canvas units per window pixel, as the canvas scales itself.
    const float canvasScale = std::min(screen.x / reference.x, screen.y / reference.y);
    // Written as a negation so that NaN is turned away along with zero and negative values; the
    // divisions below need a positive scale.
    if (!(canvasScale > 0.0F)) {
        return;
    }
    const float widgetScale = layout_.unit / canvasScale;
    const auto place = [&](engine::SceneObject& object, engine::Vec2 centre, engine::Vec2 size,
                           float scale) {
        auto* rect = object.GetComponent<engine::ScreenRect>();
        if (rect == nullptr) {
            return;
        }
        // In a 1080 x 1920 window with a canvas scale of 1, a centre at (540, 480) becomes (0, 960
        // - 480) = (0, 480), above the middle.
        rect->Place(kCentre, kCentre, kCentre,
                    {(centre.x - screen.x * 0.5F) / canvasScale,
                     (screen.y * 0.5F - centre.y) / canvasScale},
                    size);
        object.SetLocalScale({scale, scale, 1.0F});
    };

    engine::SceneObject* marker = turnMarker.Get();
    engine::SceneObject* player = playerHeader.Get();
    engine::SceneObject* ai = aiHeader.Get();
    // The side is read from the marker's present x before the loop below moves the headers it is
    // compared with. A tie counts as the player's side.
    bool markerUnderAi = false;
    if (marker != nullptr && player != nullptr && ai != nullptr) {
        const float x = AnchoredX(*marker);
        markerUnderAi = std::fabs(x - AnchoredX(*ai)) < std::fabs(x - AnchoredX(*player));
    }

    for (const Widget& widget : widgets) {
        if (engine::SceneObject* object = widget.object.Get(); object != nullptr && widget.slot) {
            const HudSlot& slot = layout_.*widget.slot;
            place(*object, slot.centre, slot.size, widgetScale);
        }
    }
    if (marker != nullptr) {
        // Its bob starts again from the new resting place.
        const bool shown = marker->ActiveInHierarchy();
        if (shown) {
            marker->SetActive(false);
        }
        const HudSlot& slot = markerUnderAi ? layout_.aiMarker : layout_.playerMarker;
        place(*marker, slot.centre, slot.size, widgetScale);
        // Set while the marker is switched off, so the restarted bob already has the new rise.
        if (Turn* turn = marker->GetComponent<Turn>()) {
            turn->rise = turnRise * widgetScale;
        }
        if (shown) {
            marker->SetActive(true);
        }
    }
    if (engine::SceneObject* area = moveListArea.Get()) {
        const engine::PixelRect& strip = layout_.moveList;
        // The size is divided by the unit because the scale multiplies it back: w / unit * unit /
        // canvasScale is w / canvasScale. The area fills the strip, and its contents keep the same
        // scale as the other widgets.
        place(*area, {strip.x + strip.w * 0.5F, strip.y + strip.h * 0.5F},
              {strip.w / layout_.unit, strip.h / layout_.unit}, widgetScale);
    }
}

}  // namespace draughts
