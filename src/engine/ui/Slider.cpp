/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Pointer presses and drags become values in SetFromPointer and go through SetValue,
 * which alone calls the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

float Slider::Constrain(float value) const {
    // std::clamp would pass NaN through, and NaN never equals the stored value, so SetValue would
    // notify each time.
    if (std::isnan(value)) {
        value = min_;
    }
    value = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    // Compares after constraining, so asking for 12 while already at a maximum of 10 does not
    // notify.
    if (constrained == value_) {
        return;
    }
    SetValueWithoutNotify(constrained);
    onValueChanged_.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) {
        return;
    }
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Brings the value into the new range and notifies if that moves it: 8 in a range of 0 to 5
    // becomes 5.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0F;
}

void Slider::SetFill(ScreenRect* fill) {
    fill_ = fill != nullptr ? HandleTo<Component>(*fill) : Handle<Component>();
    ShowValue();
}

void Slider::SetHandle(ScreenRect* handle) {
    handle_ = handle != nullptr ? HandleTo<Component>(*handle) : Handle<Component>();
    ShowValue();
}

void Slider::ShowValue() {
    const float at = NormalizedValue();
    if (auto* fill = dynamic_cast<ScreenRect*>(fill_.Get())) {
        fill->SetAnchors({0.0F, 0.0F}, {at, 1.0F});
    }
    if (auto* handle = dynamic_cast<ScreenRect*>(handle_.Get())) {
        // Both x anchors coincide, so the handle keeps its own width and only its position follows
        // the value.
        handle->SetAnchors({at, 0.0F}, {at, 1.0F});
    }
}

void Slider::onStart() {
    Selectable::onStart();
    ShowValue();
}

void Slider::SetFromPointer(const PointerData& data) {
    if (!IsInteractable()) {
        return;
    }
    const PixelRect area = ScreenAreaOf(Object());
    if (!(area.w > 0.0F)) {
        return;
    }
    // With the area at x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 in a range of
    // 0 to 10. Past either end the value stays at that end.
    const float at = std::clamp((data.position.x - area.x) / area.w, 0.0F, 1.0F);
    SetValue(min_ + at * (max_ - min_));
}

void Slider::OnPointerDown(const PointerData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnPointerDrag(const PointerData& data) {
    SetFromPointer(data);
}

}  // namespace engine
