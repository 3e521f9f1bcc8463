#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace draughts {

// Bobs the turn marker up and down for ever: kStartDelay seconds of real time after it is shown,
// its object rises by `rise` (in its parent's units) over kRiseSeconds and falls back, again and
// again. Hidden, it stops at its resting height.
class Turn : public engine::Component {
public:
    static constexpr float kStartDelay = 0.1F;
    static constexpr float kRiseSeconds = 0.25F;
    // A rise of a few pixels looks smooth at this rate; a waiting game needs no more frames.
    static constexpr float kBobFramesPerSecond = 15.0F;

    float rise = 0.05F;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine start_;
    engine::Tween bob_;
    float restingY_ = 0.0F;
    bool bobbing_ = false;
};

}  // namespace draughts
