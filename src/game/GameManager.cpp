/*
 * Runs a match on the game screen: it builds the board from a template, fits the camera to it,
 * keeps the clock and handles the end of the game. Settings pass through LoadSetting into fields
 * that GenerateBoard then reads, so a fresh board needs them loaded first, as RegenBoard does. The
 * board reports back through the callbacks set by AttachCallbacks, and many of these reports go on
 * to the GamePlayController. The clock runs only while isPlaying and gameStarted are both set, and
 * matchOver_ keeps a finished match from being resumed.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/services/Paths.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "engine/world/HitArea.h"
#include "engine/world/Sprite.h"
#include "game/GamePlayController.h"
#include "game/GameScreenLayout.h"
#include "game/ResultDialogs.h"
#include "game/StartPosition.h"
#include "match/CheckerBoard.h"
#include "saves/GameModeNames.h"
#include "saves/GameRecord.h"
#include "settings/GameController.h"
#include "settings/GameInfo.h"
#include "settings/ResultRecord.h"
#include "shell/AdManager.h"
#include "shell/MsgBox.h"
#include "shell/WaitExtension.h"

namespace draughts {

namespace {

constexpr std::string_view kDrawTitle = "Draw Game?";
constexpr std::string_view kDrawMessage = "Do you want to start a new game?";
// Added once to the whole width and height, so a board of 8 gets a border of 8.1.
constexpr float kBorderMargin = 0.1F;

// Gives the shared settings by reference, so what saveBestTime writes through it is seen by later
// readers.
GameInfo& Settings() {
    return GameController::Instance().MyGameInfo();
}

// The king and option flags, which a fresh and a running game take alike.
void ApplyKingAndOptionFlags(const GameInfo& info, RuleSet& rules) {
    // Both flying kinds set this flag; the stopping kind sets the next one in addition. The two
    // integer options below count as on only when they are exactly 1.
    rules.flyingKing = info.CurrentKingType == GameKingType::FlyingKing ||
                       info.CurrentKingType == GameKingType::FlyingKingButStop;
    rules.flyingKingStopAfterCapture = info.CurrentKingType == GameKingType::FlyingKingButStop;
    rules.captureBackward = info.MenCanCaptureBackward == 1;
    rules.kingCapturePriority = info.KingPriority == 1;
}

void ApplyCaptureFlags(const GameInfo& info, RuleSet& rules) {
    const CaptureFlags capture = CaptureFlagsOf(info.CurrentCaptureType);
    rules.captureMandatory = capture.captureMandatory;
    rules.captureMandatoryMaxMen = capture.captureMandatoryMaxMen;
}

}  // namespace

// The second flag, which asks for the largest capture, is only set together with the first. A
// value outside the two named cases leaves capturing optional.
CaptureFlags CaptureFlagsOf(GameCaptureType type) {
    switch (type) {
        case GameCaptureType::Mandatory:
            return {true, true};
        case GameCaptureType::MandatoryChooseAny:
            return {true, false};
        default:
            return {false, false};
    }
}

void GameManager::LoadSetting(const GameInfo& info) {
    const auto sizeIndex = static_cast<std::int32_t>(info.CurrentBoardSize);
    // Indexes 0, 1 and 2 give boards of 6, 8 and 10; with another index BoardSize keeps its
    // earlier value.
    if (sizeIndex >= 0 && sizeIndex <= 2) {
        BoardSize = 6 + 2 * sizeIndex;
    }
    // Taken over without a range check; GenerateBoard checks the index before it looks up a
    // picture.
    Skin = static_cast<BoardSkin>(info.SkinId);
    GameMode = info.CurrentMode;
    ApplyKingAndOptionFlags(info, Rules);
    // A fresh game maps the capture setting exactly as a running game does (ApplyNewRules), so
    // that a setting means the same whenever it reaches the match.
    ApplyCaptureFlags(info, Rules);
    PlayAs = info.CurrentPlayAsType == PlayAsType::Red ? Role::RED : Role::BLACK;
}

// Changes the rules of a match under way. Unlike LoadSetting it leaves the size, mode, skin and
// side alone, since the board in play was built with them. Without a board only Rules changes.
void GameManager::ApplyNewRules(const GameInfo& info) {
    ApplyKingAndOptionFlags(info, Rules);
    ApplyCaptureFlags(info, Rules);
    if (CheckerBoard* board = boardgame.Get()) {
        board->ApplyNewRules(Rules);
    }
}

void GameManager::GenerateBoard(std::shared_ptr<CheckersLogic> snapshot, std::int32_t moveRed,
                                std::int32_t moveBlack, float elapsed) {
    // A two-player game may start on a position of a recorded game, under that game's rules.
    std::optional<StartPosition> start;
    // A snapshot takes precedence: a start position is asked for only when there is no game to
    // resume, so the two are never mixed.
    if (GameMode == GameModeType::TWOPLAYER && !snapshot) {
        start = TakeStartPosition();
    }
    if (start) {
        // Replaces what LoadSetting stored, and has to come before Rules goes to the board and
        // BoardSize sets the sizes below.
        BoardSize = start->logic.BoardSize();
        Rules = start->rules;
    }
    engine::SceneObject* object = GetWorld().Instantiate(boardTemplate);
    CheckerBoard* board = object != nullptr ? object->GetComponent<CheckerBoard>() : nullptr;
    // On failure the half-made object is removed and the method stops before boardgame, the clock
    // or the match flags are changed.
    if (board == nullptr) {
        engine::Log::Error("the board template " + boardTemplate + " has no match controller");
        if (object != nullptr) {
            object->Destroy();
        }
        return;
    }
    object->SetTag(std::string(GamePlayController::kBoardTag));
    boardgame = engine::HandleTo(*board);
    // Emptied first, so that a template lacking a sprite or a hit area does not leave the handles
    // on those of the previous board.
    boardSpriteRenderer = engine::Handle<engine::Sprite>();
    boardBoxCollider = engine::Handle<engine::BoxHitArea>();
    if (auto* sprite = object->GetComponent<engine::Sprite>()) {
        boardSpriteRenderer = engine::HandleTo(*sprite);
    }
    if (auto* hitArea = object->GetComponent<engine::BoxHitArea>()) {
        boardBoxCollider = engine::HandleTo(*hitArea);
    }
    // Attached before the board is set up, so that reports it makes during Set or GenerateBoard
    // already have a receiver.
    AttachCallbacks(*board);

    // The snapshot is moved away here and must not be read further down.
    board->Set(GameMode, Rules, PlayAs, std::move(snapshot), moveRed, moveBlack);
    if (start) {
        auto position = std::make_shared<CheckersLogic>(start->logic.Clone());
        position->Copy(start->logic);
        // The board gets a history list of its own, empty when the start has none, so that moves
        // added in this match do not lengthen the list of the start position.
        position->histories = std::make_shared<CheckersLogic::HistoryList>(
            start->logic.histories ? *start->logic.histories : CheckersLogic::HistoryList());
        // Follows Set, which got no snapshot in this case, and precedes the board's GenerateBoard,
        // so the pieces can be set out from this position.
        board->logic = std::move(position);
        board->StartTurn = start->toMove;
    }
    board->SetShowHint(Settings().ShowHint == 1);

    // A square is one unit wide before the object's scale, so the picture, the border and the hit
    // area all take their size from the number of squares.
    const auto d = static_cast<float>(BoardSize);
    if (engine::Sprite* sprite = boardSpriteRenderer.Get()) {
        sprite->SetSize({d, d});
        const auto skinIndex = static_cast<std::size_t>(Skin);
        // A skin beyond the list keeps the template's picture; the current board skin replaces
        // it in the same frame anyway.
        if (static_cast<std::int32_t>(Skin) >= 0 && skinIndex < board->BoardSprite.size()) {
            sprite->SetPicture(board->BoardSprite[skinIndex]);
        }
    }
    if (engine::Sprite* border = board->Border.Get()) {
        border->SetSize({d + kBorderMargin, d + kBorderMargin});
    }
    if (engine::BoxHitArea* hitArea = boardBoxCollider.Get()) {
        hitArea->SetSize({d, d});
    }

    board->boardSize = BoardSize;
    matchOver_ = false;
    isPlaying = true;
    // Cleared before the board's GenerateBoard, so that a GameStarted report raised in that call
    // is not wiped out afterwards.
    gameStarted = false;
    // A NaN must not get into gameTime, because it would survive each later addition and the clock
    // would never recover.
    if (!std::isfinite(elapsed) || elapsed < 0.0F) {
        engine::Log::Warning("a stored game time that is not a duration starts the clock at 0");
        elapsed = 0.0F;
    }
    gameTime = elapsed;
    board->GenerateBoard();
    // Comes last because it measures the board sprite, whose size was set above.
    SetCamera();
}

void GameManager::AttachCallbacks(CheckerBoard& board) {
    // The callbacks hold a handle instead of this, so a board that outlives its manager calls into
    // nothing: each one looks the manager up and does nothing when it is gone.
    const engine::Handle<GameManager> self = engine::HandleTo(*this);
    board.EndGame = [self](Role winner) {
        if (GameManager* manager = self.Get()) {
            manager->EndGame(winner);
        }
    };
    board.UpdateMoveCountVisually = [self](int player, int ai) {
        if (GameManager* manager = self.Get()) {
            manager->UpdateMoveCountVisually(player, ai);
        }
    };
    board.UpdateScoreVisually = [self](int player, int ai) {
        if (GameManager* manager = self.Get()) {
            manager->UpdatePieceCountVisually(player, ai);
        }
    };
    board.updateCurrentTurnVisually = [self](bool player, bool ai) {
        if (GameManager* manager = self.Get()) {
            manager->UpdateCurrentTurnVisually(player, ai);
        }
    };
    board.SuggestDrawGame = [self] {
        if (GameManager* manager = self.Get()) {
            manager->SuggestDrawGame();
        }
    };
    board.StoreSnapshot = [self](const std::shared_ptr<CheckersLogic>& logic, int red, int black) {
        if (GameManager* manager = self.Get()) {
            manager->StoreSnapshot(logic, red, black);
        }
    };
    board.GameStarted = [self] {
        if (GameManager* manager = self.Get()) {
            manager->GameStarted();
        }
    };
    board.MustCapture = [self] {
        GameManager* manager = self.Get();
        // Two lookups can fail here, the manager and its controller; the message is then left out.
        if (GamePlayController* screen = manager != nullptr ? manager->Controller() : nullptr) {
            screen->ShowMessage(GamePlayController::kMustCapture);
        }
    };
}

void GameManager::SetCamera() {
    engine::Camera* camera = cam.Get();
    engine::Sprite* sprite = boardSpriteRenderer.Get();
    if (camera == nullptr || sprite == nullptr) {
        return;
    }
    const engine::Vec2 screen = engine::Screen::Of(GetWorld()).Size();
    // Remembered before the bounds are checked, so a board without a size is not tried again until
    // the screen changes. When the camera or the sprite is missing, the return above comes first,
    // and onFrame keeps trying for as long as the sizes differ.
    fittedScreen_ = screen;
    const float aspect = screen.x / screen.y;
    // The board as made, so that every board size fits the screen whole.
    const engine::Vec2 bounds = sprite->WorldBounds().size;
    if (bounds.x <= 0.0F || bounds.y <= 0.0F) {
        return;
    }
    const float boardAspect = bounds.x / bounds.y;
    // The orthographic size is half the visible height. On a screen at least as wide in shape as
    // the board the height decides: a board of 8 x 8 gives 4. On a narrower one the width decides:
    // at an aspect of 0.5 the same board gives 2 * 8 / kWidthFitDivisor, where a divisor of 2
    // would make the width fit exactly.
    const float fitted = aspect >= boardAspect
                             ? bounds.y * 0.5F
                             : boardAspect / aspect * (bounds.y / kWidthFitDivisor);
    // The screen's layout may want the board smaller (a small window) or off centre (landscape,
    // where the heads-up display stands beside it).
    const BoardView view = ViewBoardIn(LayOutGameScreen(screen), screen, bounds, fitted);
    camera->SetOrthographicSize(view.orthographicSize);
    const engine::Vec3 boardCentre = sprite->Object().Position();
    const float depth = camera->Object().Position().z;
    // Only x and y follow the board; the camera keeps its own depth.
    camera->Object().SetPosition(
        {boardCentre.x + view.cameraOffset.x, boardCentre.y + view.cameraOffset.y, depth});
}

void GameManager::RegenBoard() {
    // The game left behind is over: it must not resume, even before the new game's first store.
    if (GamePlayController* controller = Controller()) {
        controller->ForgetUnfinishedGame();
    }
    // Reset here as well as by GenerateBoard, which leaves the clock alone when the template
    // fails.
    gameTime = 0.0F;
    if (CheckerBoard* board = boardgame.Get()) {
        board->Object().Destroy();
    }
    // Emptied explicitly, so that no handle to the old board is left if GenerateBoard makes no new
    // one.
    boardgame = engine::Handle<CheckerBoard>();
    LoadSetting(Settings());
    GenerateBoard(nullptr, 0, 0, 0.0F);
    // The new board starts with the template's pictures, so the remembered skin is put on again.
    // The arguments are copies, which is why changeSkin can move them back into the same members.
    changeSkin(skinBoard, skinPlayer, skinEnemy);
}

void GameManager::changeSkin(engine::PictureRef boardSkin, engine::PictureRef player,
                             engine::PictureRef enemy) {
    if (engine::Sprite* sprite = boardSpriteRenderer.Get()) {
        sprite->SetPicture(boardSkin);
    }
    if (CheckerBoard* board = boardgame.Get()) {
        board->UpdatePieceSkin(player, enemy);
    }
    // Moved only after their last use above. They are stored even when there is no board, for the
    // next one that RegenBoard makes.
    skinBoard = std::move(boardSkin);
    skinPlayer = std::move(player);
    skinEnemy = std::move(enemy);
}

void GameManager::pauseGame() {
    // Stops the clock: updateTimeCount adds nothing while this is off.
    isPlaying = false;
    if (CheckerBoard* board = boardgame.Get()) {
        // A page or a question over the game finds the game's own position on the board.
        board->ReturnToGame();
        board->pauseGame();
    }
}

void GameManager::unpauseGame() {
    // A finished match stays as it ended: its clock and its board do not start again when a
    // page or a dialog over it closes.
    if (matchOver_) {
        return;
    }
    isPlaying = true;
    if (CheckerBoard* board = boardgame.Get()) {
        // Read again on each return, as the setting may have changed while the match was paused.
        board->SetShowHint(Settings().ShowHint == 1);
        board->unpauseGame();
    }
}

void GameManager::Undo() {
    if (CheckerBoard* board = boardgame.Get()) {
        board->Undo();
    }
}

bool GameManager::RecordGame(PdnOutcome outcome) {
    const CheckerBoard* board = boardgame.Get();
    if (board == nullptr || !board->logic) {
        // Nothing to record counts as success, so that EndGame does not take it for a failed write
        // and keep the stored turn.
        return true;
    }
    // The result is counted below whether or not the write succeeds; only the return value tells
    // the caller about a failure.
    const bool written = AppendGameRecord(
        GameRecordPath(engine::PersistentDataPath()),
        GameRecordText(*board->logic, board->CurrentTurn, GameMode, outcome, PdnDateToday()));
    // The player plays RED against the computer; of two players RED is Player 1.
    switch (outcome) {
        case PdnOutcome::RedWins:
            ResultRecord::Add(GameMode, GameResult::Win);
            break;
        case PdnOutcome::BlackWins:
            ResultRecord::Add(GameMode, GameResult::Loss);
            break;
        case PdnOutcome::Draw:
            ResultRecord::Add(GameMode, GameResult::Draw);
            break;
        // An unfinished game is written to the record but counts as no win, loss or draw.
        case PdnOutcome::Unfinished:
            break;
    }
    return written;
}

void GameManager::EndGame(Role winner) {
    bool recorded = true;
    // A second report of the end of the same match adds no second record and no second result.
    if (!matchOver_) {
        recorded = RecordGame(winner == Role::RED ? PdnOutcome::RedWins : PdnOutcome::BlackWins);
    }
    // Set before anything else can ask for the match to go on, since unpauseGame turns back on
    // this flag.
    matchOver_ = true;
    isPlaying = false;
    pauseGame();
    // A finished game is never resumed; but while its record could not be written, its last
    // stored turn stays on disk, so that the game is not lost altogether.
    if (GamePlayController* controller = Controller()) {
        controller->ForgetUnfinishedGame(/*keepFile=*/!recorded);
    }
    // The delayed calls below capture this handle and plain values, not the manager, and look the
    // layout up again when the delay is over, because the screen may have closed by then.
    const engine::Handle<engine::SceneObject> parent = cMain;
    if (GameMode == GameModeType::TWOPLAYER) {
        const std::int32_t typeWin = winner == Role::BLACK ? 0 : 1;
        WaitExtension::Wait(*this, kDialogDelay, [parent, typeWin] {
            if (engine::SceneObject* layout = parent.Get()) {
                TwoResultDialog::show(*layout, typeWin);
            }
        });
    } else if (winner == Role::RED) {
        // The time is kept in whole seconds, expressed in milliseconds: 83.7 s becomes 83000. It
        // is capped before the conversion, since a double beyond the range of the integer must not
        // be cast to it.
        const double wholeSeconds = std::floor(static_cast<double>(gameTime));
        const double milliseconds = wholeSeconds * 1000.0;
        const std::int32_t time =
            milliseconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
                ? std::numeric_limits<std::int32_t>::max()
                : static_cast<std::int32_t>(milliseconds);
        // A game won with a suggested move is not the player's own: it sets no best time.
        const CheckerBoard* board = boardgame.Get();
        const bool helped = board != nullptr && board->SuggestionUsed();
        std::int32_t best = getBestTime();
        // Only a strictly shorter time is saved. best is replaced before the dialog call captures
        // it, so a new record is shown as both the time and the best time.
        if (!helped && time < best) {
            best = time;
            saveBestTime(best);
        }
        // Worked out now, because GameMode may belong to another game by the time the dialog
        // opens.
        const bool hasNext = NextStrength(GameMode).has_value();
        WaitExtension::Wait(*this, kDialogDelay, [parent, best, time, hasNext, helped] {
            if (engine::SceneObject* layout = parent.Get()) {
                if (ResultDialog* dialog = ResultDialog::show(*layout, best, time, 0, 0)) {
                    dialog->ShowFinish(hasNext, helped);
                }
            }
        });
    } else {
        WaitExtension::Wait(*this, kDialogDelay, [parent] {
            if (engine::SceneObject* layout = parent.Get()) {
                LoseDialog::show(*layout);
            }
        });
    }
    // Called straight away, while the dialogs above still wait for their delay; without an ad
    // manager the step is left out.
    if (AdManager* ads = AdManager::instance()) {
        ads->ShowInt();
    }
}

void GameManager::SuggestDrawGame() {
    // Paused before the question is put, so that its time is not counted. A refusal resumes the
    // match through unpauseGame, and an agreement goes to AgreeDraw.
    pauseGame();
    engine::SceneObject* parent = cMain.Get();
    const engine::Handle<GameManager> self = engine::HandleTo(*this);
    MsgBox* box = nullptr;
    // Without a layout to hold the question box stays null, which leads to the same resumption
    // below.
    if (parent != nullptr) {
        box = MsgBox::ShowDialogYesNo(
            *parent, kDrawTitle, kDrawMessage,
            [self] {
                if (GameManager* manager = self.Get()) {
                    manager->AgreeDraw();
                }
            },
            [self] {
                if (GameManager* manager = self.Get()) {
                    manager->unpauseGame();
                }
            });
    }
    if (box == nullptr) {
        // No question could be asked (another box is open): the match goes on rather than
        // staying paused with nothing to answer.
        unpauseGame();
    }
}

void GameManager::StoreSnapshot(const std::shared_ptr<CheckersLogic>& logic, std::int32_t moveRed,
                                std::int32_t moveBlack) {
    // Without a controller there is nowhere to store the turn, and it is let go.
    if (GamePlayController* controller = Controller()) {
        controller->StoreSnapShot(logic, moveRed, moveBlack);
    }
}

void GameManager::GameStarted() {
    // The clock waits for this, so the time before the board reports the start is not counted.
    gameStarted = true;
}

void GameManager::UpdateMoveCountVisually(std::int32_t player, std::int32_t ai) {
    if (GamePlayController* controller = Controller()) {
        controller->UpdateMoveCountVisually(player, ai);
    }
}

void GameManager::UpdatePieceCountVisually(std::int32_t player, std::int32_t ai) {
    if (GamePlayController* controller = Controller()) {
        controller->UpdatePiecesVisually(player, ai);
    }
}

void GameManager::UpdateCurrentTurnVisually(bool player, bool /*AI*/) {
    if (GamePlayController* controller = Controller()) {
        controller->UpdateCurrentTurnVisually(player, false);
    }
}

void GameManager::setControllerTimeUi(engine::Label* txtTime) {
    // Passing null detaches the label; the time goes on being counted without being shown.
    controllerTimeTxt =
        txtTime != nullptr ? engine::HandleTo(*txtTime) : engine::Handle<engine::Label>();
}

// Gives minutes and seconds, with the minutes starting again after each hour: 125 s gives 02:05,
// and so does 3725 s. Negative input shows as 00:00.
std::string GameManager::FormatClock(std::int64_t wholeSeconds) {
    if (wholeSeconds < 0) {
        wholeSeconds = 0;
    }
    // Both numbers stay between 0 and 59, so the text is five characters and its end mark, which
    // fits.
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((wholeSeconds / 60) % 60),
                  static_cast<int>(wholeSeconds % 60));
    return text;
}

void GameManager::updateTimeCount() {
    // Looking back at a move is no time spent on the game.
    const CheckerBoard* board = boardgame.Get();
    if (isPlaying && gameStarted && (board == nullptr || !board->IsViewing())) {
        gameTime += GetWorld().Time().DeltaTime();
        // The label shows whole seconds: the next one needs a frame even if nothing moves.
        if (std::isfinite(gameTime) && GetWorld().Time().TimeScale() > 0.0F) {
            // The rest of the current second is divided by the time scale to get the real wait: at
            // 12.25 s and a scale of 0.5, the 0.75 s left takes 1.5 s. A scale of zero is ruled
            // out above, as it would divide by zero.
            GetWorld().RequestFrameIn((std::floor(gameTime) + 1.0F - gameTime) /
                                      GetWorld().Time().TimeScale());
        }
    }
    // Written on each call, also while the match is paused, so a label attached later shows the
    // right time at once.
    if (engine::Label* label = controllerTimeTxt.Get()) {
        // Clamped first: a float past the range of an integer must not be converted.
        const double seconds = std::isfinite(gameTime) ? std::floor(gameTime) : 0.0;
        // The upper bound of 1e15 is well inside the range of a 64-bit integer. A time that is not
        // finite shows as 00:00.
        label->SetText(FormatClock(static_cast<std::int64_t>(std::clamp(seconds, 0.0, 1e15))));
    }
}

void GameManager::onFrame() {
    // A resized window keeps the whole board in view.
    if (engine::Screen::Of(GetWorld()).Size() != fittedScreen_) {
        SetCamera();
    }
    updateTimeCount();
}

// Only the five strengths of the computer have a best time. This switch and the one in
// saveBestTime must name the same modes, or a time would be compared with one value and saved to
// another.
std::int32_t GameManager::getBestTime() const {
    const GameInfo& info = Settings();
    switch (GameMode) {
        case GameModeType::EASY:
            return info.BestTimeEasy;
        case GameModeType::MEDIUM:
            return info.BestTimeMedium;
        case GameModeType::HARD:
            return info.BestTimeHard;
        case GameModeType::EXPERT:
            return info.BestTimeExpert;
        case GameModeType::MASTER:
            return info.BestTimeMaster;
        default:
            return GameInfo::kNoBestTime;
    }
}

void GameManager::saveBestTime(std::int32_t value) {
    GameInfo& info = Settings();
    switch (GameMode) {
        case GameModeType::EASY:
            info.BestTimeEasy = value;
            break;
        case GameModeType::MEDIUM:
            info.BestTimeMedium = value;
            break;
        case GameModeType::HARD:
            info.BestTimeHard = value;
            break;
        case GameModeType::EXPERT:
            info.BestTimeExpert = value;
            break;
        case GameModeType::MASTER:
            info.BestTimeMaster = value;
            break;
        default:
            break;
    }
    // The value is already in the shared settings at this point, so a failed write does not undo
    // it for the games still to come in this run.
    if (!info.SaveData()) {
        engine::Log::Warning("the new best time could not be written; it is kept for this run");
    }
}

// Looked up afresh on each call and null when there is no such component, so callers check the
// result before using it.
GamePlayController* GameManager::Controller() const {
    return GetComponent<GamePlayController>();
}

}  // namespace draughts
