/*
 * Walks the objects below a canvas depth first and hands each active graphic to a callback with
 * the opacity gathered from the groups above it. VisitGraphics collects the groups over the
 * canvas, then Visit recurses from the canvas object itself.
 */
#include "engine/ui/WidgetTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Opacity is passed by value, so a group affects its own subtree and not its siblings: 0.5 inside
// 0.5 gives 0.25.
void Visit(const SceneObject& object, float opacity, bool forInput,
           const std::function<void(const Graphic&, float)>& visit) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (forInput && !group->BlocksInput()) {
            // Leaves before the object's own graphics and its children, so the whole subtree is
            // skipped.
            return;
        }
        const float own = group->Opacity();
        opacity *= std::isnan(own) ? 0.0F : std::clamp(own, 0.0F, 1.0F);
    }
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        visit(*graphic, opacity);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), opacity, forInput, visit);
    }
}

}  // namespace

void VisitGraphics(const Canvas& canvas, bool forInput,
                   const std::function<void(const Graphic&, float opacity)>& visit) {
    if (!canvas.IsActive()) {
        return;
    }
    float opacity = 1.0F;
    // Groups above the canvas count too.
    for (const SceneObject* at = canvas.Object().Parent(); at != nullptr; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (forInput && !group->BlocksInput()) {
                return;
            }
            opacity *= std::clamp(group->Opacity(), 0.0F, 1.0F);
        }
    }
    Visit(canvas.Object(), opacity, forInput, visit);
}

}  // namespace engine
