#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/LogFile.h"

namespace draughts {

// The game as one program: the log file, the world with every scene registered, the window (or
// the offscreen surface) and the start-up hook, then the splash scene. main() runs one; the
// end-to-end tests run it the same way, headless, and drive it through its input.
class GameApp {
public:
    // Options::home is applied to the process (where the settings and saved games live). Empty,
    // with the reason in `error`, when there is no window or renderer to be had.
    static std::unique_ptr<GameApp> Start(const Options& options, std::string* error);
    // Forgets the game's single instances (settings, sound, messages, the message box's flag), so
    // that the next Start in this process begins as a new process would: for tests and benchmarks
    // that start the game more than once.
    static void ForgetSingleInstances();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::World& World() { return *world_; }
    engine::sdl::SdlPlatform& Platform() { return *platform_; }

    // Runs until the game quits, or `frames` frames when above 0, with the scripted input of the
    // options; saves the screenshot of the options when the last of those frames is drawn.
    // Returns the process's exit status.
    int Run();

private:
    GameApp() = default;
    void PushScriptedInput();

    Options options_;
    std::unique_ptr<engine::LogFile> logFile_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::sdl::SdlPlatform> platform_;
    int inputHook_ = 0;
    int frame_ = 0;
};

}  // namespace draughts
