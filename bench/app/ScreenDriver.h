#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameApp.h"

namespace draughts::bench {

// The real program, started as main() starts it in a home folder of its own, driven by taps on
// its widgets to the screens the benchmarks measure. `headless` false opens a window on whatever
// video driver SDL is given (the benchmarks use the dummy one).
class ScreenDriver {
public:
    ScreenDriver(const std::filesystem::path& home, bool headless);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    bool Ok() const { return app_ != nullptr; }
    const std::string& Error() const { return error_; }
    GameApp& App() { return *app_; }

    // Frames of exactly 1/60 s, as headless runs have them.
    void Frames(int count);
    // From the splash to the menu, once its entry animation is over.
    bool ReachMenu();
    bool OpenSettingsFromMenu();
    bool CloseSettings();
    // The EASY game of the home folder (see WriteMiddleGame), once its screen has faded in.
    bool ReachGame();
    bool Click(std::string_view path);

private:
    std::unique_ptr<GameApp> app_;
    std::string error_;
};

// A fresh home folder under the system's temporary folder, removed at the end of the scope.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Prepares `home` for the benchmarks: the promotion pop-up already answered, 10 x 10 boards, and
// an unfinished EASY game of 40 random plies (always the same) that the game screen resumes.
bool WriteMiddleGame(const std::filesystem::path& home, std::string* error);

}  // namespace draughts::bench
