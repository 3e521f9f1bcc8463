#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/world/Picture.h"

namespace engine {

class Image;
class Label;
class SceneObject;

struct DropdownOption {
    std::string text;
    PictureRef picture;
};

// The look of the list a drop-down opens.
struct DropdownStyle {
    Color panel = Color::FromBytes(40, 36, 33, 245);
    Color item = Color::FromBytes(70, 62, 55);
    Color selectedItem = Color::FromBytes(60, 180, 194);
    Color text = Color::White();
    float fontSize = 44.0F;
    float itemHeight = 0.0F;  // canvas units; 0: the drop-down's own height
    float padding = 8.0F;
    // Pictures under the colours (tinted by them); none: plain rectangles.
    PictureRef panelPicture;
    PictureRef itemPicture;
};

// A list of text or picture options of which one is chosen. A tap opens the list over everything
// on its canvas (below the drop-down, or above it when there is no room); a tap on an option
// chooses it and closes the list, a tap anywhere else closes it. The value is the index of the
// chosen option. Setting the value notifies the listeners only when it changes;
// SetValueWithoutNotify never does.
class Dropdown : public Selectable {
public:
    const std::vector<DropdownOption>& Options() const { return options_; }
    void AddOption(DropdownOption option);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<PictureRef>& pictures);
    // Removes every option; the value becomes 0 without notifying.
    void ClearOptions();

    int Value() const { return value_; }
    // Values outside the options are clamped to them (0 when there are none).
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Signal<int>& OnValueChanged() { return onValueChanged_; }

    // Where the chosen option is shown: its text in a label, its picture in an image.
    void SetCaption(Label* label);
    void SetCaptionImage(Image* image);
    void RefreshShownValue();
    const DropdownStyle& Style() const { return style_; }
    void SetStyle(const DropdownStyle& style) { style_ = style; }

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.IsAlive(); }
    // The object that holds the open list, or nullptr.
    SceneObject* ListObject() const { return list_.Get(); }
    // What a tap on option `index` does.
    void Choose(int index);

    void OnPointerClick(const PointerData& data) override;

protected:
    void onStart() override;
    void onDisable() override;

private:
    int Clamp(int value) const;

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Handle<Component> caption_;
    Handle<Component> captionImage_;
    DropdownStyle style_;
    Handle<SceneObject> list_;
    Signal<int> onValueChanged_;
};

}  // namespace engine
