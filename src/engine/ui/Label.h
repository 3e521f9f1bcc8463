#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label: UTF-8 text in DejaVu Sans, `FontSize()` canvas units tall, aligned inside the
// widget's rectangle, on one line or wrapped to the rectangle's width.
class Label : public Graphic {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    HorizontalAlignment Horizontal() const { return horizontal_; }
    VerticalAlignment Vertical() const { return vertical_; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    void Draw(const WidgetDrawContext& context) const override;

private:
    std::string text_;
    float fontSize_ = 48.0F;
    bool bold_ = false;
    bool wrap_ = false;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Center;
    VerticalAlignment vertical_ = VerticalAlignment::Middle;
};

}  // namespace engine
