/*
 * Enabling waits, then records the resting height and starts an endless tween; disabling stops
 * both and restores that height, so repeated showings do not drift.
 */
#include "game/Turn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "shell/WaitExtantion.h"

namespace draughts {

void Turn::onEnable() {
    start_ = WaitExtantion::Wait(*this, kStartDelay, [this] {
        engine::SceneObject& object = Object();
        restingY_ = object.LocalPosition().y;
        bobbing_ = true;
        bob_ = GetWorld()
                   .Tweens()
                   .MoveLocalY(object, restingY_ + rise, kRiseSeconds)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetPace(kBobFramesPerSecond);
    });
}

void Turn::onDisable() {
    start_.Stop();
    bob_.Kill();
    // When hidden during the delay, restingY_ has not been read for this showing, so writing it
    // back could misplace the object.
    if (bobbing_) {
        bobbing_ = false;
        engine::Vec3 position = Object().LocalPosition();
        position.y = restingY_;
        Object().SetLocalPosition(position);
    }
}

}  // namespace draughts
