#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "match/CheckerBoard.h"
#include "saves/GameProgressUtils.h"
#include "settings/GameInfo.h"

namespace gamescenetest {

using draughts::CheckerBoard;
using draughts::CheckersLogic;
using draughts::GameInfo;
using draughts::GameManager;
using draughts::GameModeType;
using draughts::GamePlayController;
using Role = draughts::CheckersLogic::Role;
using GameSnapshot = draughts::GameProgressUtils::GameSnapshot;

// The real "GameScene" in a headless world: a 1080 x 1920 screen unless a test sets another
// before Start(), frames of 0.1 s, recorded sound, small test pictures, fresh settings and no
// snapshot file of any level. Log lines are kept in `log`.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameInfo& Settings();
    // Loads the scene and runs its first frame.
    void Start();

    GamePlayController& Controller();
    GameManager& Manager();
    CheckerBoard& Board();
    // The text of the label on the object of that name ("" when there is none).
    std::string Text(const std::string& objectName) const;

    void Frames(int count) { world->StepFrames(count); }
    void RunFor(float seconds) { world->RunFor(seconds); }
    // A press and a release at the centre of cell (x, y).
    void Tap(int x, int y);
    void PressBackKey();
    // A press and a release at the middle of the widget on the object at `path` ("A/B").
    void TapWidget(const std::string& path);
    // Runs frames, giving each search the real time it needs, until a human may tap again.
    bool RunUntilHumanTurn(float seconds = 30.0F);
    // The first legal sequence of the side to move: its start and end cells.
    std::pair<draughts::Position, draughts::Position> FirstLegalMove();

    int CountSound(const std::string& path) const;
    void ClearSounds() { audio->Clear(); }
    bool Logged(const std::string& line) const;

    static std::filesystem::path SnapshotFile(GameModeType level);
    static std::optional<GameSnapshot> StoredSnapshot(GameModeType level);
    static std::vector<char> FileBytes(const std::filesystem::path& path);

    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::vector<std::string> log;
    int screenWidth = 1080;
    int screenHeight = 1920;

private:
    int sink_ = 0;
};

// The parts of the window a headless world needs: widget input and a layout pass before each
// drawing.
void LikeTheWindow(engine::World& world);

// A snapshot record of a fresh position of `size` with the given counters.
GameSnapshot MakeSnapshot(GameModeType mode, int size, int moveRed, int moveBlack, float time);

// A stored 8 x 8 game of `mode` at 10 moves each and 42 s: RED on [2, 2] to move, and BLACK's
// last piece on [3, 3] for it to take.
GameSnapshot OneCaptureFromTheEnd(GameModeType mode);

}  // namespace gamescenetest
