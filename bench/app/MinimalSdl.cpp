// The yardsticks the game's start-up and idle loop are measured against: plain SDL doing the
// least a program of this kind does.
//   minimal_sdl frame        opens a 540 x 960 renderer, presents one frame and quits
//   minimal_sdl wait [S]     opens the window and waits for events for S seconds (default 10)
// Run it with the game's environment (SDL_VIDEODRIVER=dummy for headless, under Xvfb for a
// window) beside the game: bench/scripts/idle-cpu and docs/BENCHMARKS.md say how.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <SDL.h>

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "frame";
    if (mode != "frame" && mode != "wait") {
        std::fprintf(stderr, "usage: minimal_sdl frame|wait [SECONDS]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        renderer =
            window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 40, 26, 18, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (mode == "wait") {
        const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
        for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(end - now)) != 0 &&
                event.type == SDL_QUIT) {
                break;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
