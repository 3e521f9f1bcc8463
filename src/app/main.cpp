#include <iostream>
#include <span>

#include <SDL.h>

#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/PictureFiles.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/Application.h"
#include "engine/services/Paths.h"
#include "engine/services/Resources.h"
#include "engine/world/PictureStore.h"
#include "scenes/GameScene.h"
#include "settings/GameController.h"
#include "settings/GameInfo.h"

int main(int argc, char** argv) {
    const std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
    const draughts::ParsedOptions parsed = draughts::ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "draughts: " << parsed.error << " (see draughts --help)\n";
        return 2;
    }
    const draughts::Options& options = *parsed.options;
    if (options.help) {
        std::cout << draughts::UsageText();
        return 0;
    }
    if (options.home) {
        engine::SetHomeOverride(*options.home);
    }
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetMainReady();

    engine::World world;
    engine::sdl::PlatformOptions platformOptions;
    platformOptions.video.width = options.width;
    platformOptions.video.height = options.height;
    platformOptions.video.headless = options.headless;
    platformOptions.audio = !options.headless;
    if (!options.headless && engine::Assets().Picture("icon")) {
        engine::PictureStore::SetDecoder(
            [](const std::filesystem::path& file) { return engine::sdl::LoadPictureFile(file); });
        platformOptions.video.icon = engine::PictureStore::Load("icon");
    }
    std::string error;
    auto platform = engine::sdl::SdlPlatform::Create(world, platformOptions, &error);
    if (!platform) {
        std::cerr << "draughts: " << error << '\n';
        return 1;
    }
    engine::Application::Instance().SetTargetFrameRate(60);
    engine::Application::Instance().RunStartupHooks();
    // --skins picks the pictures of this run only; the stored settings keep their own.
    draughts::GameInfo& settings = draughts::GameController::Instance().MyGameInfo();
    if (options.board != 0 || options.player != 0 || options.opponent != 1) {
        settings.SkinBoard = options.board;
        settings.SkinPlayer = options.player;
        settings.SkinOpponent = options.opponent;
    }
    draughts::GameScene::Register(world);
    world.Scenes().Load(draughts::GameScene::kName);

    if (options.screenshot && options.frames > 0) {
        if (options.frames > 1) {
            platform->Run(options.frames - 1);  // Run(0) would mean "until quit"
        }
        platform->CaptureNextFrame(*options.screenshot);
        platform->Run(1);
        if (!platform->CaptureResult() || !platform->CaptureResult()->ok) {
            return 1;
        }
        engine::Log::Info("screenshot saved to " + options.screenshot->string());
        return 0;
    }
    platform->Run(options.frames);
    return 0;
}
