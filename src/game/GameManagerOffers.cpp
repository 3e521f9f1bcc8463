// Resigning and offering a draw: the two ways a player ends a match before its end.
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/DrawOffer.h"
#include "game/GameManager.h"
#include "game/GamePlayController.h"
#include "match/CheckerBoard.h"
#include "shell/MsgBox.h"

namespace draughts {

namespace {

constexpr std::string_view kResignTitle = "Resign?";
constexpr std::string_view kResignMessage = "Do you want to give up this game?";
constexpr std::string_view kDrawDeclined = "The computer plays on";
constexpr std::string_view kDrawAccepted = "Draw agreed";

}  // namespace

bool GameManager::TakesOffers() {
    const CheckerBoard* board = boardgame.Get();
    const engine::SceneObject* parent = cMain.Get();
    return !matchOver_ && board != nullptr && board->logic && parent != nullptr &&
           MsgBox::OpenIn(GetWorld()) == nullptr;
}

void GameManager::AgreeDraw() {
    RecordGame(PdnOutcome::Draw);
    RegenBoard();
}

void GameManager::Resign() {
    if (!TakesOffers()) {
        return;
    }
    pauseGame();
    const engine::Handle<GameManager> self = engine::HandleTo(*this);
    const MsgBox* box = MsgBox::ShowDialogYesNo(
        *cMain.Get(), kResignTitle, kResignMessage,
        [self] {
            GameManager* manager = self.Get();
            const CheckerBoard* board = manager != nullptr ? manager->boardgame.Get() : nullptr;
            if (board == nullptr) {
                return;
            }
            // Against the computer the player (RED) gives up; of two players, the one to move.
            const Role loser =
                manager->GameMode == GameModeType::TWOPLAYER ? board->CurrentTurn : Role::RED;
            manager->EndGame(loser == Role::RED ? Role::BLACK : Role::RED);
        },
        [self] {
            if (GameManager* manager = self.Get()) {
                manager->unpauseGame();
            }
        });
    if (box == nullptr) {
        unpauseGame();
    }
}

void GameManager::OfferDraw() {
    if (!TakesOffers()) {
        return;
    }
    if (GameMode == GameModeType::TWOPLAYER) {
        SuggestDrawGame();
        return;
    }
    CheckerBoard& board = *boardgame.Get();
    board.ReturnToGame();
    // The search scores the position as it stands, whoever is to move.
    const bool accepted = ComputerAcceptsDraw(*board.logic, board.CurrentTurn);
    if (accepted) {
        AgreeDraw();
    }
    if (GamePlayController* screen = Controller()) {
        screen->ShowMessage(accepted ? kDrawAccepted : kDrawDeclined);
    }
}

}  // namespace draughts
