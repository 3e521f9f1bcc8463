#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

namespace engine {

// A line of text in the world: drawn in a box of `Size()` world units centred on its object, its
// type `Height()` world units high, in the drawing order of the sprites (equal orders keep the
// objects' tree order with them).
class WorldText : public Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    float Height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    Color Colour() const { return colour_; }
    void SetColour(Color colour) { colour_ = colour; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }
    HorizontalAlignment Horizontal() const { return horizontal_; }
    VerticalAlignment Vertical() const { return vertical_; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

private:
    std::string text_;
    Vec2 size_{1.0F, 1.0F};
    float height_ = 0.3F;
    Color colour_ = Color::White();
    bool bold_ = false;
    int order_ = 0;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Center;
    VerticalAlignment vertical_ = VerticalAlignment::Middle;
};

}  // namespace engine
