#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "rules/CheckersLogic.h"
#include "saves/GameProgressUtils.h"
#include "screens/GameSceneBase.h"
#include "shell/MessageEvents.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class SceneObject;
}  // namespace engine

namespace draughts {

class CheckerBoard;
class GameManager;

// The game screen around a match: resumes the unfinished game of the chosen strength or starts a
// fresh one, shows the strength, the clock, both sides' counters and whose turn it is, switches
// between the game page and the settings page, answers the screen's buttons and the broadcasts
// of the settings page and the result dialogs, and keeps the unfinished game in memory and in
// its file. The GameManager sits on the same object.
class GamePlayController : public GameSceneBase, public IMessageEventPauseGamePlay {
public:
    using GameSnapshot = GameProgressUtils::GameSnapshot;

    static constexpr std::string_view kBackToMenu = "BackToMenu";
    static constexpr std::string_view kSettingsBtn = "SettingsBtn";
    static constexpr std::string_view kMenuScene = "MenuScene";
    static constexpr std::string_view kBoardTag = "Board";
    static constexpr std::string_view kDialogParent = "cvMain";
    static constexpr float kFadeInSeconds = 3.0F;
    static constexpr float kFadeOutSeconds = 0.3F;
    static constexpr float kPageFadeSeconds = 0.3F;
    static constexpr float kFirstTurnDelay = 0.1F;
    // The game screen's short messages: how long one stays, and the one of a refused tap.
    static constexpr float kMessageSeconds = 1.5F;
    static constexpr std::string_view kMustCapture = "You must capture";
    // The computer's turn shows its thinking sign once it has run this long without a move.
    static constexpr float kThinkingDelay = 0.5F;
    static constexpr float kThinkingPulseSeconds = 0.5F;
    static constexpr float kMessageFadeSeconds = 0.15F;
    // The header of the side to move is lit in this colour, the other one dimmed.
    static constexpr engine::Color kLitHeader = engine::Color::FromBytes(255, 204, 72);
    static constexpr engine::Color kUnlitHeader = engine::Color::FromBytes(222, 206, 182);

    // The controller of the game scene now running, or nullptr.
    static GamePlayController* instance();

    // ---- set by the scene ----
    engine::Handle<GameManager> gameManager;
    // Page 0 is the game page, page 1 the settings page.
    std::vector<engine::Handle<engine::CanvasGroup>> Page;
    engine::Handle<engine::Label> timeTick;
    engine::Handle<engine::Label> GameMode;
    engine::Handle<engine::Label> PlayerHeader;
    engine::Handle<engine::Label> MoveCountPlayer;
    engine::Handle<engine::Label> PieceCountPlayer;
    engine::Handle<engine::Label> AIHeader;
    engine::Handle<engine::Label> MoveCountAI;
    engine::Handle<engine::Label> PieceCountAi;
    engine::Handle<engine::Image> TurnImg;
    engine::Handle<engine::Image> Fade;
    engine::Handle<engine::SceneObject> gameArea;
    // The controls of each layout; the scene shows the one of the current mode.
    engine::Handle<engine::SceneObject> onePlayerControls;
    engine::Handle<engine::SceneObject> twoPlayerControls;
    // The short message over the move list strip, and the computer's thinking sign.
    engine::Handle<engine::CanvasGroup> messageBox;
    engine::Handle<engine::Label> messageText;
    engine::Handle<engine::Label> thinkingSign;
    // The light bulb that asks for a suggested move; shown only while a person is to move.
    engine::Handle<engine::SceneObject> suggestButton;

    // ---- state ----
    engine::Handle<engine::SceneObject> board;
    std::optional<GameSnapshot> snapshot;
    // Two-player games: the player the marker goes to at the next report, 1 or 2.
    std::int32_t playerTurn = 1;
    bool firstTime = true;

    void showPage(std::int32_t numb);
    void gameBtn(std::string_view btn);
    void onePlayerUndoClick();
    void twoPlayerUndoClick();
    void onePlayerSettingClick();
    // Asks the match for the best move of the side to move, shown on the board until the next
    // tap.
    void onSuggestClick();
    void showResultDialog();

    // ---- passed on from the match by the game manager ----
    void StoreSnapShot(const std::shared_ptr<CheckersLogic>& logic, std::int32_t moveRed,
                       std::int32_t moveBlack);
    void UpdateMoveCountVisually(std::int32_t PlayerMoveCount, std::int32_t AIMoveCount);
    void UpdatePiecesVisually(std::int32_t player, std::int32_t ai);
    void UpdateCurrentTurnVisually(bool player, bool ai);

    // ---- IMessageEventPauseGamePlay ----
    void onResumeGamePlay(bool shouldRestartGame) override;
    void onSkinChange(int skinIndex) override;
    void onPlayAgainPlay() override;
    void onPlayNextStagePlay() override;
    void onGoToHome() override;

    void onPause();
    void onNewGame();
    void onHome();
    // The back key closes what is open over the game (the draw question as its "no", a result
    // dialog as its close, then a view of an earlier move); with nothing open it stores the game
    // as onHome does and stays.
    void OnBackButtonPressed() override;
    void UpdateState() override;

    // Shows `text` for kMessageSeconds; a new message replaces the one shown.
    void ShowMessage(std::string_view text);
    // Which header is lit: 1 for the player's side, 0 for the other.
    float PlayerHeaderLight() const { return playerLight_; }

    void SetInfo();
    void UpdateSkin();
    void storeSnapshotToFile();
    void regenBoard();
    // The game against the computer has ended, or a fresh one replaces it: the record in memory
    // and the file of the strength are dropped, so that nothing brings that game back. With
    // `keepFile` the file stays (a finished game whose record could not be written).
    void ForgetUnfinishedGame(bool keepFile = false);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    static engine::Handle<GamePlayController>& _instance();
    GameManager* Manager() const;
    bool IsTwoPlayer() const;
    // The stored game of the current strength when it fits the settings just loaded.
    void StartMatch();
    void MoveMarkerUnder(const engine::Handle<engine::Label>& header);
    void ApplySinglePlayerTurn(bool player);
    void ApplyTwoPlayerTurn();
    void LightHeaderOf(bool player);
    void ApplyHeaderLight();
    void WatchComputerThinking();
    void StopWatchingComputerThinking();
    void ShowThinking(bool shown);
    CheckerBoard* Match() const;

    // How many moves of the record's history led to its position when it was last refilled.
    std::size_t storedHistoryLength_ = 0;
    float playerLight_ = 1.0F;
    engine::Sequence message_;
    engine::Tween thinkingPulse_;
    // The game time at which the computer's turn began, while its sign is watched for.
    std::optional<double> thinkingSince_;
};

}  // namespace draughts
