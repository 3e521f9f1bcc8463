#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "match/CheckerBoard.h"
#include "rules/CheckersLogic.h"
#include "settings/GameTypes.h"

namespace matchtest {

using draughts::CheckerBoard;
using draughts::CheckersLogic;
using draughts::CheckersMove;
using draughts::GameModeType;
using draughts::MoveSequence;
using draughts::Position;
using draughts::Role;
using draughts::RuleSet;

struct Placed {
    int x;
    int y;
    Role role;
};

// A position with only the given pieces, counters to match, empty history.
std::shared_ptr<CheckersLogic> MakePosition(int size, std::initializer_list<Placed> pieces,
                                            const RuleSet& rules = {});

// How a board is made for a test, with the game manager's call order.
struct BoardSetup {
    GameModeType mode = GameModeType::TWOPLAYER;
    Role playAs = Role::RED;
    std::shared_ptr<CheckersLogic> stored = nullptr;
    int moveRed = 0;
    int moveBlack = 0;
    int size = 8;
    RuleSet rules = RuleSet();
    bool showHint = true;
    // Replaces the logic after Set (two-player games ignore a stored position).
    std::shared_ptr<CheckersLogic> forcedLogic = nullptr;
};

// A headless world with a camera that shows exactly the board (one cell = 64 pixels on a
// 512 x 512 screen for 8 x 8), recorded sound, test pictures and the board templates. Frames are
// 0.1 s long. Callbacks are recorded as text lines in `events`.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CheckerBoard& MakeBoard(const BoardSetup& setup);

    // A press and a release of the mouse at the centre of cell (x, y), one frame each.
    void Press(int x, int y);
    void PressAtWorld(engine::Vec2 world);
    void Release();
    void Tap(int x, int y) {
        Press(x, y);
        Release();
    }
    void Frames(int count) { world->StepFrames(count); }
    // Runs frames until `done` holds (true) or `seconds` of game time have passed (false).
    bool RunUntil(const std::function<bool()>& done, float seconds = 30.0F);
    // Waits in real time, without running a frame, while the board's search runs.
    void WaitForSearch() const;
    // Runs frames until a human may tap again.
    bool RunUntilHumanTurn(float seconds = 30.0F);

    int CountSound(const std::string& path) const;
    std::vector<std::string> Sounds() const { return audio->PlayedPaths(); }
    void ClearSounds() { audio->Clear(); }

    // The cell a piece of `side` stands on for each piece on the board, checked against the
    // logic: every cell of the logic has exactly one piece of its side, crowned for a king, and
    // every other piece is parked with scale 1.
    void ExpectPiecesMatchLogic() const;
    // The marker look of (x, y): "" when hidden, else the picture's name.
    std::string MarkerAt(int x, int y) const;
    std::vector<std::string> ShownMarkers() const;

    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::RecordingAudio> audio;
    CheckerBoard* board = nullptr;
    std::vector<std::string> events;
};

// The names of the marker pictures the test loader hands out.
inline const std::string kCanMove = "skin/hints/can_move";
inline const std::string kError = "skin/hints/error";
inline const std::string kMovePath = "skin/hints/move_path";
inline const std::string kSelected = "skin/hints/selected_destination";
inline constexpr std::uint32_t kCanMoveColour = 0xFF00FF00U;

}  // namespace matchtest
