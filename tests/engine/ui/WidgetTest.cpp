/*
 * Drives buttons, toggles, sliders and drop-downs with simulated mouse and touch input and checks
 * the states, colours and notifications that follow. The tests build widgets in code under the
 * fixture's canvasObject, hang a listener on them and step a frame before pointing at them. Input
 * then goes through fixture helpers such as MouseTo, Click and Tap, or straight into the world's
 * Input queue when the order of events within a frame matters. Listeners write to locals of the
 * test by reference, so a count or list shows both that a notification came and that no second one
 * did.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using testing::UiFixture;

// Records the pointer events its widget hears, as a menu button's text colouring would.
class PointerLog : public Component, public PointerHandler {
public:
    // Kept in the order heard and never cleared by the log itself; a test clears it between
    // gestures so that each expectation covers one gesture.
    std::vector<std::string> events;
    void OnPointerEnter(const PointerData&) override { events.push_back("enter"); }
    void OnPointerDown(const PointerData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerData&) override { events.push_back("click"); }
    void OnPointerExit(const PointerData&) override { events.push_back("exit"); }
};

class WidgetTest : public UiFixture {
protected:
    // Hands back two things: the scene object through the reference parameter, overwriting what
    // the caller put there, and the button as the result. The red channel differs in all four
    // colours (1.0, 0.9, 0.5, 0.2), so a test can tell the state from red alone. The multiplier of
    // 1 keeps the tint equal to the chosen colour.
    Button& AddButton(SceneObject*& object, Vec2 position = {}) {
        object = &AddBox(*canvasObject, "Button", {0.5F, 0.5F}, position, {300.0F, 120.0F});
        Button& button = object->AddComponent<Button>();
        ColourSet colours;
        colours.normal = Color{1.0F, 1.0F, 1.0F, 1.0F};
        colours.highlighted = Color{0.9F, 0.9F, 0.9F, 1.0F};
        colours.pressed = Color{0.5F, 0.5F, 0.5F, 1.0F};
        colours.disabled = Color{0.2F, 0.2F, 0.2F, 0.5F};
        colours.multiplier = 1.0F;
        button.SetColours(colours);
        world.StepFrame();
        return button;
    }
    // A point in the corner of the screen, well away from the boxes placed around its centre.
    static Vec2 Outside() { return {5.0F, 5.0F}; }
};

// The rows form one continuous gesture: each starts from the pointer position and button state the
// row before left behind, so they cannot be reordered or run alone.
TEST_F(WidgetTest, ButtonGoesThroughItsColourStatesByPointerEvents) {
    SceneObject* object = nullptr;
    Button& button = AddButton(object);
    Image& image = *object->GetComponent<Image>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    const Vec2 on = CentreOf(*object);

    // One action and what must hold after it. The action is a pointer to a fixture method, so a
    // row can move, press or release. The clicks are the running total, not the clicks of that
    // step.
    struct Step {
        const char* what;
        void (WidgetTest::*act)(Vec2);
        Vec2 at;
        WidgetState state;
        float tint;
        int clicks;
    };
    // The drag rows show that a held press is remembered: off the button it looks Normal, but
    // coming back gives Pressed, not Highlighted. Releasing over the button then makes the first
    // click. The second press is released outside, so the total stays at 1.
    const Step steps[] = {
        {"rest", &WidgetTest::MouseTo, Outside(), WidgetState::Normal, 1.0F, 0},
        {"hover", &WidgetTest::MouseTo, on, WidgetState::Highlighted, 0.9F, 0},
        {"press", &WidgetTest::MouseDown, on, WidgetState::Pressed, 0.5F, 0},
        {"drag out", &WidgetTest::MouseTo, Outside(), WidgetState::Normal, 1.0F, 0},
        {"drag back", &WidgetTest::MouseTo, on, WidgetState::Pressed, 0.5F, 0},
        {"release", &WidgetTest::MouseUp, on, WidgetState::Highlighted, 0.9F, 1},
        {"leave", &WidgetTest::MouseTo, Outside(), WidgetState::Normal, 1.0F, 1},
        {"press", &WidgetTest::MouseDown, on, WidgetState::Pressed, 0.5F, 1},
        {"release outside", &WidgetTest::MouseUp, Outside(), WidgetState::Normal, 1.0F, 1},
    };
    for (const Step& step : steps) {
        (this->*step.act)(step.at);
        EXPECT_EQ(button.State(), step.state) << step.what;
        EXPECT_FLOAT_EQ(image.Tint().r, step.tint) << step.what;
        EXPECT_EQ(clicks, step.clicks) << step.what;
    }

    // Disabling shows at once, with no frame stepped in between. Alpha is checked too, because
    // only the disabled colour has an alpha other than 1.
    button.SetInteractable(false);
    EXPECT_EQ(button.State(), WidgetState::Disabled);
    EXPECT_FLOAT_EQ(image.Tint().r, 0.2F);
    EXPECT_FLOAT_EQ(image.Tint().a, 0.5F);
    // The total is still the 1 reached in the table, so the disabled button swallowed this click.
    Click(on);
    EXPECT_EQ(clicks, 1);

    // The normal red of 1.0 times a multiplier of 2.0 gives 2.0, so the tint is not cut off at 1.
    // The click above left the mouse over the button, and it has to move away first or the
    // highlighted colour would be measured.
    ColourSet brighter = button.Colours();
    brighter.multiplier = 2.0F;
    button.SetColours(brighter);
    button.SetInteractable(true);
    MouseTo(Outside());
    EXPECT_FLOAT_EQ(image.Tint().r, 2.0F);
}

TEST_F(WidgetTest, PointerHandlersHearEnterDownUpClickExit) {
    SceneObject* object = nullptr;
    AddButton(object);
    // The log sits on the same object as the button, so this also shows that one handler does not
    // keep the events from the other.
    PointerLog& log = object->AddComponent<PointerLog>();
    const Vec2 on = CentreOf(*object);
    Click(on);
    MouseTo(Outside());
    // The exit comes from the MouseTo after the click; a mouse stays over the widget when its
    // button is released.
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    log.events.clear();
    // A touch enters as it goes down and leaves as it lifts.
    Tap(on);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    log.events.clear();
    // A finger that slides off before it lifts does not click.
    Input& input = Input::Of(world);
    // The up still goes to the widget that took the press, though the finger is no longer over it.
    // The exit comes first, and the click is missing.
    input.Push(TouchEvent(2, PointerAction::Down, on));
    input.Push(TouchEvent(2, PointerAction::Move, Outside()));
    input.Push(TouchEvent(2, PointerAction::Up, Outside()));
    // Two frames are stepped because a press and a release queued together are not handled in the
    // same frame, as the next test shows.
    world.StepFrames(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter", "down", "exit", "up"}));
}

TEST_F(WidgetTest, TouchAndMouseInTheSameFrameBothReachTheirWidgets) {
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    // At 300 wide and 300 either side of the centre, the buttons span -450 to -150 and 150 to 450,
    // so neither can take the other's press.
    Button& first = AddButton(left, {-300.0F, 0.0F});
    Button& second = AddButton(right, {300.0F, 0.0F});
    int firstClicks = 0;
    int secondClicks = 0;
    first.OnClick().AddListener([&] { ++firstClicks; });
    second.OnClick().AddListener([&] { ++secondClicks; });
    Input& input = Input::Of(world);
    // Both presses and both releases are queued before any frame runs, with the two pointers
    // interleaved. The first frame may deliver only the presses, or a tap shorter than a frame
    // would never show as Pressed; the second delivers the releases and so the clicks.
    input.Push(TouchEvent(4, PointerAction::Down, CentreOf(*left)));
    input.Push(MouseEvent(PointerAction::Down, CentreOf(*right)));
    input.Push(TouchEvent(4, PointerAction::Up, CentreOf(*left)));
    input.Push(MouseEvent(PointerAction::Up, CentreOf(*right)));
    world.StepFrame();
    EXPECT_EQ(first.State(), WidgetState::Pressed);
    EXPECT_EQ(second.State(), WidgetState::Pressed);
    world.StepFrame();
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 1);
}

// Separates the group's two switches. Without blocking input, the pointer passes through the
// widgets as if they were not there; without being interactable, they are disabled but still count
// as being under the pointer.
TEST_F(WidgetTest, GroupsStopInputAndMakeWidgetsInert) {
    SceneObject* object = nullptr;
    Button& button = AddButton(object);
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    const Vec2 on = CentreOf(*object);
    EventSystem& events = EventSystem::Of(world);
    EXPECT_TRUE(events.IsPointerOverWidget(on));
    EXPECT_FALSE(events.IsPointerOverWidget(Outside()));

    // The group goes on the canvas, the button's parent, and has to take effect on the widgets
    // below it.
    CanvasGroup& group = canvasObject->AddComponent<CanvasGroup>();
    group.SetBlocksInput(false);
    EXPECT_FALSE(events.IsPointerOverWidget(on));
    Click(on);
    EXPECT_EQ(clicks, 0);

    group.SetBlocksInput(true);
    group.SetInteractable(false);
    // The button's state is read after a frame here, while its own SetInteractable showed at once
    // in the colour test.
    world.StepFrame();
    EXPECT_EQ(button.State(), WidgetState::Disabled);
    Click(on);
    EXPECT_EQ(clicks, 0);
    // The mouse still rests where Click left it. A disabled widget goes on covering what lies
    // behind it.
    EXPECT_TRUE(events.IsMouseOverWidget());

    // A widget laid over the button takes its presses.
    group.SetInteractable(true);
    AddBox(*canvasObject, "Cover", {0.5F, 0.5F}, {}, {1000.0F, 1000.0F});
    Click(on);
    EXPECT_EQ(clicks, 0);
}

// Follows one drop-down through choosing, closing without a choice and changes from code. The list
// of heard values grows through the whole test, so each check also proves that the steps since the
// last one were silent.
TEST_F(WidgetTest, DropdownOpensChoosesAndNotifiesOnce) {
    SceneObject& object =
        AddBox(*canvasObject, "Size", {0.5F, 0.5F}, {0.0F, 300.0F}, {500.0F, 100.0F});
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    SceneObject& captionObject = object.CreateChild("Caption");
    captionObject.AddComponent<ScreenRect>().Fill();
    Label& caption = captionObject.AddComponent<Label>();
    // The drop-down writes the text of the chosen option into this label, which the test builds
    // itself as a child filling the box.
    dropdown.SetCaption(&caption);
    dropdown.AddOptions(std::vector<std::string>{"6x6", "8x8", "10x10"});
    // Options count from 0, so 1 is "8x8". The silent set still has to update the caption.
    dropdown.SetValueWithoutNotify(1);
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener([&](int value) { heard.push_back(value); });
    world.StepFrame();
    EXPECT_EQ(caption.Text(), "8x8");

    Tap(CentreOf(object));
    ASSERT_TRUE(dropdown.IsExpanded());
    SceneObject* list = dropdown.ListObject();
    // Items are named by their index, so "Item 2" is the third option, "10x10".
    SceneObject* third = list->FindChild("Panel/Item 2");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->FindChild("Text")->GetComponent<Label>()->Text(), "10x10");
    // The list opens below the drop-down, one item per drop-down height.
    EXPECT_GT(CentreOf(*third).y, CentreOf(object).y);

    Tap(CentreOf(*third));
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption.Text(), "10x10");
    EXPECT_FALSE(dropdown.IsExpanded());
    // The drop-down reports itself closed right after the tap, but its list object is looked for
    // only once another frame has run.
    world.StepFrame();
    EXPECT_EQ(canvasObject->FindChild("Dropdown List"), nullptr);

    // Choosing the shown option, or tapping outside, closes without a word.
    Tap(CentreOf(object));
    // The list is fetched again each time it opens, because the one found earlier is gone from the
    // canvas after closing.
    Tap(CentreOf(*dropdown.ListObject()->FindChild("Panel/Item 2")));
    Tap(CentreOf(object));
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap({10.0F, 950.0F});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // In code: a new value notifies, the same one or a silent set does not; values are clamped.
    dropdown.SetValue(2);
    // 99 is clamped to the last index, 2, which is already the value. The silent set then moves it
    // to 0, and -4 is clamped to 0, again no change. So none of these four calls is heard, and
    // only the SetValue(1) after them adds an entry.
    dropdown.SetValue(99);
    dropdown.SetValueWithoutNotify(0);
    dropdown.SetValue(-4);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    dropdown.SetValue(1);
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
    // Clearing takes the value from 1 to 0 and empties the caption, yet counts as no notification.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(caption.Text(), "");
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
}

TEST_F(WidgetTest, DropdownWithPictureOptionsShowsTheChosenPicture) {
    SceneObject& object =
        AddBox(*canvasObject, "Skin", {0.5F, 0.0F}, {0.0F, 100.0F}, {300.0F, 150.0F});
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    SceneObject& shown = object.CreateChild("Shown");
    shown.AddComponent<ScreenRect>().Fill();
    Image& captionImage = shown.AddComponent<Image>();
    // The picture fills the drop-down and lies on top of it, so it must let taps through to reach
    // the widget beneath.
    captionImage.SetReceivesInput(false);
    dropdown.SetCaptionImage(&captionImage);
    const PictureRef wood = Picture::Solid("wood", 4, 4, 0xFF8A5A36U);
    const PictureRef marble = Picture::Solid("marble", 4, 4, 0xFFE6E6E0U);
    dropdown.AddOptions(std::vector<PictureRef>{wood, marble});
    // Adding options fills in the caption at once with option 0, before a frame runs and without a
    // value being set.
    EXPECT_EQ(captionImage.Picture(), wood);
    world.StepFrame();

    // Near the bottom of the screen the list opens upward.
    Tap(CentreOf(object));
    ASSERT_TRUE(dropdown.IsExpanded());
    SceneObject* second = dropdown.ListObject()->FindChild("Panel/Item 1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FindChild("Picture")->GetComponent<Image>()->Picture(), marble);
    // The box is anchored to the bottom edge and raised by 100. Anchors measure upward, but screen
    // y grows downward, so an item above has the smaller y.
    EXPECT_LT(CentreOf(*second).y, CentreOf(object).y);
    Tap(CentreOf(*second));
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(captionImage.Picture(), marble);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndNotifiesOnlyOnChange) {
    SceneObject& object = AddBox(*canvasObject, "Hints", {0.5F, 0.5F}, {}, {120.0F, 120.0F});
    Toggle& toggle = object.AddComponent<Toggle>();
    SceneObject& mark = AddBox(object, "Mark", {0.5F, 0.5F}, {}, {80.0F, 80.0F});
    toggle.SetMark(&mark);
    // Handing over the mark applies the current value straight away: the toggle starts off, so the
    // mark is hidden.
    EXPECT_FALSE(mark.ActiveSelf());
    std::vector<bool> heard;
    toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
    world.StepFrame();

    Tap(CentreOf(object));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.ActiveSelf());
    // The tap was heard as true. Setting true again changes nothing, the silent false hides the
    // mark unheard, and the last call is a real change, so exactly two trues are heard.
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.ActiveSelf());
    toggle.SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(WidgetTest, SliderFollowsThePointerAndClampsValues) {
    SceneObject& object = AddBox(*canvasObject, "Bar", {0.5F, 0.5F}, {}, {800.0F, 60.0F});
    Slider& slider = object.AddComponent<Slider>();
    SceneObject& fill = object.CreateChild("Fill");
    ScreenRect& fillRect = fill.AddComponent<ScreenRect>();
    fillRect.Fill();
    // The slider moves the right anchor of this rectangle, so its AnchorMax().x equals the filled
    // fraction of the bar.
    slider.SetFill(&fillRect);
    std::vector<float> heard;
    slider.OnValueChanged().AddListener([&](float value) { heard.push_back(value); });
    world.StepFrame();

    // The layout is brought up to date before the bar's pixels are read, since the pointer
    // positions below are computed from them.
    canvas->Layout();
    const PixelRect area = ScreenAreaOf(object);
    // Three quarters along the bar gives 0.75, so the range starts out as 0 to 1. A press sets the
    // value at once, without a drag.
    MouseDown({area.x + area.w * 0.75F, area.y + area.h * 0.5F});
    EXPECT_NEAR(slider.Value(), 0.75F, 1e-4F);
    EXPECT_NEAR(fillRect.AnchorMax().x, 0.75F, 1e-4F);
    // Twice the bar's width is far past its end, yet the drag goes on and the value stops at 1.
    // The release there changes nothing, which leaves two notifications: 0.75 and 1.
    MouseTo({area.x + area.w * 2.0F, area.y});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0F);
    MouseUp({area.x + area.w * 2.0F, area.y});
    ASSERT_EQ(heard.size(), 2U);

    slider.SetValue(1.0F);
    // 5 is clamped to 1, the current value, so nothing is heard.
    slider.SetValue(5.0F);
    EXPECT_EQ(heard.size(), 2U);
    slider.SetRange(0.0F, 10.0F);
    slider.SetWholeNumbers(true);
    // With whole numbers on, 3.4 becomes 3. This is the third and last notification: changing the
    // range and the rounding added none, as the value of 1 fitted both.
    slider.SetValue(3.4F);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0F);
    slider.SetValueWithoutNotify(7.0F);
    // The position of 7 within 0 to 10, which is 0.7.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.7F);
    EXPECT_EQ(heard.size(), 3U);
}

}  // namespace
}  // namespace engine
