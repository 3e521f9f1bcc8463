#pragma once

// The browser's side of the platform, in the emscripten build only: the frame loop on the page's
// animation frames, the player's files kept in the browser's storage, web pages in a new tab, the
// browser's back action as the back key, and the page told when the game has ended.

#include <functional>

namespace engine::sdl::browser {

// Installs the storage sync after every file written and the web page opener.
void InstallServices();

// Runs `pass` once per animation frame of the page until it returns false. Does not return: the
// page's event loop owns the program from here on.
[[noreturn]] void RunFrameLoop(std::function<bool()> pass);

// Tells the page that the game has quit, so that it can show its closing screen (a page cannot
// close itself).
void ReportQuit();

}  // namespace engine::sdl::browser
