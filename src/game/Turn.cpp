/*
 * Bobs its object up and down after a delay, settles it after a while and starts again on a press.
 * onFrame watches for presses and for the deadline bobUntil_, while Bob and Settle each replace
 * the running tween. bobbing_ stays true through settling, and restingY_ holds good only while it
 * is set.
 */
#include "game/Turn.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "shell/WaitExtension.h"

namespace draughts {

namespace {

bool AnyPress(const engine::Input& input) {
    if (input.MouseButtonDown() || input.BackKeyDown()) {
        return true;
    }
    return std::any_of(
        input.Touches().begin(), input.Touches().end(),
        [](const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Began; });
}

}  // namespace

void Turn::onEnable() {
    start_ = WaitExtension::Wait(*this, kStartDelay, [this] { Bob(); });
}

void Turn::onDisable() {
    start_.Stop();
    bob_.Kill();
    // A bob cut short would leave the object off its resting height, and the next bob would take
    // that as its rest.
    if (bobbing_) {
        bobbing_ = false;
        settling_ = false;
        engine::Vec3 position = Object().LocalPosition();
        position.y = restingY_;
        Object().SetLocalPosition(position);
    }
}

void Turn::Wake() {
    // Not yet shown, or about to start: the bob begins on its own.
    if (!IsActive() || start_.IsRunning()) {
        return;
    }
    Bob();
}

void Turn::onFrame() {
    if (AnyPress(engine::Input::Of(GetWorld()))) {
        Wake();
    }
    if (bobbing_ && !settling_ && GetWorld().Time().PreciseRealTime() >= bobUntil_) {
        Settle();
    }
}

void Turn::Bob() {
    bobUntil_ = GetWorld().Time().PreciseRealTime() + kBobSeconds;
    if (bobbing_ && !settling_) {
        return;  // already bobbing: it goes on for longer
    }
    engine::SceneObject& object = Object();
    // While settling, the object may still be above its rest, so the earlier restingY_ is kept.
    if (!bobbing_) {
        restingY_ = object.LocalPosition().y;
    }
    bob_.Kill();
    bobbing_ = true;
    settling_ = false;
    bob_ = GetWorld()
               .Tweens()
               .MoveLocalY(object, restingY_ + rise, kRiseSeconds)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetPace(kBobFramesPerSecond);
}

void Turn::Settle() {
    // Down from where it is, at the speed of its fall.
    engine::SceneObject& object = Object();
    const float height = object.LocalPosition().y - restingY_;
    // With a rise of 20 and the object 5 above rest, the way down takes a quarter of kRiseSeconds;
    // no rise gives 0 and avoids the division.
    const float seconds = rise > 0.0F ? kRiseSeconds * std::clamp(height / rise, 0.0F, 1.0F) : 0.0F;
    bob_.Kill();
    settling_ = true;
    bob_ = GetWorld()
               .Tweens()
               .MoveLocalY(object, restingY_, seconds)
               .SetPace(kBobFramesPerSecond)
               .OnComplete([this] {
                   bobbing_ = false;
                   settling_ = false;
               });
}

}  // namespace draughts
