/*
 * Builds the end-of-game dialogs from their layouts, fills them in, and closes them with an
 * animation once the player answers. Each show method runs Open, gives up with nullptr if that
 * fails, and otherwise prepares the dialog with its sound and its stretch over the parent. The
 * button handlers go through Answer, which lets one answer through, broadcasts the choice if there
 * is one and then starts the closing. Destruction normally waits for the closing animation, so an
 * answered dialog lives on for a moment.
 */
#include "game/ResultDialogs.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Ease.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "settings/GameInfo.h"
#include "shell/MessageEventMgr.h"
#include "shell/MessageEvents.h"
#include "shell/RectTransformExtensions.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

// The fade is shorter than the shrink, whose end destroys the dialog, so the popup is already
// invisible by then.
constexpr float kPopupFadeSeconds = 0.3F;
constexpr float kPopupShrinkSeconds = 0.4F;

void Broadcast(const std::function<void(IMessageEventPauseGamePlay&)>& message) {
    MessageEventMgr::Default().BroadcastEvent<IMessageEventPauseGamePlay>(message);
}

void SetText(const engine::Handle<engine::Label>& label, std::string_view text) {
    if (engine::Label* target = label.Get()) {
        target->SetText(std::string(text));
    }
}

}  // namespace

std::string FormatMilliseconds(std::int32_t milliseconds) {
    const std::int32_t seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    char text[8];
    // Minutes wrap at the hour: 3725000 ms is 3725 s, or 62 minutes and 5 seconds, shown as 02:05.
    // Five characters and the terminator fit the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((seconds / 60) % 60),
                  static_cast<int>(seconds % 60));
    return text;
}

// ---- EndGameDialog ----

engine::SceneObject* EndGameDialog::Copy(std::string_view path, engine::SceneObject& parent) {
    engine::SceneObject* copy = parent.GetWorld().Instantiate(path);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetParent(&parent, engine::ParentMode::KeepWorld);
    // Set after the new parent, because keeping the world placement can change the local scale.
    copy->SetLocalScale(engine::Vec3::One());
    return copy;
}

// Defined here and not in the header, so only code in this source file can instantiate it; a
// dialog elsewhere that calls it would not link.
template <class T>
T* EndGameDialog::Open(std::string_view path, engine::SceneObject& parent) {
    engine::SceneObject* copy = Copy(path, parent);
    if (copy == nullptr) {
        return nullptr;
    }
    T* dialog = copy->GetComponent<T>();
    if (dialog == nullptr) {
        engine::Log::Error("the layout " + std::string(path) + " has no dialog component");
        // A copy without the component would stay on the parent with nothing to close it; the null
        // dialog is then returned.
        copy->Destroy();
    }
    return dialog;
}

void EndGameDialog::StretchOverParent() {
    if (auto* rect = GetComponent<engine::ScreenRect>()) {
        RectTransformExtensions::SetAnchor(*rect, AnchorPresets::StretchAll, 0.0F, 0.0F,
                                           kOpenSeconds, engine::Ease::OutCubic);
    }
}

// Runs sound, broadcast and close in that order, so listeners hear the choice before the closing
// starts. message may be empty, but close is called without a test and must not be.
void EndGameDialog::Answer(bool click,
                           const std::function<void(IMessageEventPauseGamePlay&)>& message,
                           const std::function<void()>& close) {
    if (answered_) {
        return;
    }
    // Set before the broadcast, so a listener that leads back here, or a second press during the
    // closing animation, is ignored.
    answered_ = true;
    if (click) {
        SoundController::ClickPlaySound();
    }
    if (message) {
        Broadcast(message);
    }
    close();
}

// ---- ResultDialog ----

ResultDialog* ResultDialog::show(engine::SceneObject& parentLayout, std::int32_t bestTime,
                                 std::int32_t currentTime, std::int32_t newRate,
                                 std::int32_t oldRate) {
    ResultDialog* dialog = Open<ResultDialog>(kLayout, parentLayout);
    if (dialog == nullptr) {
        return nullptr;
    }
    dialog->updateInfo(bestTime, currentTime, newRate, oldRate);
    SoundController::PlayWinSound();
    dialog->StretchOverParent();
    return dialog;
}

// Despite the names both times are milliseconds: secondOld is the best time and secondnew this
// game's. The rates are just stored here.
void ResultDialog::updateInfo(std::int32_t secondOld, std::int32_t secondnew, std::int32_t newRate,
                              std::int32_t oldRate) {
    mSecondOld = secondOld;
    mSecondnew = secondnew;
    mNewRate = newRate;
    mOldRate = oldRate;
    SetText(currentTimeTxt, FormatMilliseconds(secondnew));
    // A game won with help leaves the strength without a best time until a win of its own.
    SetText(newTimeBest,
            secondOld == GameInfo::kNoBestTime ? "--:--" : FormatMilliseconds(secondOld));
}

void ResultDialog::ShowFinish(bool hasNextStrength, bool withHelp) {
    if (engine::Button* next = btnNextStage.Get()) {
        next->Object().SetActive(hasNextStrength);
    }
    if (engine::Label* note = helpNote.Get()) {
        note->Object().SetActive(withHelp);
    }
}

// The closing lambda can capture this because Answer calls it before returning; it is not kept.
void ResultDialog::onMenuClick() {
    Answer(
        true, [](IMessageEventPauseGamePlay& listener) { listener.onGoToHome(); },
        [this] { ShrinkAndFade(); });
}

void ResultDialog::onPlayAgain() {
    Answer(
        true, [](IMessageEventPauseGamePlay& listener) { listener.onPlayAgainPlay(); },
        [this] { ShrinkAndFade(); });
}

void ResultDialog::onPlayNextStage() {
    Answer(
        true, [](IMessageEventPauseGamePlay& listener) { listener.onPlayNextStagePlay(); },
        [this] { ShrinkAndFade(); });
}

void ResultDialog::CloseOnBackKey() {
    Answer(false, nullptr, [this] { ShrinkAndFade(); });
}

void ResultDialog::ShrinkAndFade() {
    engine::CanvasGroup* popup = Popup.Get();
    // Without a popup there is nothing to animate, so no completion would come to destroy the
    // dialog.
    if (popup == nullptr) {
        Object().Destroy();
        return;
    }
    engine::TweenSystem& tweens = GetWorld().Tweens();
    tweens.Fade(*popup, 0.0F, kPopupFadeSeconds);
    // A handle and not this, since the dialog may be gone, for example with its screen, before the
    // shrink ends.
    const engine::Handle<engine::SceneObject> dialog = Object().GetHandle();
    tweens.Scale(popup->Object(), 0.0F, kPopupShrinkSeconds).OnComplete([dialog] {
        if (engine::SceneObject* object = dialog.Get()) {
            object->Destroy();
        }
    });
}

// ---- DismissableDialog ----

void DismissableDialog::DismissAnimation() {
    engine::TweenSystem& tweens = GetWorld().Tweens();
    if (engine::SceneObject* parent = Object().Parent()) {
        if (auto* backdrop = parent->GetComponent<engine::Image>()) {
            // The parent's backdrop goes in zero seconds while the dialog itself shrinks for
            // kDismissSeconds.
            tweens.Fade(*backdrop, 0.0F, 0.0F);
        }
    }
    const engine::Handle<DismissableDialog> self = engine::HandleTo(*this);
    tweens.Scale(Object(), 0.0F, kDismissSeconds).OnComplete([self] {
        if (DismissableDialog* dialog = self.Get()) {
            dialog->OnDismissDialog();
        }
    });
}

void DismissableDialog::OnDismissDialog() {
    Object().SetActive(false);
    Object().Destroy();
}

void DismissableDialog::onMenuClick() {
    Answer(
        true, [](IMessageEventPauseGamePlay& listener) { listener.onGoToHome(); },
        [this] { DismissAnimation(); });
}

void DismissableDialog::onPlayAgain() {
    Answer(
        true, [](IMessageEventPauseGamePlay& listener) { listener.onPlayAgainPlay(); },
        [this] { DismissAnimation(); });
}

void DismissableDialog::onClosePopup() {
    Answer(false, nullptr, [this] { DismissAnimation(); });
}

// ---- LoseDialog ----

LoseDialog* LoseDialog::show(engine::SceneObject& parentLayout) {
    LoseDialog* dialog = Open<LoseDialog>(kLayout, parentLayout);
    if (dialog == nullptr) {
        return nullptr;
    }
    if (auto* rect = dialog->GetComponent<engine::ScreenRect>()) {
        rect->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        rect->SetPivot({0.5F, 0.5F});
    }
    dialog->StretchOverParent();
    SoundController::PlayLoseSound();
    return dialog;
}

// ---- TwoResultDialog ----

TwoResultDialog* TwoResultDialog::show(engine::SceneObject& parentLayout, std::int32_t typeWin) {
    TwoResultDialog* dialog = Open<TwoResultDialog>(kLayout, parentLayout);
    if (dialog == nullptr) {
        return nullptr;
    }
    dialog->updateWin(typeWin);
    SoundController::PlayWin2Sound();
    dialog->StretchOverParent();
    return dialog;
}

// Only 1 counts as a win for RED, whose title is the bottom one; any other value gives BLACK the
// win at the top.
void TwoResultDialog::updateWin(std::int32_t type) {
    const bool redWon = type == 1;
    SetText(bottitleImage, redWon ? kWinTitle : kLoseTitle);
    SetText(topTitleImage, redWon ? kLoseTitle : kWinTitle);
}

}  // namespace draughts
