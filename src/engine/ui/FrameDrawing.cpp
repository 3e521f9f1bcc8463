/*
 * Fills one draw list from back to front, taking the canvases in the event system's order so that
 * what is drawn last is also what pointers hit first.
 */
#include "engine/ui/FrameDrawing.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetTree.h"
#include "engine/world/WorldDrawing.h"

namespace engine {

void DrawCanvas(Canvas& canvas, DrawList& list) {
    // Graphics derive their pixel areas from the laid-out rectangles.
    canvas.Layout();
    VisitGraphics(canvas, false, [&](const Graphic& graphic, float opacity) {
        if (graphic.IsActive()) {
            graphic.Draw({canvas, opacity, list});
        }
    });
}

DrawList DrawFrame(World& world) {
    DrawList list;
    DrawWorld(world, list);
    for (Canvas* canvas : EventSystem::Of(world).CanvasesInOrder()) {
        DrawCanvas(*canvas, list);
    }
    return list;
}

}  // namespace engine
