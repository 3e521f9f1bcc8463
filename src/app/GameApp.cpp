/*
 * Brings the game up in a fixed order, feeds it scripted input and takes it down again. Start
 * settles the process-wide state first, then builds the world, the platform on top of it and the
 * first scene. From then on the platform drives the frames, and a world hook calls
 * PushScriptedInput in each of them when the options hold taps or back presses. Run turns the
 * outcome into an exit status.
 */
#include "app/GameApp.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/sdl/PictureFiles.h"
#include "engine/sdl/StartupHints.h"
#include "engine/services/Application.h"
#include "engine/services/Paths.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Resources.h"
#include "engine/world/PictureStore.h"
#include "menu/Boot.h"
#include "saves/GameProgressUtils.h"
#include "saves/GameRecord.h"
#include "scenes/GameScenes.h"
#include "settings/GameController.h"
#include "shell/MessageEventMgr.h"
#include "shell/MsgBox.h"
#include "shell/SoundController.h"

namespace draughts {

std::unique_ptr<GameApp> GameApp::Start(const Options& options, std::string* error) {
    // The override comes before everything else because the data paths asked for below depend on
    // it.
    if (options.home) {
        engine::SetHomeOverride(*options.home);
    }
    engine::sdl::ApplyStartupHints(options.headless);

    std::unique_ptr<GameApp> app(new GameApp());
    app->options_ = options;
    app->logFile_ = engine::LogFile::Open(engine::DefaultLogFile());
    GameProgressUtils::RemoveLeftovers(engine::PersistentDataPath());
    MendGameRecords(GameRecordPath(engine::PersistentDataPath()));
    app->world_ = std::make_unique<engine::World>();

    engine::sdl::PlatformOptions platformOptions;
    platformOptions.video.width = options.width;
    platformOptions.video.height = options.height;
    platformOptions.video.headless = options.headless;
    platformOptions.audio = !options.headless;
#ifndef __EMSCRIPTEN__  // a page has no window icon: the page's own icons stand for the game
    if (!options.headless && engine::Assets().Picture("icon")) {
        // The icon travels inside the platform options, so it has to be decoded before Create is
        // called.
        engine::PictureStore::SetDecoder(
            [](const std::filesystem::path& file) { return engine::sdl::LoadPictureFile(file); });
        platformOptions.video.icon = engine::PictureStore::Load("icon");
    }
#endif
    app->platform_ = engine::sdl::SdlPlatform::Create(*app->world_, platformOptions, error);
    // Returning here destroys the half-built app; its destructor copes, since the platform is
    // still null and inputHook_ is still 0.
    if (!app->platform_) {
        return nullptr;
    }
    // Set before the splash scene loads, in the order board, player, opponent.
    if (options.skins) {
        GameInfo& settings = GameController::Instance().MyGameInfo();
        settings.SkinBoard = (*options.skins)[0];
        settings.SkinPlayer = (*options.skins)[1];
        settings.SkinOpponent = (*options.skins)[2];
    }
    RegisterGameScenes(*app->world_);

    engine::Application& application = engine::Application::Instance();
    if (application.StartupHooksRan()) {
        // A second game in the same process (the tests start one per case) is a new start of its
        // own: it needs its advert component too.
        Boot::Execute();
    } else {
        application.AddStartupHook(&Boot::Execute);
        application.RunStartupHooks();
    }
    app->world_->Scenes().Load(kSplashScene);

    if (!options.taps.empty() || !options.backPresses.empty()) {
        // The hook keeps a raw pointer, which stays valid when the unique_ptr is handed to the
        // caller because the object itself does not move. Without scripted input inputHook_ stays
        // 0, which the destructor takes as no hook.
        app->inputHook_ = app->world_->AddFrameHook(
            engine::FramePhase::Input, [raw = app.get()] { raw->PushScriptedInput(); });
    }
    return app;
}

void GameApp::ForgetSingleInstances() {
    engine::testing::ResetPreferences();
    GameController::ResetForTests();
    SoundController::ResetForTests();
    MessageEventMgr::Default().DestroyInstance();
    MsgBox::isShow = false;
}

// The hook points at this object and the platform was created on the world, so the hook goes
// first, then the platform, then the world. The log file is a member and is closed after all of
// them.
GameApp::~GameApp() {
    if (world_ && inputHook_ != 0) {
        world_->RemoveFrameHook(inputHook_);
    }
    platform_.reset();
    world_.reset();
}

void GameApp::PushScriptedInput() {
    // Runs at the start of each frame: what it pushes is this frame's input or the next's.
    ++frame_;
    engine::Input& input = engine::Input::Of(*world_);
    for (const ScriptedTap& tap : options_.taps) {
        if (tap.frame == frame_) {
            const engine::Vec2 at{static_cast<float>(tap.x), static_cast<float>(tap.y)};
            input.Push(engine::MouseEvent(engine::PointerAction::Move, at));
            input.Push(engine::MouseEvent(engine::PointerAction::Down, at));
            input.Push(engine::MouseEvent(engine::PointerAction::Up, at));
        }
    }
    bool more = false;
    for (const int frame : options_.backPresses) {
        if (frame == frame_) {
            input.Push(engine::KeyEvent{engine::Key::Back, true});
            input.Push(engine::KeyEvent{engine::Key::Back, false});
        }
        // The lists keep command-line order, not frame order, so each is scanned to its end. With
        // a back press at 5 and a tap at 10, frame 5 asks for another frame and frame 10 does not.
        more = more || frame > frame_;
    }
    for (const ScriptedTap& tap : options_.taps) {
        more = more || tap.frame > frame_;
    }
    // Scripted input counts frames: in a window, frames must keep coming until it is all given.
    if (more) {
        world_->RequestFrame();
    }
}

int GameApp::Run() {
    if (options_.screenshot && options_.frames > 0) {
        // With 10 frames, 9 run plainly and the tenth is captured. With 1 frame this call must be
        // skipped: a count of 0 means no limit, so the run would not stop for the picture.
        if (options_.frames > 1) {
            platform_->Run(options_.frames - 1);
        }
        if (platform_->QuitRequested()) {
            engine::Log::Error("the game quit before its screenshot was due");
            return 1;
        }
        platform_->CaptureNextFrame(*options_.screenshot);
        platform_->Run(1);
        if (!platform_->CaptureResult() || !platform_->CaptureResult()->ok) {
            return 1;
        }
        engine::Log::Info("screenshot saved to " + options_.screenshot->string());
        return 0;
    }
    platform_->Run(options_.frames);
    return 0;
}

}  // namespace draughts
