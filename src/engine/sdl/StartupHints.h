#pragma once

namespace engine::sdl {

// What SDL is told before a program's first SdlPlatform: headless, its dummy video and audio
// drivers and its software renderer; a touch screen's fingers are not also sent as mouse events,
// since the input merges both kinds itself; and the program's main() is its own, not SDL's.
void ApplyStartupHints(bool headless);

}  // namespace engine::sdl
