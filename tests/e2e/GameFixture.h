#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "support/TempDir.h"

namespace draughts::testing {

// Half a pixel of rounding is not an overlap, nor a step outside the window.
constexpr float kLayoutSlack = 0.5F;

// Whether two screen rectangles cover each other by more than the rounding.
bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b);

// The real program, headless, in a home folder of its own: started as main() starts it, run
// frame by frame, and played through its input (mouse clicks, touches and the back key at the
// widgets' places on the screen). Sounds go to a recorder.
class GameFixture : public ::testing::Test {
public:
    GameFixture();
    ~GameFixture() override;

    // Starts (or, after Stop, starts again) the program in the same home folder, with a window
    // of `window` pixels.
    void Start();
    engine::Vec2 window{540.0F, 960.0F};
    void Stop();

    engine::World& World() { return app->World(); }
    void Frames(int count);
    void Seconds(float seconds);
    // Runs frames until `done` or `seconds` have passed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    // As RunUntil, but each frame also lasts its 1/60 s of real time: for waits on a search that
    // runs on a thread of its own against the real clock, which headless frames would outrun.
    bool RunUntilInRealTime(const std::function<bool()>& done, float seconds);

    // From the splash to the menu with its entry animation over and the promotion pop-up, if any,
    // answered with "Not now".
    void ReachMenu();
    void ReachGame(std::string_view modeButton);

    // An active object by its path from a root ("Canvas/MainPage/EASY"), in any loaded scene.
    engine::SceneObject* Find(std::string_view path);
    engine::SceneObject& Get(std::string_view path);
    // The centre of a widget on the screen, in window pixels.
    engine::Vec2 CentreOf(const engine::SceneObject& widget);
    void Click(std::string_view path);
    void ClickAt(engine::Vec2 at);
    void Touch(std::string_view path);
    void PressBack();

    std::string ActiveScene();
    int CountPlayed(std::string_view sound) const;

    testsupport::TempDir home;
    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
    std::unique_ptr<GameApp> app;
};

}  // namespace draughts::testing
