#pragma once

#include <cstdint>

namespace engine {

// The clocks of a world, read through World::Time(). Game time advances by each frame's duration
// times the time scale; real time by the frame's duration alone. All in seconds.
class Timing {
public:
    // Game-time duration of the last frame (scaled).
    float DeltaTime() const { return static_cast<float>(delta_); }
    // Real duration of the last frame.
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float TimeScale() const { return scale_; }
    float GameTime() const { return static_cast<float>(gameTime_); }
    float RealTime() const { return static_cast<float>(realTime_); }
    // Frames begun so far; the frame being run counts.
    std::uint64_t FrameCount() const { return frameCount_; }

    // Full precision for the schedulers.
    double PreciseGameTime() const { return gameTime_; }
    double PreciseRealTime() const { return realTime_; }

private:
    friend class World;

    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    float scale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
