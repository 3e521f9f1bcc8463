/*
 * Builds two object trees in code and registers the function that builds each one under a name in
 * the template registry. Each builder gets a root object and adds components and children to it.
 * The message box builder also stores handles to its group, labels and buttons in the MsgBox
 * component and connects the two buttons to it, so the component works on parts it did not create.
 */
#include "scenes/ShellLayouts.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/PictureStore.h"
#include "shell/AdManager.h"
#include "shell/MsgBox.h"

namespace draughts {

namespace {

using engine::Color;
using engine::Vec2;

// Passed for all three anchor arguments in Place, so positions are offsets from the parent's
// centre, with y growing upwards.
constexpr Vec2 kCentre{0.5F, 0.5F};
constexpr Color kTitle = Color::FromBytes(255, 255, 255);
constexpr Color kInk = Color::FromBytes(28, 48, 86);
constexpr Color kButtonText = Color::FromBytes(30, 70, 130);

void BuildAdManager(engine::SceneObject& root) {
    AdManager& ads = root.AddComponent<AdManager>();
    ads.MinimumToShowInt = kAdvertPauseMinimum;
    ads.MaximumToShowInt = kAdvertPauseMaximum;
}

engine::ScreenRect& Place(engine::SceneObject& object, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<engine::ScreenRect>();
    rect.Place(kCentre, kCentre, kCentre, position, size);
    return rect;
}

// Makes a child object with wrapped text. It takes no input because in AddButton a label covers
// most of the button's face, and a press on the text has to reach the button.
engine::Label& AddLabel(engine::SceneObject& parent, std::string name, std::string text,
                        Vec2 position, Vec2 size, float fontSize, bool bold, Color colour) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, position, size);
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetBold(bold);
    label.SetWrap(true);
    label.SetColour(colour);
    label.SetReceivesInput(false);
    return label;
}

// Makes a child object of 320 x 120 units with a picture as its face, a Button that uses that face
// as its target graphic, and a bold text on top.
engine::Button& AddButton(engine::SceneObject& parent, std::string name, std::string text,
                          Vec2 position) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, position, {320.0F, 120.0F});
    auto& face = object.AddComponent<engine::Image>();
    face.SetPicture(engine::PictureStore::Load("ui/button"));
    // Without the picture a plain colour fills the face, so the button can still be seen.
    if (!face.Picture()) {
        face.SetColour(Color::FromBytes(196, 120, 52));
    }
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    // The text area leaves 10 units free at the left and right of the face (300 of 320) and sits 4
    // units above its centre.
    AddLabel(object, "Text", std::move(text), {0.0F, 4.0F}, {300.0F, 100.0F}, 54.0F, true,
             kButtonText);
    return button;
}

// A panel of 900 x 800 canvas units in the middle of its parent: the title on its header band, the
// message below, and the Yes and No buttons side by side near its lower edge, as far from its
// centre each (a Yes alone moves to x 30).
void BuildMsgBox(engine::SceneObject& root) {
    Place(root, {0.0F, 0.0F}, {900.0F, 800.0F});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& panel = root.AddComponent<engine::Image>();
    panel.SetPicture(engine::PictureStore::Load("ui/panel_msgbox"));
    if (!panel.Picture()) {
        panel.SetColour(Color::FromBytes(250, 236, 205));
    }
    auto& box = root.AddComponent<MsgBox>();
    box.groupAlpha = engine::HandleTo(group);
    box.txtTitle = engine::HandleTo(
        AddLabel(root, "Title", "Draughts", {0.0F, 250.0F}, {800.0F, 110.0F}, 68.0F, true, kTitle));
    box.txtTexMessage = engine::HandleTo(AddLabel(root, "Message", "Are you sure?", {0.0F, -50.0F},
                                                  {740.0F, 240.0F}, 50.0F, false, kInk));
    // The panel's lower edge is at y -400. The buttons span -340 to -220, which leaves 60 units
    // below them and 50 up to the message, whose area ends at -170. In x they span -360 to -40 and
    // 40 to 360.
    engine::Button& yes = AddButton(root, "Yes", "Yes", {-200.0F, -280.0F});
    engine::Button& no = AddButton(root, "No", "No", {200.0F, -280.0F});
    box.btnYes = engine::HandleTo(yes);
    box.btnNo = engine::HandleTo(no);
    // The listeners keep a handle, not a reference: once the box is gone Get() gives null and a
    // click does nothing.
    const engine::Handle<MsgBox> handle = engine::HandleTo(box);
    yes.OnClick().AddListener([handle] {
        if (MsgBox* target = handle.Get()) {
            target->onYesClick();
        }
    });
    no.OnClick().AddListener([handle] {
        if (MsgBox* target = handle.Get()) {
            target->onNoClick();
        }
    });
}

}  // namespace

void RegisterShellLayouts(engine::TemplateRegistry& templates) {
    templates.Register("AdManager", BuildAdManager);
    // The name is taken from MsgBox itself, so a change of the constant carries over to the
    // registration.
    templates.Register(std::string(MsgBox::kLayout), BuildMsgBox);
}

}  // namespace draughts
