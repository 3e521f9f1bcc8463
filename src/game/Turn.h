#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace draughts {

// Bobs the turn marker to draw the eye to the side to move: kStartDelay seconds of real time
// after it is shown, and again at each new turn (Wake) and after any press on the screen, its
// object rises by `rise` (in its parent's units) over kRiseSeconds and falls back, again and
// again, for kBobSeconds; then it settles at its resting height, under the header of the side
// to move, and a waiting game asks for no frames. Hidden, it stops at its resting height.
class Turn : public engine::Component {
public:
    static constexpr float kStartDelay = 0.1F;
    static constexpr float kRiseSeconds = 0.25F;
    // A rise of a few pixels looks smooth at this rate; a bobbing marker needs no more frames.
    static constexpr float kBobFramesPerSecond = 15.0F;
    // How long it bobs after the turn starts or the screen is touched.
    static constexpr float kBobSeconds = 3.0F;

    float rise = 0.05F;

    // A new turn: the marker bobs (again) for kBobSeconds.
    void Wake();
    // Bobbing or settling; false while it rests.
    bool IsMoving() const { return bobbing_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void Bob();
    void Settle();

    engine::Routine start_;
    engine::Tween bob_;
    float restingY_ = 0.0F;
    bool bobbing_ = false;
    bool settling_ = false;
    double bobUntil_ = 0.0;  // real time
};

}  // namespace draughts
