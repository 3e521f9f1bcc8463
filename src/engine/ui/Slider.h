#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class ScreenRect;

// A value between a minimum and a maximum, shown by a fill rectangle that grows from the left
// and a handle at the value, and set by pressing or dragging along the slider. Setting the value
// notifies only when it changes; SetValueWithoutNotify never does.
class Slider : public Selectable {
public:
    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Min() const { return min_; }
    float Max() const { return max_; }
    // A range with max below min is turned around.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    Signal<float>& OnValueChanged() { return onValueChanged_; }

    void SetFill(ScreenRect* fill);
    void SetHandle(ScreenRect* handle);

    void OnPointerDown(const PointerData& data) override;
    void OnPointerDrag(const PointerData& data) override;

protected:
    void onStart() override;

private:
    float Constrain(float value) const;
    void SetFromPointer(const PointerData& data);
    void ShowValue();

    float value_ = 0.0F;
    float min_ = 0.0F;
    float max_ = 1.0F;
    bool wholeNumbers_ = false;
    Handle<Component> fill_;
    Handle<Component> handle_;
    Signal<float> onValueChanged_;
};

}  // namespace engine
