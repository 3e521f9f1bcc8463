#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/world/Picture.h"

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
class ScreenRect;
}  // namespace engine

// Widget builders shared by the game screen and its dialogs. Positions and sizes are canvas
// units of the 1080 x 1920 reference screen.
namespace draughts::gamewidgets {

inline constexpr engine::Color kCream = engine::Color::FromBytes(255, 246, 228);
inline constexpr engine::Color kSoftCream = engine::Color::FromBytes(236, 218, 190);
inline constexpr engine::Color kInk = engine::Color::FromBytes(74, 44, 22);
inline constexpr engine::Color kTeal = engine::Color::FromBytes(60, 180, 194);

// Places `object` with both anchors at `anchor` and its pivot at its centre.
engine::ScreenRect& Place(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size);

struct LabelStyle {
    float fontSize = 48.0F;
    bool bold = false;
    engine::Color colour = kCream;
    // Wrapped to the label's width, else on one line.
    bool wrap = false;
};

engine::Label& AddLabel(engine::SceneObject& parent, std::string name, std::string text,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        LabelStyle style);

// An image that takes no input (decoration), or a plain rectangle of `colour` without a picture.
engine::Image& AddImage(engine::SceneObject& parent, std::string name, std::string_view picture,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        engine::Color colour = engine::Color::White());

// A round button with an icon and a caption under it, which runs `onClick`.
engine::Button& AddRoundButton(engine::SceneObject& parent, std::string name, std::string_view icon,
                               std::string caption, engine::Vec2 anchor, engine::Vec2 position,
                               std::function<void()> onClick, engine::Color captionColour = kCream);

// A wide button with an icon before its text, which runs `onClick`.
engine::Button& AddWideButton(engine::SceneObject& parent, std::string name, std::string_view icon,
                              std::string text, engine::Vec2 anchor, engine::Vec2 position,
                              std::function<void()> onClick);

}  // namespace draughts::gamewidgets
