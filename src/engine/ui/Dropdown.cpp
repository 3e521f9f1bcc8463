/*
 * Keeps a list of options with one chosen index, mirrors the choice into a caption label and
 * image, and builds the open list from scratch each time it is shown. Show creates a layer that
 * covers the canvas, with a panel of buttons on it; a row's click goes through Choose to SetValue
 * and then Hide, while a click on the layer goes straight to Hide. The list handle is the only
 * record of being open. The caption code indexes the options directly, so the value has to stay in
 * range whenever there are options.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
namespace {

// The invisible layer under an open list: a tap on it closes the list.
class ListBlocker : public Component, public PointerHandler {
public:
    // Holds a handle instead of a pointer, so a click that comes after the drop-down is gone finds
    // null and does nothing.
    explicit ListBlocker(Handle<Component> owner) : owner_(std::move(owner)) {}
    void OnPointerClick(const PointerData&) override {
        if (auto* dropdown = dynamic_cast<Dropdown*>(owner_.Get())) {
            dropdown->Hide();
        }
    }

private:
    Handle<Component> owner_;
};

}  // namespace

void Dropdown::AddOption(DropdownOption option) {
    options_.push_back(std::move(option));
    // Needed even though the value stays the same: the first option added becomes the shown one,
    // since the value is already 0.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options_.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<PictureRef>& pictures) {
    for (const PictureRef& picture : pictures) {
        options_.push_back({"", picture});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    // The open list goes first, because its rows were built from the old options and carry their
    // indices.
    Hide();
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

int Dropdown::Clamp(int value) const {
    // The empty case is split off because std::clamp is undefined when its upper bound, here -1,
    // is below the lower one. With three options, 7 becomes 2 and -4 becomes 0.
    return options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int clamped = Clamp(value);
    // Compared after clamping, so with three options and a value of 2, asking for 9 counts as no
    // change and stays silent.
    if (clamped == value_) {
        return;
    }
    // The value and caption are updated before the signal, so a listener that reads either sees
    // the new choice.
    SetValueWithoutNotify(clamped);
    onValueChanged_.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::SetCaption(Label* label) {
    caption_ = label != nullptr ? HandleTo<Component>(*label) : Handle<Component>();
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image != nullptr ? HandleTo<Component>(*image) : Handle<Component>();
    RefreshShownValue();
}

// Indexes without a range check and so relies on the setters clamping and ClearOptions resetting
// to 0. With no options, the label gets an empty text and the image no picture.
void Dropdown::RefreshShownValue() {
    const DropdownOption* shown =
        options_.empty() ? nullptr : &options_[static_cast<std::size_t>(value_)];
    if (auto* label = dynamic_cast<Label*>(caption_.Get())) {
        label->SetText(shown != nullptr ? shown->text : std::string());
    }
    if (auto* image = dynamic_cast<Image*>(captionImage_.Get())) {
        image->SetPicture(shown != nullptr ? shown->picture : nullptr);
    }
}

void Dropdown::onStart() {
    Selectable::onStart();
    RefreshShownValue();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list hangs under the canvas's object, not under this one, so it has to be closed
    // explicitly when the drop-down is disabled.
    Hide();
}

void Dropdown::OnPointerClick(const PointerData&) {
    if (!IsInteractable()) {
        return;
    }
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Choose(int index) {
    // Listeners run while the list is still open. Choosing the current option notifies nobody but
    // still closes the list.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.Get()) {
        list->Destroy();
    }
    // Clearing the handle makes IsExpanded false at once, so a following Show can build a new
    // list.
    list_.Reset();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) {
        return;
    }
    Canvas* canvas = CanvasOf(Object());
    const ScreenRect* own = GetComponent<ScreenRect>();
    if (canvas == nullptr || own == nullptr) {
        return;
    }
    // The positions and the rectangle read below are only current after a layout.
    canvas->Layout();
    // The drop-down's rectangle in the canvas's own space, where the list is built.
    SceneObject& root = canvas->Object();
    const Vec3 rootPosition = root.Position();
    const Vec3 rootScale = root.WorldScale();
    const Vec3 position = Object().Position();
    const Vec3 scale = Object().WorldScale();
    const LocalRect rect = own->Rect();
    // Goes from local to world space, then undoes the canvas's offset and scale. With the
    // drop-down at x 300, scale 2, and the canvas at 100, scale 2, local -50 gives (300 - 100 -
    // 100) / 2 = 50.
    const auto toCanvas = [&](float x, float y) {
        return Vec2{(position.x + x * scale.x - rootPosition.x) / rootScale.x,
                    (position.y + y * scale.y - rootPosition.y) / rootScale.y};
    };
    const Vec2 low = toCanvas(rect.min.x, rect.min.y);
    const Vec2 high = toCanvas(rect.Max().x, rect.Max().y);
    const float itemHeight = style_.itemHeight > 0.0F ? style_.itemHeight : high.y - low.y;
    const float width = high.x - low.x;
    // Three rows of 60 with a padding of 8 need 3 * 60 + 16 = 196.
    const float panelHeight =
        itemHeight * static_cast<float>(options_.size()) + 2.0F * style_.padding;
    // The canvas's space has its origin in the middle, so its bottom edge is at minus half its
    // height. On a canvas 1000 high, a drop-down whose lower edge is at -350 would need to reach
    // -546, past -500, so its list opens upwards.
    const bool below = low.y - panelHeight >= -canvas->Size().y * 0.5F;

    SceneObject& list = root.CreateChild("Dropdown List");
    list_ = list.GetHandle();
    list.AddComponent<ScreenRect>().Fill();
    // A fully transparent image draws nothing but still receives input, which is what lets the
    // layer catch taps outside the panel.
    Image& blocker = list.AddComponent<Image>();
    blocker.SetColour(Color::Clear());
    list.AddComponent<ListBlocker>(HandleTo<Component>(*this));

    SceneObject& panel = list.CreateChild("Panel");
    // The panel hangs by its top edge from the drop-down's lower edge, or stands with its bottom
    // edge on the upper one.
    panel.AddComponent<ScreenRect>().Place({0.5F, 0.5F}, {0.5F, 0.5F}, {0.0F, below ? 1.0F : 0.0F},
                                           {low.x, below ? low.y : high.y}, {width, panelHeight});
    Image& panelImage = panel.AddComponent<Image>();
    panelImage.SetColour(style_.panel);
    panelImage.SetPicture(style_.panelPicture);

    const float inset = style_.padding * 2.0F;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const DropdownOption& option = options_[i];
        SceneObject& item = panel.CreateChild("Item " + std::to_string(i));
        // Rows stretch across the panel and are measured down from its top. Each is one padding
        // shorter than its step, which leaves the gap: with 60 and 8, the first row runs from -8
        // to -60 and the second starts at -68.
        item.AddComponent<ScreenRect>().Place(
            {0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F},
            {0.0F, -style_.padding - itemHeight * static_cast<float>(i)},
            {-2.0F * style_.padding, itemHeight - style_.padding});
        Image& background = item.AddComponent<Image>();
        background.SetColour(static_cast<int>(i) == value_ ? style_.selectedItem : style_.item);
        background.SetPicture(style_.itemPicture);
        Button& button = item.AddComponent<Button>();
        button.SetTargetGraphic(&background);
        const int index = static_cast<int>(i);
        // The listener outlives this call, so it captures the index and a handle by value;
        // references to the loop's locals would dangle.
        const Handle<Component> self = HandleTo<Component>(*this);
        button.OnClick().AddListener([self, index] {
            if (auto* dropdown = dynamic_cast<Dropdown*>(self.Get())) {
                dropdown->Choose(index);
            }
        });
        if (option.picture) {
            SceneObject& picture = item.CreateChild("Picture");
            // Stretched to the row and then shrunk around its centre: a padding of 8 takes 16 off
            // the left and right and 8 off the top and bottom.
            picture.AddComponent<ScreenRect>().Place({0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {},
                                                     {-2.0F * inset, -inset});
            Image& image = picture.AddComponent<Image>();
            image.SetPicture(option.picture);
            image.SetPreserveAspect(true);
            image.SetReceivesInput(false);
        }
        if (!option.text.empty()) {
            SceneObject& text = item.CreateChild("Text");
            text.AddComponent<ScreenRect>().Place({0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {},
                                                  {-2.0F * inset, 0.0F});
            Label& label = text.AddComponent<Label>();
            label.SetText(option.text);
            label.SetFontSize(style_.fontSize);
            label.SetColour(style_.text);
            label.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
            label.SetReceivesInput(false);
        }
    }
}

}  // namespace engine
