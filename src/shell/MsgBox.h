#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace draughts {

// A yes/no question over a screen, made from the layout "prefabs/msgBox". It pops in, runs the
// action of the button pressed and pops out again; only one box is open at a time.
class MsgBox : public engine::Component {
public:
    static constexpr std::string_view kLayout = "prefabs/msgBox";

    // Parts of the layout, set by its builder.
    engine::Handle<engine::Label> txtTitle;
    engine::Handle<engine::Label> txtTexMessage;
    engine::Handle<engine::Button> btnYes;
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::CanvasGroup> groupAlpha;

    // Set while a box is open; a request to open another meanwhile is dropped.
    inline static bool isShow = false;

    std::function<void()> btnYesCallback;
    std::function<void()> btnNoCallback;

    // Opens a box under `parentLayout`. Without a No action the box has only its Yes button.
    // Returns the box, or nullptr when the request was dropped (a box is open) or the layout is
    // missing.
    static MsgBox* ShowDialogYesNo(engine::SceneObject& parentLayout, std::string_view title,
                                   std::string_view content, std::function<void()> btnYesCallback,
                                   std::function<void()> btnNoCallback = {});

    // The box of `world` that is open and not yet answered, or nullptr.
    static MsgBox* OpenIn(engine::World& world);

    // Fills the box: a non-empty title or message replaces the layout's own text.
    void show(std::string_view title, std::string_view content, std::function<void()> onYes,
              std::function<void()> onNo);

    // The buttons: click sound, the button's action, then the box closes. A box answers once.
    void onYesClick();
    void onNoClick();
    void onClosePopup();

    // The closing animation; the box removes itself when it ends.
    virtual void DismissAnimation();
    void OnDismissDialog();

protected:
    // A box removed with its screen before it was answered no longer counts as open.
    void onDestroy() override;

private:
    void Answer(const std::function<void()>& action);

    bool opened_ = false;    // this box set isShow
    bool answered_ = false;  // a button was pressed
};

}  // namespace draughts
