/*
 * Builds labels, decorative images and two styles of button as children of a given object. A
 * builder creates the child, sizes it through Place and then adds its components. The two button
 * builders get their face, state colours and click listener from MakeButton, then lay an icon and
 * text over it with AddImage and AddLabel. Nothing is kept here between calls, and the references
 * returned point at components on the new objects.
 */
#include "scenes/GameSceneWidgets.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/world/PictureStore.h"

namespace draughts::gamewidgets {

namespace {

constexpr engine::Vec2 kCentre{0.5F, 0.5F};
constexpr engine::Vec2 kRoundButtonSize{176.0F, 188.0F};
constexpr engine::Vec2 kWideButtonSize{340.0F, 180.0F};
constexpr engine::Color kButtonFallback = engine::Color::FromBytes(196, 120, 52);

engine::Button& MakeButton(engine::SceneObject& object, std::string_view face,
                           std::function<void()> onClick) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetPicture(engine::PictureStore::Load(face));
    // Only a missing picture brings in the fallback colour, so the button still shows as a plain
    // brown rectangle and a loaded face keeps its own colours.
    if (!image.Picture()) {
        image.SetColour(kButtonFallback);
    }
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    engine::ColourSet colours;
    colours.highlighted = engine::Color::FromBytes(255, 238, 214);
    colours.pressed = engine::Color::FromBytes(196, 170, 140);
    button.SetColours(colours);
    button.OnClick().AddListener(std::move(onClick));
    return button;
}

}  // namespace

engine::ScreenRect& Place(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size) {
    // Reuses a rectangle the object already has, so calling Place again moves and resizes it
    // instead of adding a second one.
    auto& rect = object.GetOrAddComponent<engine::ScreenRect>();
    rect.Place(anchor, anchor, kCentre, position, size);
    return rect;
}

engine::Label& AddLabel(engine::SceneObject& parent, std::string name, std::string text,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        LabelStyle style) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, size);
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(style.fontSize);
    label.SetBold(style.bold);
    label.SetColour(style.colour);
    label.SetWrap(style.wrap);
    // Labels take no input, so a caption lying over a button does not catch the press meant for
    // it.
    label.SetReceivesInput(false);
    return label;
}

engine::Image& AddImage(engine::SceneObject& parent, std::string name, std::string_view picture,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        engine::Color colour) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, size);
    auto& image = object.AddComponent<engine::Image>();
    // With an empty name nothing is loaded and the image stays a rectangle filling `size`. The
    // aspect ratio is kept only for pictures, which may then cover less than `size`.
    if (!picture.empty()) {
        image.SetPicture(engine::PictureStore::Load(picture));
        image.SetPreserveAspect(true);
    }
    image.SetColour(colour);
    image.SetReceivesInput(false);
    return image;
}

engine::Button& AddRoundButton(engine::SceneObject& parent, std::string name, std::string_view icon,
                               std::string caption, engine::Vec2 anchor, engine::Vec2 position,
                               std::function<void()> onClick, engine::Color captionColour) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, kRoundButtonSize);
    engine::Button& button = MakeButton(object, "ui/button_round", std::move(onClick));
    AddImage(object, "Icon", icon, kCentre, {0.0F, 6.0F}, {96.0F, 96.0F});
    // The caption hangs below the face: half the button's height is 94, and the caption, 60 high
    // and centred at -128, starts at -98, leaving 4 units between them.
    if (!caption.empty()) {
        AddLabel(object, "Caption", std::move(caption), kCentre, {0.0F, -128.0F}, {260.0F, 60.0F},
                 {40.0F, true, captionColour});
    }
    return button;
}

engine::Button& AddWideButton(engine::SceneObject& parent, std::string name, std::string_view icon,
                              std::string text, engine::Vec2 anchor, engine::Vec2 position,
                              std::function<void()> onClick) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, kWideButtonSize);
    engine::Button& button = MakeButton(object, "ui/button", std::move(onClick));
    // Icon and text share the face side by side: the icon spans x from -148 to -52 and the text
    // from -50 to 150, inside the button's half width of 170.
    AddImage(object, "Icon", icon, kCentre, {-100.0F, 8.0F}, {96.0F, 96.0F}, kInk);
    AddLabel(object, "Text", std::move(text), kCentre, {50.0F, 8.0F}, {200.0F, 110.0F},
             {60.0F, true, kInk});
    return button;
}

}  // namespace draughts::gamewidgets
