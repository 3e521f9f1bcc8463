/*
 * Creates the scene objects and UI components that screens are put together from, and returns a
 * reference to the part a caller may go on to configure. Placed widgets start in AddChild, which
 * makes the object and gives it a rectangle through Place; images, labels and input components are
 * then added on top. Face pictures come from PictureStore, with a flat colour standing in where
 * one fails to load. Buttons, drop-downs and the switch use their face image as target graphic and
 * share the tints of ButtonColours. No state is kept here between calls.
 */
#include "scenes/SceneWidgets.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/PictureStore.h"

namespace draughts::widgets {

using engine::Color;
using engine::Vec2;

namespace {

// Buttons darken a little under the finger and grey out when unusable.
engine::ColourSet ButtonColours() {
    // States not set here keep the defaults of ColourSet. The disabled tint also lowers alpha to
    // 160 of 255, about 63 percent.
    engine::ColourSet colours;
    colours.highlighted = Color::FromBytes(250, 250, 250);
    colours.pressed = Color::FromBytes(196, 196, 196);
    colours.disabled = Color::FromBytes(160, 160, 160, 160);
    return colours;
}

// A button on `object`: its tinted face picture, the shared colour set and the click handler.
engine::Button& AddButtonFace(engine::SceneObject& object, std::string_view picture,
                              Color faceColour, std::function<void()> onClick) {
    auto& face = object.AddComponent<engine::Image>();
    face.SetPicture(engine::PictureStore::Load(picture));
    // Set whether or not the picture loaded: it tints the near-white face, and without a picture
    // it still gives the rectangle its colour. AddImage differs and colours only a missing
    // picture.
    face.SetColour(faceColour);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    button.SetColours(ButtonColours());
    // Calling an empty std::function throws, so none is registered. The caller can still add
    // listeners to the returned button.
    if (onClick) {
        button.OnClick().AddListener(std::move(onClick));
    }
    return button;
}

}  // namespace

engine::Canvas& AddCanvas(engine::Scene& scene, std::string name, int order,
                          engine::SceneObject* camera) {
    engine::SceneObject& object = scene.CreateObject(std::move(name));
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetOrder(order);
    // Without a camera object SetCamera is not called and the canvas keeps its default mode. An
    // object passed in is expected to carry a Camera, as the one from AddCamera does.
    if (camera != nullptr) {
        canvas.SetCamera(camera->GetComponent<engine::Camera>());
    }
    return canvas;
}

engine::SceneObject& AddCamera(engine::Scene& scene, Color background) {
    engine::SceneObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    // This is half the visible height, so 5 gives the 10 world units. The whole object is
    // returned, not the component, because AddCanvas takes it in that form.
    camera.SetOrthographicSize(5.0F);
    camera.SetBackground(background);
    return object;
}

engine::ScreenRect& Place(engine::SceneObject& object, Vec2 position, Vec2 size, Vec2 anchor) {
    // An object that already has a rectangle is moved instead of getting a second one, so Place
    // may be called again on the same object.
    auto& rect = object.GetOrAddComponent<engine::ScreenRect>();
    // Both anchor corners are the same point, so the widget keeps its size when the parent's size
    // changes. The pivot is the centre, so `position` is where the middle goes: x 300 with width
    // 200 covers 200 to 400 from the anchor.
    rect.Place(anchor, anchor, kCentre, position, size);
    return rect;
}

engine::SceneObject& AddChild(engine::SceneObject& parent, std::string name, Vec2 position,
                              Vec2 size, Vec2 anchor) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, position, size, anchor);
    return object;
}

engine::SceneObject& AddFullScreen(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    // Fill stretches the rectangle with the parent, where Place would give it a fixed size.
    object.AddComponent<engine::ScreenRect>().Fill();
    return object;
}

engine::Image& AddImage(engine::SceneObject& parent, std::string name, std::string_view picture,
                        Vec2 position, Vec2 size, Color fallback) {
    engine::SceneObject& object = AddChild(parent, std::move(name), position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.SetPicture(engine::PictureStore::Load(picture));
    // A loaded picture keeps its own colours; `fallback` never tints it.
    if (!image.Picture()) {
        image.SetColour(fallback);
    }
    // Pictures made here let taps through to the widget they decorate, such as the icon on a round
    // button. A shade that must stop taps needs its own Image component instead.
    image.SetReceivesInput(false);
    return image;
}

engine::Label& AddLabel(engine::SceneObject& parent, std::string name, std::string text,
                        Vec2 position, Vec2 size, float fontSize, bool bold, Color colour,
                        engine::HorizontalAlignment horizontal) {
    engine::SceneObject& object = AddChild(parent, std::move(name), position, size);
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetBold(bold);
    label.SetColour(colour);
    label.SetAlignment(horizontal, engine::VerticalAlignment::Middle);
    // As with pictures, a caption must not take the tap meant for the button or list under it.
    label.SetReceivesInput(false);
    return label;
}

// The caption box leaves 20 units free at each side. A button of 400 x 128 gets a caption 360
// wide, raised by 128 * 0.04 = 5.12 units.
engine::Button& AddTextButton(engine::SceneObject& parent, std::string name, std::string text,
                              Vec2 position, Vec2 size, float fontSize, Color faceColour,
                              std::function<void()> onClick) {
    engine::SceneObject& object = AddChild(parent, std::move(name), position, size);
    engine::Button& button = AddButtonFace(object, "ui/button", faceColour, std::move(onClick));
    // The glossy face is lit from above: the caption sits a little above the middle.
    AddLabel(object, "Text", std::move(text), {0.0F, size.y * 0.04F}, {size.x - 40.0F, size.y},
             fontSize, true, kWhite);
    return button;
}

engine::Button& AddRoundButton(engine::SceneObject& parent, std::string name, std::string_view icon,
                               std::string caption, Vec2 position, float diameter, Color faceColour,
                               std::function<void()> onClick) {
    // The round face is a little taller than wide (its shadow).
    const Vec2 size{diameter, diameter * 230.0F / 216.0F};
    // A diameter of 130 gives a rectangle about 138.4 high. The icon is then 65 x 65 and is raised
    // by 5.2 units, which keeps it on the lit part of the face, above the shadow.
    engine::SceneObject& object = AddChild(parent, std::move(name), position, size);
    engine::Button& button =
        AddButtonFace(object, "ui/button_round", faceColour, std::move(onClick));
    AddImage(object, "Icon", icon, {0.0F, diameter * 0.04F}, {diameter * 0.5F, diameter * 0.5F});
    // The caption hangs outside the button's rectangle. Its 60-unit box is centred 34 units below
    // the lower edge, so a gap of 4 units stays between them. With no caption text, no label
    // object is made.
    if (!caption.empty()) {
        AddLabel(object, "Caption", std::move(caption), {0.0F, -size.y * 0.5F - 34.0F},
                 {diameter * 2.0F, 60.0F}, 40.0F, true, kWhite);
    }
    return button;
}

namespace {

// The list colours every drop-down of the game shares.
engine::DropdownStyle ListStyle(float itemHeight) {
    // The text colour and font size stay at their defaults here; AddTextDropdown fills them in,
    // while the picture list passes the style on as it is.
    engine::DropdownStyle style;
    style.panel = Color::FromBytes(255, 255, 255, 250);
    style.item = Color::FromBytes(236, 238, 246);
    style.selectedItem = Color::FromBytes(60, 180, 194);
    style.itemHeight = itemHeight;
    style.padding = 10.0F;
    return style;
}

// A drop-down whose face is `picture` (plain white where the picture is missing).
engine::Dropdown& AddDropdown(engine::SceneObject& parent, std::string name, Vec2 position,
                              Vec2 size, const char* picture, const engine::DropdownStyle& style) {
    engine::SceneObject& object = AddChild(parent, std::move(name), position, size);
    auto& face = object.AddComponent<engine::Image>();
    face.SetPicture(engine::PictureStore::Load(picture));
    if (!face.Picture()) {
        face.SetColour(kWhite);
    }
    // What shows the chosen entry is not set here: each caller attaches its own label or image
    // after this returns.
    auto& list = object.AddComponent<engine::Dropdown>();
    list.SetTargetGraphic(&face);
    list.SetColours(ButtonColours());
    list.SetStyle(style);
    return list;
}

}  // namespace

engine::Dropdown& AddTextDropdown(engine::SceneObject& parent, std::string name, Vec2 position,
                                  Vec2 size) {
    // Every measure follows the bar's height: a height of 104 gives items 109.2 high and list text
    // of 41.6.
    engine::DropdownStyle style = ListStyle(size.y * 1.05F);
    style.text = kInk;
    style.fontSize = size.y * 0.4F;
    engine::Dropdown& list =
        AddDropdown(parent, std::move(name), position, size, "ui/dropdown", style);
    // The caption starts 0.4 heights from the left edge and ends 0.9 heights before the right one,
    // which leaves room for the arrow. A bar of 630 x 104 has its caption from x -273.4 to 221.4,
    // and the arrow begins at 239.6. The settings page finds this child by its name "Label", so a
    // new name must be changed there too.
    engine::Label& caption = AddLabel(list.Object(), "Label", "", {-size.y * 0.25F, 0.0F},
                                      {size.x - size.y * 1.3F, size.y}, size.y * 0.42F, false, kInk,
                                      engine::HorizontalAlignment::Left);
    list.SetCaption(&caption);
    AddImage(list.Object(), "Arrow", "ui/dropdown_arrow", {size.x * 0.5F - size.y * 0.5F, 0.0F},
             {size.y * 0.45F, size.y * 0.45F}, kSoftInk);
    return list;
}

engine::Dropdown& AddPictureDropdown(engine::SceneObject& parent, std::string name, Vec2 position,
                                     Vec2 size) {
    engine::Dropdown& list = AddDropdown(parent, std::move(name), position, size, "ui/checkbox",
                                         ListStyle(size.y * 0.8F));
    // The picture gets 72 percent of the card each way, so the card shows as a border: a card of
    // 220 x 190 leaves 158.4 x 136.8. Pictures of another shape are fitted inside without being
    // stretched.
    engine::SceneObject& shown =
        AddChild(list.Object(), "Picture", {0.0F, 0.0F}, {size.x * 0.72F, size.y * 0.72F});
    auto& picture = shown.AddComponent<engine::Image>();
    picture.SetPreserveAspect(true);
    picture.SetReceivesInput(false);
    list.SetCaptionImage(&picture);
    return list;
}

engine::Toggle& AddSwitch(engine::SceneObject& parent, std::string name, Vec2 position) {
    const Vec2 size{170.0F, 94.0F};
    engine::SceneObject& object = AddChild(parent, std::move(name), position, size);
    // The off picture is the face and stays in place. The on picture is a child of the same size
    // laid over it, so showing or hiding that mark is enough to change the look. Only the off
    // picture takes input, so the tap lands on the toggle's own object in both states.
    auto& off = object.AddComponent<engine::Image>();
    off.SetPicture(engine::PictureStore::Load("ui/switch_off"));
    if (!off.Picture()) {
        off.SetColour(Color::FromBytes(180, 180, 190));
    }
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&off);
    toggle.SetColours(ButtonColours());
    engine::Image& on =
        AddImage(object, "On", "ui/switch_on", {0.0F, 0.0F}, size, Color::FromBytes(64, 180, 90));
    toggle.SetMark(&on.Object());
    return toggle;
}

engine::Slider& AddProgressBar(engine::SceneObject& parent, std::string name, Vec2 position,
                               Vec2 size) {
    engine::SceneObject& object = AddChild(parent, std::move(name), position, size);
    auto& back = object.AddComponent<engine::Image>();
    back.SetPicture(engine::PictureStore::Load("ui/progress_back"));
    if (!back.Picture()) {
        back.SetColour(Color::FromBytes(40, 40, 40));
    }
    back.SetReceivesInput(false);
    auto& slider = object.AddComponent<engine::Slider>();
    // The slider serves only to hold the value; its listener below paints it.
    slider.SetInteractable(false);
    engine::SceneObject& fill = object.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<engine::ScreenRect>();
    // Anchors at opposite corners with zero offset and size make the fill follow the bar's
    // rectangle exactly.
    fillRect.Place({0.0F, 0.0F}, {1.0F, 1.0F}, kCentre, {}, {});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetPicture(engine::PictureStore::Load("ui/progress_fill"));
    if (!fillImage.Picture()) {
        fillImage.SetColour(Color::FromBytes(250, 196, 60));
    }
    fillImage.SetReceivesInput(false);
    // The fill keeps the bar's full rectangle and shows the left part of its picture, so the
    // picture's rounded end keeps its shape at every value instead of being squeezed.
    fillImage.SetFill(engine::FillMethod::Horizontal, engine::FillOrigin::Left);
    fillImage.SetFillAmount(0.0F);
    // The slider is captured by reference because the listener belongs to its own event. The fill
    // is a separate object that may go first, so it is held by handle and skipped once gone. The
    // normalized value is read instead of the argument, so the fill stays between 0 and 1 whatever
    // range the slider is given.
    slider.OnValueChanged().AddListener(
        [&slider, fill = engine::HandleTo(fillImage)](float /*value*/) {
            if (engine::Image* image = fill.Get()) {
                image->SetFillAmount(slider.NormalizedValue());
            }
        });
    // This does not run the listener, which is why the fill amount was also set to 0 by hand.
    slider.SetValueWithoutNotify(0.0F);
    return slider;
}

}  // namespace draughts::widgets
