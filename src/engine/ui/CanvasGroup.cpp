/*
 * Each function walks from the object itself up through its parents and combines the groups found
 * on the way. Opacities multiply, while for the two yes/no questions the first group that says no
 * ends the walk. With no group anywhere the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

float GroupOpacity(const SceneObject& object) {
    float alpha = 1.0F;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            const float own = group->Opacity();
            // NaN is tested first because std::clamp would return it unchanged. Clamping each
            // factor, not the product, keeps a group of 2 from cancelling one of 0.5.
            alpha *= std::isnan(own) ? 0.0F : std::clamp(own, 0.0F, 1.0F);
        }
    }
    return alpha;
}

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->Interactable()) {
                return false;
            }
        }
    }
    return true;
}

bool GroupsBlockInput(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->BlocksInput()) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
