/*
 * Gives widgets their window area and their final colour; drawing and pointer hit tests both start
 * from the same area.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/WorldDrawing.h"

namespace engine {

PixelRect ScreenAreaOf(const SceneObject& object) {
    const ScreenRect* rect = object.GetComponent<ScreenRect>();
    const Canvas* canvas = CanvasOf(object);
    if (rect == nullptr || canvas == nullptr) {
        return {};
    }
    const LocalRect local = rect->Rect();
    const Vec3 position = object.Position();
    const Vec3 scale = object.WorldScale();
    const Vec2 a = canvas->WorldToScreen(
        {position.x + local.min.x * scale.x, position.y + local.min.y * scale.y, 0.0F});
    const Vec2 b = canvas->WorldToScreen(
        {position.x + local.Max().x * scale.x, position.y + local.Max().y * scale.y, 0.0F});
    // Local y runs up and window y down, so the two corners can arrive swapped. Corners at y 500
    // and 420 give a top of 420 and a height of 80.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

DrawColour Graphic::FinalColour(float groupOpacity) const {
    Color colour = colour_ * tint_;
    // Groups fade only the alpha: 0.8 under a group opacity of 0.5 becomes 0.4.
    colour.a *= groupOpacity;
    return ToDrawColour(colour);
}

}  // namespace engine
