/*
 * Opens a yes/no box from a layout, runs the chosen action and animates the box away. A static
 * flag admits one box at a time, while two flags in each box record whether it holds that static
 * flag and whether it was answered. A button press goes through Answer, which runs the action and
 * then starts the closing tweens; the end of the shrink destroys the object.
 */
#include "shell/MsgBox.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Ease.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "shell/SoundController.h"

namespace draughts {

namespace {

constexpr float kPopInSeconds = 0.5F;
constexpr float kShrinkSeconds = 0.3F;
constexpr float kFadeSeconds = 0.15F;
constexpr engine::Vec3 kSingleButtonPosition{30.0F, -280.0F, 0.0F};

}  // namespace

MsgBox* MsgBox::ShowDialogYesNo(engine::SceneObject& parentLayout, std::string_view title,
                                std::string_view content, std::function<void()> btnYesCallback,
                                std::function<void()> btnNoCallback) {
    if (isShow) {
        return nullptr;
    }
    engine::World& world = parentLayout.GetWorld();
    engine::SceneObject* copy = world.Instantiate(kLayout);
    if (copy == nullptr) {
        return nullptr;
    }
    MsgBox* box = copy->GetComponent<MsgBox>();
    if (box == nullptr) {
        engine::Log::Error(std::string("the layout ") + std::string(kLayout) +
                           " has no message box");
        copy->Destroy();
        return nullptr;
    }
    copy->SetParent(&parentLayout, engine::ParentMode::KeepWorld);
    copy->SetLocalScale(engine::Vec3::Uniform(0.0F));
    // Grows the box from scale 0 to 1 in half a second; OutBack overshoots the target a little
    // before settling.
    world.Tweens().Scale(*copy, 1.0F, kPopInSeconds).SetEase(engine::Ease::OutBack);
    box->show(title, content, std::move(btnYesCallback), std::move(btnNoCallback));
    // Set only after the layout was found and filled, so the early returns above leave the flag
    // clear for later requests.
    isShow = true;
    box->opened_ = true;
    return box;
}

MsgBox* MsgBox::OpenIn(engine::World& world) {
    for (MsgBox* box : world.FindComponents<MsgBox>()) {
        // While its action runs, a box is still opened_ but already answered_, so it is passed
        // over here.
        if (box->opened_ && !box->answered_) {
            return box;
        }
    }
    return nullptr;
}

void MsgBox::show(std::string_view title, std::string_view content, std::function<void()> onYes,
                  std::function<void()> onNo) {
    if (!title.empty()) {
        if (engine::Label* label = txtTitle.Get()) {
            label->SetText(std::string(title));
        }
    }
    if (!content.empty()) {
        if (engine::Label* label = txtTexMessage.Get()) {
            label->SetText(std::string(content));
        }
    }
    btnYesCallback = std::move(onYes);
    btnNoCallback = std::move(onNo);
    // Tests the member, since onNo has been moved from by now.
    if (!btnNoCallback) {
        if (engine::Button* no = btnNo.Get()) {
            no->Object().SetActive(false);
        }
        if (engine::Button* yes = btnYes.Get()) {
            yes->Object().SetLocalPosition(kSingleButtonPosition);
            // A layout pass places the button from its rectangle; move that too.
            if (auto* rect = yes->GetComponent<engine::ScreenRect>()) {
                rect->SetAnchoredPosition({kSingleButtonPosition.x, kSingleButtonPosition.y});
            }
        }
    }
}

void MsgBox::onYesClick() {
    Answer(btnYesCallback);
}

void MsgBox::onNoClick() {
    Answer(btnNoCallback);
}

void MsgBox::Answer(const std::function<void()>& action) {
    if (answered_) {
        return;
    }
    // Set before the action runs, so a second press, even one made from inside the action, does
    // nothing.
    answered_ = true;
    SoundController::ClickPlaySound();
    if (action) {
        // A copy: the action may replace the box's own actions.
        const std::function<void()> run = action;
        run();
    }
    // Closing comes after the action, so isShow is still true while it runs and a box requested
    // from inside it is dropped.
    onClosePopup();
}

void MsgBox::onClosePopup() {
    DismissAnimation();
    // Cleared as the shrink starts, not when it ends, so the next box can open while this one is
    // still disappearing.
    isShow = false;
    opened_ = false;
}

void MsgBox::DismissAnimation() {
    engine::TweenSystem& tweens = GetWorld().Tweens();
    // The shrink decides when the box is removed; the fade below takes 0.15 s of its 0.3 s and is
    // over first.
    tweens.Scale(Object(), 0.0F, kShrinkSeconds).OnComplete([this] { OnDismissDialog(); });
    if (engine::CanvasGroup* group = groupAlpha.Get()) {
        group->SetOpacity(1.0F);
        tweens.Fade(*group, 0.0F, kFadeSeconds);
    }
    if (engine::SceneObject* parent = Object().Parent()) {
        if (auto* backdrop = parent->GetComponent<engine::Image>()) {
            tweens.Fade(*backdrop, 0.0F, 0.0F);
        }
    }
}

void MsgBox::OnDismissDialog() {
    Object().SetActive(false);
    Object().Destroy();
}

void MsgBox::onDestroy() {
    // A box that was closed normally has already released isShow, which may by now belong to a
    // newer box, so it is left alone here.
    if (opened_ && !answered_) {
        isShow = false;
    }
    opened_ = false;
}

}  // namespace draughts
