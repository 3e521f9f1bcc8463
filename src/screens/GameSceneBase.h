#pragma once

#include "engine/core/Component.h"
#include "shell/MessageEvents.h"

namespace draughts {

// The base of the screen controllers (menu, settings page, game screen). Every frame, while the
// screen is active, it answers a press of the back key and then runs UpdateState(). A screen that
// joins the message registry with StartListenMessage leaves it with EndListenMessage before it is
// destroyed (and at the latest when the component itself goes away).
class GameSceneBase : public engine::Component, public virtual IMessageEventListener {
public:
    ~GameSceneBase() override;

    // The back key while the current screen is not the settings page. Plays the click.
    virtual void OnBackButtonPressed();
    // The back key while the current screen is the settings page. Plays the click.
    virtual void OnDisableTopLayoutPressed();
    // Screen-specific work of every frame, after the back-key test.
    virtual void UpdateState() {}

    void StartListenMessage();
    void EndListenMessage();

protected:
    GameSceneBase() = default;

    void UpdateBackButtonPressed();
    // Derived screens that override onFrame call this one first.
    void onFrame() override;

private:
    bool listening_ = false;
};

}  // namespace draughts
