#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
}  // namespace engine

namespace draughts {

class IMessageEventPauseGamePlay;

// "{0:00}:{1:00}" of the minutes (0 to 59) and seconds of a span of `milliseconds`; hours and
// milliseconds are not shown. A negative span shows as 00:00.
std::string FormatMilliseconds(std::int32_t milliseconds);

// What the three end-of-game dialogs share: they are made from a layout under a parent screen
// object, stretch over it, and their buttons tell the game screen what the player chose through
// a broadcast, then close the dialog. A dialog answers one button only.
class EndGameDialog : public engine::Component {
public:
    // Stretches the dialog's rectangle over its parent in kOpenSeconds.
    static constexpr float kOpenSeconds = 1.0F;

    // A button has been pressed, or the dialog was closed; it is on its way out.
    bool IsAnswered() const { return answered_; }
    // The back key: the dialog closes without a sound or a broadcast, leaving the finished game
    // on the board.
    virtual void CloseOnBackKey() = 0;

protected:
    // Copies the layout at `path` under `parent` (world placement kept, local scale 1); nullptr,
    // with an error in the log, when the layout is missing or has no T.
    template <class T>
    static T* Open(std::string_view path, engine::SceneObject& parent);
    static engine::SceneObject* Copy(std::string_view path, engine::SceneObject& parent);
    // The opening animation.
    void StretchOverParent();
    // Click sound, broadcast, then `close`; ignored once the dialog has answered.
    void Answer(bool click, const std::function<void(IMessageEventPauseGamePlay&)>& message,
                const std::function<void()>& close);

private:
    bool answered_ = false;
};

// The win dialog of a game against the computer: this game's time and the best time.
class ResultDialog : public EndGameDialog {
public:
    static constexpr std::string_view kLayout = "prefabs/WinWindow";

    engine::Handle<engine::Label> currentTimeTxt;
    engine::Handle<engine::Label> newTimeBest;
    engine::Handle<engine::Button> btnNextStage;
    // "with help" beside the time, shown only for a game won with a suggested move.
    engine::Handle<engine::Label> helpNote;
    std::int32_t mSecondOld = 0;
    std::int32_t mSecondnew = 0;
    std::int32_t mNewRate = 0;
    std::int32_t mOldRate = 0;
    // The panel, faded and shrunk as the dialog closes.
    engine::Handle<engine::CanvasGroup> Popup;

    // Times in milliseconds. Returns the dialog, or nullptr when the layout is missing.
    static ResultDialog* show(engine::SceneObject& parentLayout, std::int32_t bestTime,
                              std::int32_t currentTime, std::int32_t newRate, std::int32_t oldRate);
    void updateInfo(std::int32_t secondOld, std::int32_t secondnew, std::int32_t newRate,
                    std::int32_t oldRate);
    // Next goes to the next strength, so it is hidden when there is none; a game won with a
    // suggested move says so beside its time.
    void ShowFinish(bool hasNextStrength, bool withHelp);

    void onMenuClick();
    void onPlayAgain();
    void onPlayNextStage();
    void CloseOnBackKey() override;

private:
    void ShrinkAndFade();
};

// The closing animation the loss and two-player dialogs share.
class DismissableDialog : public EndGameDialog {
public:
    static constexpr float kDismissSeconds = 0.3F;

    virtual void DismissAnimation();
    void OnDismissDialog();

    void onMenuClick();
    void onPlayAgain();
    // Closes the dialog without a sound or a broadcast: the finished game stays on the board.
    void onClosePopup();
    void CloseOnBackKey() override { onClosePopup(); }
};

class LoseDialog : public DismissableDialog {
public:
    static constexpr std::string_view kLayout = "prefabs/LoseWindow";

    static LoseDialog* show(engine::SceneObject& parentLayout);
};

// The result of a two-player game, one title for each player: the top half faces the player
// at the top of the device (BLACK), the bottom half the player at the bottom (RED).
class TwoResultDialog : public DismissableDialog {
public:
    static constexpr std::string_view kLayout = "prefabs/2PlayersWindow";
    static constexpr std::string_view kWinTitle = "You Win !";
    static constexpr std::string_view kLoseTitle = "You Lose !";

    engine::Handle<engine::Label> topTitleImage;
    engine::Handle<engine::Label> bottitleImage;

    // `typeWin` 0 when BLACK won, 1 when RED won.
    static TwoResultDialog* show(engine::SceneObject& parentLayout, std::int32_t typeWin);
    void updateWin(std::int32_t type);
};

}  // namespace draughts
