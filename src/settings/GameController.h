#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Picture.h"
#include "settings/GameInfo.h"
#include "settings/GameTypes.h"
#include "settings/SkinPictureLoader.h"

namespace draughts {

// The application-wide state: the player's settings, the current and the previous screen, and
// every skin picture the screens draw. Made on first use, when it loads the settings and the
// pictures; lives for the rest of the run. Frame thread only.
class GameController {
public:
    static GameController& Instance();

    GameInfo& MyGameInfo() { return *myGameInfo; }
    const GameInfo& MyGameInfo() const { return *myGameInfo; }
    void SetMyGameInfo(const GameInfo& info) { *myGameInfo = info; }
    SceneName CurrentSceneName() const { return currentName; }
    void SetCurrentSceneName(SceneName name) { currentName = name; }
    SceneName LastSceneName() const { return lastSceneName; }
    void SetLastSceneName(SceneName name) { lastSceneName = name; }

    // The whole lists, as the settings page offers them.
    const std::vector<engine::PictureRef>& BoardSkinSprite() const { return boardSkinSprites; }
    const std::vector<engine::PictureRef>& pieceSkinSprite() const { return pieceSkinSprites; }

    // The pictures the settings select. An index past the last picture gives the last one (so a
    // setting saved with more pictures still finds one), a negative index the first; an empty
    // folder gives nullptr.
    engine::PictureRef GetCurrentBoardSkinSprite() const;
    engine::PictureRef GetCurrentPlayerSkinSprite() const;
    engine::PictureRef GetCurrentOpponentSkinSprite() const;
    engine::PictureRef GetCurrentBackgroundSprite() const;
    engine::PictureRef GetBackgroundSprite(std::int32_t index) const;

    // The four cell markers of the board.
    engine::PictureRef GetHintCanMoveSprite() const { return hintCanMove; }
    engine::PictureRef GetHintError() const { return hintError; }
    engine::PictureRef GetHintMovePath() const { return hintMovePath; }
    engine::PictureRef GetHintSelected() const { return hintSelectedDestination; }

    void setCurrentMode(GameModeType mode) { myGameInfo->CurrentMode = mode; }
    GameModeType getCurrentMode() const { return myGameInfo->CurrentMode; }

    // Changes to the screen `stage` through the "Loading" scene, on top of the present scenes
    // when `loadIntop`, else replacing them.
    void loadScene(SceneName stage, bool loadIntop);
    // Removes the scene of `stage` and makes the previous screen current again.
    void unLoadScene(SceneName stage, bool loadIntop);

    // The scene name of a screen: "MenuScene", "GameScene", else "Menu".
    static std::string getStringNameScene(SceneName sceneName);

    // Drops the instance; the next Instance() makes a new one with `loader` (the game's assets
    // when null), for tests.
    static void ResetForTests(std::shared_ptr<SkinPictureLoader> loader = nullptr);

private:
    explicit GameController(std::shared_ptr<SkinPictureLoader> loader);

    void initialize();
    void loadSkinSprites();
    void loadSceneWithLoading(const std::string& sceneName, bool loadAdditive);

    std::shared_ptr<SkinPictureLoader> loader_;
    std::unique_ptr<GameInfo> myGameInfo;
    SceneName currentName = SceneName::MainMenu;
    std::vector<engine::PictureRef> bgSkinSprites;
    std::vector<engine::PictureRef> boardSkinSprites;
    std::vector<engine::PictureRef> pieceSkinSprites;
    engine::PictureRef hintCanMove;
    engine::PictureRef hintError;
    engine::PictureRef hintMovePath;
    engine::PictureRef hintSelectedDestination;
    SceneName lastSceneName = SceneName::MainMenu;
};

}  // namespace draughts
