/*
 * Runs each frame of a screen: first the back key, sent to one of two overridable handlers, then
 * the screen's own update. It also remembers whether the screen joined the message registry, so
 * leaving twice does no harm.
 */
#include "screens/GameSceneBase.h"

#include "engine/input/Input.h"
#include "settings/GameController.h"
#include "shell/MessageEventMgr.h"
#include "shell/SoundController.h"

namespace draughts {

GameSceneBase::~GameSceneBase() {
    // The registry holds plain references: never leave it pointing at a destroyed screen.
    EndListenMessage();
}

void GameSceneBase::OnBackButtonPressed() {
    SoundController::ClickPlaySound();
}

void GameSceneBase::OnDisableTopLayoutPressed() {
    SoundController::ClickPlaySound();
}

void GameSceneBase::StartListenMessage() {
    MessageEventMgr::Default().Register(*this, false);
    listening_ = true;
}

void GameSceneBase::EndListenMessage() {
    if (listening_) {
        MessageEventMgr::Default().UnRegister(*this);
        listening_ = false;
    }
}

void GameSceneBase::UpdateBackButtonPressed() {
    if (!engine::Input::Of(GetWorld()).BackKeyDown()) {
        return;
    }
    // The choice rests on the controller's current screen, not on this object, so a screen still
    // active under the settings page takes this branch too.
    if (GameController::Instance().CurrentSceneName() == SceneName::Settings) {
        OnDisableTopLayoutPressed();
    } else {
        OnBackButtonPressed();
    }
}

void GameSceneBase::onFrame() {
    UpdateBackButtonPressed();
    UpdateState();
}

}  // namespace draughts
