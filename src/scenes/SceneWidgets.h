#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Canvas;
class Scene;
class SceneObject;
}  // namespace engine

// The building blocks the screens of the menu, the loading screen and the settings page are made
// of: one look for every button, list and switch of the game. Positions and sizes are canvas
// units (the canvas is laid out for 1080 x 1920, y up, 0 at its centre).
namespace draughts::widgets {

inline constexpr engine::Vec2 kCentre{0.5F, 0.5F};

// Colours of the game's type and panels.
inline constexpr engine::Color kWhite = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color kInk = engine::Color::FromBytes(38, 44, 72);
inline constexpr engine::Color kSoftInk = engine::Color::FromBytes(92, 96, 128);
inline constexpr engine::Color kCream = engine::Color::FromBytes(255, 244, 222);
inline constexpr engine::Color kShade = engine::Color::FromBytes(0, 0, 0, 120);
// Button faces (the pictures are near-white and take these colours).
inline constexpr engine::Color kGreen = engine::Color::FromBytes(84, 184, 72);
inline constexpr engine::Color kBlue = engine::Color::FromBytes(52, 146, 222);
inline constexpr engine::Color kOrange = engine::Color::FromBytes(244, 150, 40);
inline constexpr engine::Color kRed = engine::Color::FromBytes(226, 72, 64);
inline constexpr engine::Color kPurple = engine::Color::FromBytes(140, 92, 210);
inline constexpr engine::Color kSlate = engine::Color::FromBytes(120, 132, 170);
inline constexpr engine::Color kCharcoal = engine::Color::FromBytes(70, 64, 86);

// A canvas over `camera` (or over the screen's pixels without one), drawn by `order`.
engine::Canvas& AddCanvas(engine::Scene& scene, std::string name, int order,
                          engine::SceneObject* camera = nullptr);
// The scene's camera, tagged "MainCamera", showing 10 world units from bottom to top.
engine::SceneObject& AddCamera(engine::Scene& scene, engine::Color background);

engine::ScreenRect& Place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size,
                          engine::Vec2 anchor = kCentre);
engine::SceneObject& AddChild(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                              engine::Vec2 size, engine::Vec2 anchor = kCentre);
// A child stretched over the whole of `parent`.
engine::SceneObject& AddFullScreen(engine::SceneObject& parent, std::string name);

// A picture by resource path; `fallback` colours the rectangle when the picture is missing.
engine::Image& AddImage(engine::SceneObject& parent, std::string name, std::string_view picture,
                        engine::Vec2 position, engine::Vec2 size, engine::Color fallback = kWhite);
engine::Label& AddLabel(
    engine::SceneObject& parent, std::string name, std::string text, engine::Vec2 position,
    engine::Vec2 size, float fontSize, bool bold, engine::Color colour,
    engine::HorizontalAlignment horizontal = engine::HorizontalAlignment::Center);

// A wide glossy button with a bold white caption.
engine::Button& AddTextButton(engine::SceneObject& parent, std::string name, std::string text,
                              engine::Vec2 position, engine::Vec2 size, float fontSize,
                              engine::Color face, std::function<void()> onClick);
// A round button with an icon and, when `caption` is not empty, a caption under it.
engine::Button& AddRoundButton(engine::SceneObject& parent, std::string name, std::string_view icon,
                               std::string caption, engine::Vec2 position, float diameter,
                               engine::Color face, std::function<void()> onClick);

// A list of texts: a white bar with the chosen text and an arrow.
engine::Dropdown& AddTextDropdown(engine::SceneObject& parent, std::string name,
                                  engine::Vec2 position, engine::Vec2 size);
// A list of pictures: a card that shows the chosen picture.
engine::Dropdown& AddPictureDropdown(engine::SceneObject& parent, std::string name,
                                     engine::Vec2 position, engine::Vec2 size);
// An on/off switch.
engine::Toggle& AddSwitch(engine::SceneObject& parent, std::string name, engine::Vec2 position);
// A progress bar from 0 to 1 that the player cannot drag.
engine::Slider& AddProgressBar(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                               engine::Vec2 size);

}  // namespace draughts::widgets
