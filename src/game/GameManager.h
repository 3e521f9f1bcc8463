#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/world/Picture.h"
#include "rules/CheckersLogic.h"
#include "rules/PdnRules.h"
#include "rules/RuleSet.h"
#include "settings/GameTypes.h"

namespace engine {
class BoxHitArea;
class Camera;
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace draughts {

class CheckerBoard;
class GamePlayController;
struct GameInfo;

// Owns one match at a time on the game screen: turns the player's settings into a board size, a
// side and the six rule flags, makes the match from the board template (fresh or around a stored
// position), sizes the board and fits the camera, runs the game clock, keeps the best winning
// time of each computer strength and answers the match's callbacks. What the heads-up display
// shows is handed on to the GamePlayController on the same object.
class GameManager : public engine::Component {
public:
    using Role = CheckersLogic::Role;

    enum class BoardSkin : std::int32_t { Skin1 = 0, Skin2 = 1 };

    // Game time between the end of a match and its result dialog.
    static constexpr float kDialogDelay = 0.5F;
    // The width fit leaves a small margin: the board spans 2 / kWidthFitDivisor of the view.
    static constexpr float kWidthFitDivisor = 1.9F;

    // ---- set by the scene ----
    // The template path of the board object (a CheckerBoard, a sprite and a box hit area).
    std::string boardTemplate;
    engine::Handle<engine::Camera> cam;
    // The screen object the result dialogs and the draw question are placed under.
    engine::Handle<engine::SceneObject> cMain;

    // ---- from the settings (LoadSetting) ----
    std::int32_t BoardSize = 8;
    BoardSkin Skin = BoardSkin::Skin1;
    GameModeType GameMode = GameModeType::EASY;
    Role PlayAs = Role::RED;
    RuleSet Rules;

    // ---- the match ----
    engine::Handle<CheckerBoard> boardgame;
    engine::Handle<engine::Sprite> boardSpriteRenderer;
    engine::Handle<engine::BoxHitArea> boardBoxCollider;
    engine::Handle<engine::Label> controllerTimeTxt;
    float gameTime = 0.0F;
    bool isPlaying = false;
    bool gameStarted = false;
    engine::PictureRef skinBoard;
    engine::PictureRef skinPlayer;
    engine::PictureRef skinEnemy;

    // Board size, skin selector, mode, side and rule flags of a fresh game.
    void LoadSetting(const GameInfo& info);
    // New rule flags for the game in progress.
    void ApplyNewRules(const GameInfo& info);
    // Makes the board object and starts a match: fresh without `snapshot`, else on that position
    // (which the match then owns) with its counters and elapsed seconds.
    void GenerateBoard(std::shared_ptr<CheckersLogic> snapshot, std::int32_t moveRed,
                       std::int32_t moveBlack, float gameTime);
    // Fits the camera to the board: its height when the screen is at least as wide as the board,
    // else its width with a small margin.
    void SetCamera();
    // Throws the current board away and starts a fresh match with the current settings and skins.
    void RegenBoard();
    void changeSkin(engine::PictureRef boardSkin, engine::PictureRef player,
                    engine::PictureRef enemy);
    void pauseGame();
    void unpauseGame();
    void Undo();
    // The player gives the game up, once confirmed: the side to move loses (the player against
    // the computer), recorded and shown as any lost game.
    void Resign();
    // The player offers a draw: the computer answers from its own search (see DrawOffer.h) with a
    // short message; two players answer the draw question of a repetition.
    void OfferDraw();

    // ---- callbacks of the match ----
    void EndGame(Role winner);
    void SuggestDrawGame();
    void StoreSnapshot(const std::shared_ptr<CheckersLogic>& logic, std::int32_t moveRed,
                       std::int32_t moveBlack);
    void GameStarted();
    void UpdateMoveCountVisually(std::int32_t player, std::int32_t ai);
    void UpdatePieceCountVisually(std::int32_t player, std::int32_t ai);
    void UpdateCurrentTurnVisually(bool player, bool AI);

    void setControllerTimeUi(engine::Label* txtTime);
    float GameTime() const { return gameTime; }
    // Advances the clock while a started match is playing and shows it; runs every frame.
    void updateTimeCount();

    // "{0:00}:{1:00}" of the minutes (0 to 59) and seconds of a span; hours are not shown.
    static std::string FormatClock(std::int64_t wholeSeconds);

protected:
    void onFrame() override;

private:
    // Appends the finished match to the file of finished games. False when it was not written.
    bool RecordGame(PdnOutcome outcome);
    // A draw both sides agreed: recorded, and a fresh game begins.
    void AgreeDraw();
    // Whether the match may be resigned or a draw offered now (not over, no question open).
    bool TakesOffers();
    std::int32_t getBestTime() const;
    void saveBestTime(std::int32_t value);
    // The screen controller on this object, looked up each time a callback is passed on.
    GamePlayController* Controller() const;
    void AttachCallbacks(CheckerBoard& board);

    engine::Vec2 fittedScreen_;
    // The current match has ended; only a new board ends this.
    bool matchOver_ = false;
};

// The two capture flags of a capture setting: compulsory captures, and among them only those
// that take the most pieces.
struct CaptureFlags {
    bool captureMandatory;
    bool captureMandatoryMaxMen;
};
CaptureFlags CaptureFlagsOf(GameCaptureType type);

}  // namespace draughts
