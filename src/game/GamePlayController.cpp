/*
 * Drives the heads-up display, pages and buttons of the game screen, and keeps the record of an
 * unfinished game against the computer. On start it loads the shared settings into the
 * GameManager, has it generate a board, fresh or around a stored position, and then applies the
 * skins; the settings must come first because the stored board's size is compared with the
 * manager's. From then on the match reports turns, counts and positions through the manager, and
 * the methods here turn them into label texts, the turn marker, the thinking sign and the stored
 * record. Clicks and broadcasts travel the other way, into the manager or the match. The record
 * lives in `snapshot` and goes to a file chosen by computer strength; two-player games are not
 * written.
 */
#include "game/GamePlayController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GameManager.h"
#include "game/ResultDialogs.h"
#include "game/Turn.h"
#include "match/CheckerBoard.h"
#include "saves/GameModeNames.h"
#include "settings/GameController.h"
#include "settings/GameInfo.h"
#include "shell/MsgBox.h"
#include "shell/SoundController.h"
#include "shell/WaitExtension.h"

namespace draughts {

namespace {

// Hands out a reference, not a copy: onPlayNextStagePlay writes the next strength through it, and
// later reads of CurrentMode see that value.
GameInfo& Settings() {
    return GameController::Instance().MyGameInfo();
}

// A label that is not set or no longer exists is skipped, so callers need no checks of their own.
void SetText(const engine::Handle<engine::Label>& label, std::string text) {
    if (engine::Label* target = label.Get()) {
        target->SetText(std::move(text));
    }
}

}  // namespace

// A function-local static, built on first use. It holds a handle rather than a pointer, so
// instance() can give null once the controller is gone.
engine::Handle<GamePlayController>& GamePlayController::_instance() {
    static engine::Handle<GamePlayController> current;
    return current;
}

GamePlayController* GamePlayController::instance() {
    return _instance().Get();
}

GameManager* GamePlayController::Manager() const {
    return gameManager.Get();
}

// Read from the settings at each call, so callbacks that run later judge by the mode of that
// moment.
bool GamePlayController::IsTwoPlayer() const {
    return Settings().CurrentMode == GameModeType::TWOPLAYER;
}

void GamePlayController::onCreate() {
    _instance() = engine::HandleTo(*this);
}

void GamePlayController::onStart() {
    // Stays an inactive tween when there is no Fade image; the check further down then lets a
    // computer that opens move at once.
    engine::Tween fadeIn;
    if (engine::Image* fade = Fade.Get()) {
        fadeIn = GetWorld().Tweens().Fade(*fade, 0.0F, kFadeInSeconds);
    }
    StartListenMessage();
    GameController::Instance().SetCurrentSceneName(SceneName::MainPlayGame);
    // A manager already set is kept; otherwise the one on this same object is taken.
    if (!gameManager) {
        if (auto* manager = GetComponent<GameManager>()) {
            gameManager = engine::HandleTo(*manager);
        }
    }
    GameManager* manager = Manager();
    if (manager == nullptr) {
        engine::Log::Error("the game screen has no game manager");
        return;
    }
    // Must run before StartMatch, which compares the stored position's board size with the
    // manager's BoardSize.
    manager->LoadSetting(Settings());
    StartMatch();
    manager->setControllerTimeUi(timeTick.Get());
    UpdateSkin();
    // When the computer opens, its first move waits until the screen has faded in.
    CheckerBoard* match = Match();
    if (match != nullptr && match->IsComputerTurn() && fadeIn.IsActive()) {
        match->pauseGame();
        const engine::Handle<CheckerBoard> held = engine::HandleTo(*match);
        const engine::Handle<GameManager> owner = gameManager;
        fadeIn.OnComplete([held, owner] {
            CheckerBoard* board = held.Get();
            const GameManager* game = owner.Get();
            // If the manager was paused during the fade, the board stays paused here, so the
            // computer does not move behind an open page or dialog.
            if (board != nullptr && (game == nullptr || game->isPlaying)) {
                board->unpauseGame();
            }
        });
    }
}

// Looked up afresh for each use because RegenBoard replaces the board object. Null when there is
// no manager or no board, so callers check the result.
CheckerBoard* GamePlayController::Match() const {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->boardgame.Get() : nullptr;
}

// Needs a manager, since the pointer is dereferenced unchecked; onStart returns early without one.
void GamePlayController::StartMatch() {
    GameManager& manager = *Manager();
    const GameModeType mode = Settings().CurrentMode;
    const bool twoPlayer = mode == GameModeType::TWOPLAYER;
    if (engine::SceneObject* controls = onePlayerControls.Get()) {
        controls->SetActive(!twoPlayer);
    }
    if (engine::SceneObject* controls = twoPlayerControls.Get()) {
        controls->SetActive(twoPlayer);
    }
    // Two players get a fresh board without a look at stored games, and the label for the
    // computer's strength is hidden.
    if (twoPlayer) {
        manager.GenerateBoard(nullptr, 0, 0, 0.0F);
        SetText(AIHeader, "Player : 2");
        SetText(PlayerHeader, "Player : 1");
        if (engine::Label* label = GameMode.Get()) {
            label->Object().SetActive(false);
        }
        return;
    }
    snapshot = GameProgressUtils::LoadSnapShot(ComputerLevel(mode).value_or(0));
    // A stored game is taken up only if it fits the current settings. For example, a position
    // stored on a board of size 10 is not resumed while the setting is 8; a fresh game starts
    // instead.
    const bool resume = snapshot && snapshot->gameMode == mode && snapshot->logic &&
                        snapshot->logic->BoardSize() == manager.BoardSize;
    if (resume) {
        // The match plays on the stored instance itself; the record keeps a copy of its own.
        const std::shared_ptr<CheckersLogic> stored = snapshot->logic;
        // Counters below zero can only come from a damaged file.
        manager.GenerateBoard(stored, std::max(0, snapshot->moveRed),
                              std::max(0, snapshot->moveBlack), snapshot->gameTime);
        // Until here the record and the match hold the same instance. The clone parts them, so
        // that moves played on the board do not change the stored position. The record is tested
        // again because it is a member that other methods can reset.
        if (snapshot && snapshot->logic) {
            snapshot->logic = std::make_shared<CheckersLogic>(snapshot->logic->Clone());
        }
    } else {
        // An unfit record is dropped, so storeSnapshotToFile has nothing to write until
        // StoreSnapShot makes a new one.
        snapshot.reset();
        manager.GenerateBoard(nullptr, 0, 0, 0.0F);
    }
    SetInfo();
}

void GamePlayController::onDestroy() {
    EndListenMessage();
    // Clears the entry only when it names this object or nothing alive. If another controller has
    // registered itself in onCreate by now, its entry stays.
    if (_instance().Get() == this || !_instance()) {
        _instance().Reset();
    }
}

void GamePlayController::SetInfo() {
    SetText(GameMode, std::string(GameModeName(Settings().CurrentMode)));
}

void GamePlayController::UpdateSkin() {
    if (GameManager* manager = Manager()) {
        const GameController& state = GameController::Instance();
        manager->changeSkin(state.GetCurrentBoardSkinSprite(), state.GetCurrentPlayerSkinSprite(),
                            state.GetCurrentOpponentSkinSprite());
    }
}

// ---- heads-up display ----

void GamePlayController::UpdateMoveCountVisually(std::int32_t PlayerMoveCount,
                                                 std::int32_t AIMoveCount) {
    SetText(MoveCountPlayer, "Move: " + std::to_string(PlayerMoveCount));
    SetText(MoveCountAI, "Move: " + std::to_string(AIMoveCount));
}

void GamePlayController::UpdatePiecesVisually(std::int32_t player, std::int32_t ai) {
    SetText(PieceCountPlayer, "Pieces: " + std::to_string(player));
    SetText(PieceCountAi, "Pieces: " + std::to_string(ai));
}

// Moves the turn marker sideways to the header and lights that header. Without a marker or a
// header it returns before changing anything, the header colours included.
void GamePlayController::MoveMarkerUnder(const engine::Handle<engine::Label>& header) {
    engine::Image* marker = TurnImg.Get();
    engine::Label* target = header.Get();
    if (marker == nullptr || target == nullptr) {
        return;
    }
    engine::SceneObject& object = marker->Object();
    // Only x comes from the header; the marker keeps its own height.
    object.SetPosition({target->Object().Position().x, object.Position().y, 0.0F});
    if (Turn* turn = object.GetComponent<Turn>()) {
        turn->Wake();
    }
    // The comparison tells which side is lit: a handle equal to PlayerHeader lights the player's
    // header, another one the opponent's.
    LightHeaderOf(header == PlayerHeader);
}

void GamePlayController::LightHeaderOf(bool player) {
    // At once, in the frame the marker moves and the counters change.
    playerLight_ = player ? 1.0F : 0.0F;
    ApplyHeaderLight();
}

// Blends each colour channel between unlit and lit. The two headers get opposite shares: with
// playerLight_ at 1 the player's header has the full lit colour and the other mix(0), the unlit
// one.
void GamePlayController::ApplyHeaderLight() {
    const auto mix = [](float light) {
        const auto channel = [light](float unlit, float lit) {
            return unlit + (lit - unlit) * light;
        };
        return engine::Color{channel(kUnlitHeader.r, kLitHeader.r),
                             channel(kUnlitHeader.g, kLitHeader.g),
                             channel(kUnlitHeader.b, kLitHeader.b), 1.0F};
    };
    if (engine::Label* label = PlayerHeader.Get()) {
        label->SetColour(mix(playerLight_));
    }
    if (engine::Label* label = AIHeader.Get()) {
        label->SetColour(mix(1.0F - playerLight_));
    }
}

// Restarts the wait from zero and hides the sign. The frame asked for falls when the delay is up,
// so that UpdateState gets a chance to show the sign even if nothing else is being drawn.
void GamePlayController::WatchComputerThinking() {
    ShowThinking(false);
    thinkingSince_ = GetWorld().Time().PreciseGameTime();
    GetWorld().RequestFrameIn(kThinkingDelay);
}

void GamePlayController::StopWatchingComputerThinking() {
    thinkingSince_.reset();
    ShowThinking(false);
}

void GamePlayController::UpdateState() {
    // Looked at in the frames that run anyway: the board asks for them while the computer's turn
    // is under way and in view, and nothing hidden or paused needs a frame for the sign.
    if (!thinkingSince_) {
        return;
    }
    // Once the match is gone or the computer has finished, the timestamp is cleared too, so later
    // frames return at the first check.
    const CheckerBoard* match = Match();
    if (match == nullptr || !match->IsComputerThinking()) {
        StopWatchingComputerThinking();
        return;
    }
    const double waited = GetWorld().Time().PreciseGameTime() - *thinkingSince_;
    // A paused match is not thinking, it waits; so does one under a view of an earlier move.
    ShowThinking(match->isPlaying && !match->IsViewing() && waited >= kThinkingDelay);
}

void GamePlayController::ShowThinking(bool shown) {
    engine::Label* sign = thinkingSign.Get();
    // UpdateState asks again and again with the same value. Returning when nothing changes keeps
    // the running pulse from being restarted each time.
    if (sign == nullptr || sign->Object().ActiveSelf() == shown) {
        return;
    }
    sign->Object().SetActive(shown);
    // The pulse loops without end, so it has to be killed when the sign is hidden. Before showing,
    // opacity is set back to 1 because a killed pulse may have stopped halfway.
    thinkingPulse_.Kill();
    if (shown) {
        sign->SetOpacity(1.0F);
        thinkingPulse_ = GetWorld()
                             .Tweens()
                             .Fade(*sign, 0.35F, kThinkingPulseSeconds)
                             .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// Shows a short message that fades in, holds and fades out. A newer message replaces the one in
// view and gets its full time.
void GamePlayController::ShowMessage(std::string_view text) {
    engine::CanvasGroup* box = messageBox.Get();
    if (box == nullptr) {
        return;
    }
    SetText(messageText, std::string(text));
    // The previous sequence would otherwise go on fading the box and switch it off under the new
    // text.
    message_.Kill();
    box->Object().SetActive(true);
    engine::TweenSystem& tweens = GetWorld().Tweens();
    const engine::Handle<engine::SceneObject> shown = box->Object().GetHandle();
    message_ = tweens.NewSequence();
    // The parts add up to kMessageSeconds: with F as the fade time, F in, then the total less 3F
    // at rest, then 2F out. The total must therefore be at least 3F, or the interval turns
    // negative.
    message_.Append(tweens.Fade(*box, 1.0F, kMessageFadeSeconds))
        .AppendInterval(kMessageSeconds - 3.0F * kMessageFadeSeconds)
        .Append(tweens.Fade(*box, 0.0F, 2.0F * kMessageFadeSeconds))
        .AppendCallback([shown] {
            if (engine::SceneObject* object = shown.Get()) {
                object->SetActive(false);
            }
        });
    message_.SetLink(box->Object());
}

void GamePlayController::ApplySinglePlayerTurn(bool player) {
    MoveMarkerUnder(player ? PlayerHeader : AIHeader);
}

void GamePlayController::ApplyTwoPlayerTurn() {
    // The marker follows the side to move (RED is player 1, under PlayerHeader), so that it stays
    // right when dark opens and after an undo, which gives the same player the move again.
    const GameManager* manager = Manager();
    const CheckerBoard* match = manager != nullptr ? manager->boardgame.Get() : nullptr;
    // The board decides when there is one. playerTurn serves only without a match; each call sets
    // it to the other player, so the marker then alternates.
    const bool first =
        match != nullptr ? match->CurrentTurn == CheckersLogic::Role::RED : playerTurn == 1;
    if (first) {
        MoveMarkerUnder(PlayerHeader);
        engine::Log::Info("Player1 Turn");
        playerTurn = 2;
    } else {
        MoveMarkerUnder(AIHeader);
        engine::Log::Info("Player2 Turn");
        playerTurn = 1;
    }
}

// Handles a change of turn: the suggestion button, the watch on the computer's thinking and the
// turn marker. In a two-player game the `player` argument does not place the marker;
// ApplyTwoPlayerTurn reads the side from the board.
void GamePlayController::UpdateCurrentTurnVisually(bool player, bool /*ai*/) {
    // Never offered while the computer thinks.
    if (engine::SceneObject* bulb = suggestButton.Get()) {
        bulb->SetActive(IsTwoPlayer() || player);
    }
    if (!IsTwoPlayer() && !player) {
        WatchComputerThinking();
    } else {
        StopWatchingComputerThinking();
    }
    // The first placing of the marker is delayed. Two waits are started, one for each mode, and
    // their conditions exclude each other, so just one of them acts, by the mode in force when it
    // fires. Until then firstTime stays set, and another change of turn queues its own pair.
    if (firstTime) {
        const engine::Handle<GamePlayController> self = engine::HandleTo(*this);
        WaitExtension::Wait(*this, kFirstTurnDelay, [self] {
            GamePlayController* controller = self.Get();
            if (controller != nullptr && controller->IsTwoPlayer()) {
                controller->ApplyTwoPlayerTurn();
                controller->firstTime = false;
            }
        });
        // `player` is captured as it was at this call, while the two-player wait above reads the
        // side to move when it fires.
        WaitExtension::Wait(*this, kFirstTurnDelay, [self, player] {
            GamePlayController* controller = self.Get();
            if (controller != nullptr && !controller->IsTwoPlayer()) {
                controller->ApplySinglePlayerTurn(player);
                controller->firstTime = false;
            }
        });
        return;
    }
    if (IsTwoPlayer()) {
        ApplyTwoPlayerTurn();
    } else {
        ApplySinglePlayerTurn(player);
    }
}

// ---- pages and buttons ----

void GamePlayController::showPage(std::int32_t numb) {
    for (std::size_t i = 0; i < Page.size(); ++i) {
        engine::CanvasGroup* group = Page[i].Get();
        if (group == nullptr) {
            continue;
        }
        if (static_cast<std::int32_t>(i) == numb) {
            group->Object().SetActive(true);
            GetWorld().Tweens().Fade(*group, 1.0F, kPageFadeSeconds);
        } else {
            // A hidden page is set to opacity 0 so that its next showing fades in from nothing.
            group->Object().SetActive(false);
            group->SetOpacity(0.0F);
        }
    }
    if (numb == 0) {
        GameController::Instance().SetCurrentSceneName(SceneName::MainPlayGame);
    } else if (numb == 1) {
        GameController::Instance().SetCurrentSceneName(SceneName::Settings);
    }
}

// Carries out a button by its name; a name other than the two handled here does nothing.
void GamePlayController::gameBtn(std::string_view btn) {
    if (btn == kBackToMenu) {
        engine::Image* fade = Fade.Get();
        if (fade == nullptr) {
            // Without a curtain to fade, the menu loads at once. Running tweens are stopped first
            // because the objects they animate are about to be replaced.
            GetWorld().Tweens().KillAll();
            GetWorld().Scenes().Load(kMenuScene, engine::LoadMode::Replace);
            return;
        }
        // The completion callback works from this handle alone and does not touch the controller,
        // which may be gone when the fade ends.
        const engine::Handle<engine::Image> curtain = engine::HandleTo(*fade);
        GetWorld().Tweens().Fade(*fade, 1.0F, kFadeOutSeconds).OnComplete([curtain] {
            engine::Image* image = curtain.Get();
            if (image == nullptr) {
                return;
            }
            engine::World& world = image->GetWorld();
            if (!world.Scenes().IsRegistered(kMenuScene)) {
                // Without a menu to go to, the game stays in view, and what was animating (a
                // closing dialog) goes on.
                engine::Log::Error("the game screen has no menu to go back to");
                world.Tweens().Fade(*image, 0.0F, kFadeOutSeconds);
                return;
            }
            world.Tweens().KillAll();
            world.Scenes().Load(kMenuScene, engine::LoadMode::Replace);
        });
    } else if (btn == kSettingsBtn) {
        engine::SceneObject* area = gameArea.Get();
        if (area == nullptr) {
            return;
        }
        // The button is a toggle, and whether the game area is active tells which half is due.
        if (area->ActiveSelf()) {
            showPage(1);
            // The board is hidden separately from the game area. Its handle is kept so that the
            // next click can bring back the same object without another search.
            engine::SceneObject* found = GetWorld().FindObjectWithTag(kBoardTag);
            board = found != nullptr ? found->GetHandle() : engine::Handle<engine::SceneObject>();
            area->SetActive(false);
            if (engine::SceneObject* object = board.Get()) {
                object->SetActive(false);
            }
        } else {
            area->SetActive(true);
            if (engine::SceneObject* object = board.Get()) {
                object->SetActive(true);
            }
        }
    }
}

void GamePlayController::onePlayerUndoClick() {
    SoundController::ClickPlaySound();
    if (GameManager* manager = Manager()) {
        manager->Undo();
    }
}

void GamePlayController::twoPlayerUndoClick() {
    onePlayerUndoClick();
}

void GamePlayController::onSuggestClick() {
    SoundController::ClickPlaySound();
    if (CheckerBoard* match = Match()) {
        match->RequestSuggestion();
    }
}

void GamePlayController::onePlayerSettingClick() {
    SoundController::ClickPlaySound();
    onPause();
}

void GamePlayController::showResultDialog() {
    if (engine::SceneObject* parent = GetWorld().FindObject(kDialogParent)) {
        ResultDialog::show(*parent, 0, 0, 0, 0);
    }
    // The pause does not depend on the dialog: it happens even when no parent object was found.
    onPause();
}

void GamePlayController::onPause() {
    if (GameManager* manager = Manager()) {
        manager->pauseGame();
    }
}

// ---- broadcasts ----

void GamePlayController::onResumeGamePlay(bool shouldRestartGame) {
    // A restart drops the running game. Otherwise the new rules are applied before the clock and
    // board go on, so that play does not resume under the old ones.
    if (shouldRestartGame) {
        regenBoard();
        return;
    }
    if (GameManager* manager = Manager()) {
        manager->ApplyNewRules(Settings());
        manager->unpauseGame();
    }
}

// The index is ignored. UpdateSkin reads the current pictures from GameController, so the new
// choice must already be stored there when this is called.
void GamePlayController::onSkinChange(int /*skinIndex*/) {
    UpdateSkin();
}

void GamePlayController::onPlayAgainPlay() {
    SoundController::ClickPlaySound();
    regenBoard();
}

void GamePlayController::onPlayNextStagePlay() {
    SoundController::ClickPlaySound();
    // The win dialog offers Next only below the strongest strength.
    if (const std::optional<GameModeType> next = NextStrength(Settings().CurrentMode)) {
        Settings().CurrentMode = *next;
    }
    SetInfo();
    regenBoard();
}

void GamePlayController::onGoToHome() {
    // A result dialog's Menu button: after the store of the back key, off to the menu the way
    // the house button goes.
    onHome();
    // Comes after the store in onHome, so the game is written before the fade to the menu begins.
    gameBtn(kBackToMenu);
}

void GamePlayController::onNewGame() {
    onPlayAgainPlay();
}

// Writes the last recorded position, with the clock as it stands now, rather than taking a new one
// from the board.
void GamePlayController::onHome() {
    storeSnapshotToFile();
    SoundController::ClickPlaySound();
}

// Each press does one thing: it answers the question, closes one dialog, leaves a view, or stores
// the game. The early returns keep the later steps from running on the same press.
void GamePlayController::OnBackButtonPressed() {
    // What is open over the game takes the key first: the draw question as its "no" (which
    // clicks), a result dialog as its closing.
    if (MsgBox* question = MsgBox::OpenIn(GetWorld())) {
        question->onNoClick();
        return;
    }
    for (EndGameDialog* dialog : GetWorld().FindComponents<EndGameDialog>()) {
        // A dialog that has been answered no longer takes the key, so the press passes to the next
        // dialog or to the game.
        if (!dialog->IsAnswered()) {
            dialog->CloseOnBackKey();
            GameSceneBase::OnBackButtonPressed();
            return;
        }
    }
    // Then a view of an earlier move, which returns to the game.
    if (CheckerBoard* match = Match(); match != nullptr && match->IsViewing()) {
        match->ReturnToGame();
        GameSceneBase::OnBackButtonPressed();
        return;
    }
    onHome();
    GameSceneBase::OnBackButtonPressed();
}

void GamePlayController::regenBoard() {
    // The old game's record goes before the new board is made, so that it cannot be written back
    // as the new game. The file itself is left alone here.
    snapshot.reset();
    if (GameManager* manager = Manager()) {
        manager->RegenBoard();
    }
}

// ---- the unfinished game ----

void GamePlayController::ForgetUnfinishedGame(bool keepFile) {
    if (IsTwoPlayer()) {
        return;
    }
    // With the record empty, storeSnapshotToFile does nothing, so a later Menu click or back key
    // does not write the finished game again.
    snapshot.reset();
    storedHistoryLength_ = 0;
    if (keepFile) {
        engine::Log::Warning(
            "the unfinished game's file is kept: the finished game's record "
            "could not be written");
        return;
    }
    GameProgressUtils::RemoveSnapShot(ComputerLevel(Settings().CurrentMode).value_or(0));
}

// Takes the position into the record and writes it out. A two-player game fills the record as
// well, but storeSnapshotToFile then returns before writing.
void GamePlayController::StoreSnapShot(const std::shared_ptr<CheckersLogic>& logic,
                                       std::int32_t moveRed, std::int32_t moveBlack) {
    if (!logic) {
        return;
    }
    if (!snapshot) {
        snapshot.emplace();
    }
    snapshot->gameMode = Settings().CurrentMode;
    if (GameManager* manager = Manager()) {
        snapshot->gameTime = manager->GameTime();
    }
    // A record of the same board size is refilled in place. A different size, or no position yet,
    // needs a new clone.
    if (snapshot->logic && snapshot->logic->BoardSize() == logic->BoardSize()) {
        snapshot->logic->Copy(*logic);
    } else {
        snapshot->logic = std::make_shared<CheckersLogic>(logic->Clone());
    }
    snapshot->moveRed = moveRed;
    snapshot->moveBlack = moveBlack;
    // Noted right after the position is taken, so the two belong together; storeSnapshotToFile
    // cuts a longer history back to this length.
    storedHistoryLength_ = snapshot->logic->histories ? snapshot->logic->histories->size() : 0;
    storeSnapshotToFile();
}

void GamePlayController::storeSnapshotToFile() {
    if (IsTwoPlayer() || !snapshot) {
        return;
    }
    // The clock has run on since the position was taken, so the time is refreshed at each write.
    if (GameManager* manager = Manager()) {
        snapshot->gameTime = manager->GameTime();
    }
    // A refilled record shares the live game's history, which goes on growing after the store
    // (the back key during a move or the computer's reply, a result dialog's menu button): the
    // file gets only the moves that led to the stored position, so that it undoes soundly.
    std::optional<GameSnapshot> record = snapshot;
    const std::shared_ptr<CheckersLogic::HistoryList> history =
        snapshot->logic ? snapshot->logic->histories : nullptr;
    // For example, if 12 entries were stored and the live game has since grown to 14, the file
    // gets the first 12. Without the cut, the last two would be undone from a position they did
    // not lead to.
    if (history && history->size() > storedHistoryLength_) {
        // Copying the record copied only the shared pointer to the position. The cut therefore
        // goes into a clone with a list of its own; shortening the shared list would take moves
        // away from the live game.
        auto position = std::make_shared<CheckersLogic>(snapshot->logic->Clone());
        const auto end = history->begin() + static_cast<std::ptrdiff_t>(storedHistoryLength_);
        position->histories = std::make_shared<CheckersLogic::HistoryList>(history->begin(), end);
        record->logic = std::move(position);
    }
    // The store is asked for in the middle of a turn: whatever happens to the file, the turn
    // goes on.
    try {
        GameProgressUtils::SaveSnapshot(record, ComputerLevel(Settings().CurrentMode).value_or(0));
    } catch (const std::exception& error) {
        // Errors derived from std::exception are logged and end here. The record in memory is
        // unchanged, so the next store tries again.
        engine::Log::Error(std::string("the unfinished game could not be stored: ") + error.what());
    }
}

}  // namespace draughts
