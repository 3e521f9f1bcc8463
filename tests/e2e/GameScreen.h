#pragma once

#include <string>

#include "e2e/GameFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "match/CheckerBoard.h"

namespace draughts::testing {

// The real program on its game screen: the match, the labels, and taps on the board's cells.
class GameScreen : public GameFixture {
public:
    GameManager* Manager() {
        GamePlayController* game = GamePlayController::instance();
        return game != nullptr ? game->gameManager.Get() : nullptr;
    }
    CheckerBoard* Board() {
        GameManager* manager = Manager();
        return manager != nullptr ? manager->boardgame.Get() : nullptr;
    }
    // The text of the active label at `path`, or "<hidden>".
    std::string Text(const std::string& path) {
        engine::SceneObject* object = Find(path);
        auto* label = object != nullptr ? object->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<hidden>";
    }
    // A tap on cell (x, y) of the board, by touch or by mouse.
    void TapCell(int x, int y, bool touch) {
        const float half = 0.5F * static_cast<float>(Board()->boardSize);
        const engine::Vec3 point{static_cast<float>(x) - half + 0.5F,
                                 static_cast<float>(y) - half + 0.5F, 0.0F};
        const engine::Vec2 at = engine::Camera::Main(World())->WorldToScreen(point);
        engine::Input& input = engine::Input::Of(World());
        if (touch) {
            input.Push(engine::TouchEvent(3, engine::PointerAction::Down, at));
            input.Push(engine::TouchEvent(3, engine::PointerAction::Up, at));
        } else {
            input.Push(engine::MouseEvent(engine::PointerAction::Down, at));
            input.Push(engine::MouseEvent(engine::PointerAction::Up, at));
        }
        Frames(2);
    }
    void OpenSettings() {
        Click("Canvas/GamePage/SettingsBtn");
        Frames(20);
        ASSERT_NE(Find("Canvas/SettingsPage"), nullptr);
    }
};

}  // namespace draughts::testing
