/*
 * Builds the settings page: a shade, a panel with rows of lists and switches, three picture cards
 * and a row of buttons, all served by one SettingController on the page's root. FillSettingsPage
 * does the work on an existing canvas group, and BuildSettingsPage first makes such a group under
 * a parent. Widgets call the controller through handlers that check it is alive, and the
 * controller reaches them through handles stored in its fields. No options or current values are
 * set here. The page is left inactive and at zero opacity, so showing it takes both.
 */
#include "scenes/SettingsPage.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/world/PictureStore.h"
#include "menu/SettingController.h"
#include "scenes/SceneWidgets.h"

namespace draughts {

namespace {

using engine::Vec2;
namespace w = widgets;

// On the canvas of 1080 x 1920 this leaves 10 units at each side and 90 above and below.
constexpr Vec2 kPanelSize{1060.0F, 1740.0F};
// The left edge shared by all row names, not their centre; RowLabel works out the centre from it.
constexpr float kLabelX = -430.0F;
constexpr Vec2 kLabelSize{400.0F, 100.0F};
constexpr float kRowLabelFont = 44.0F;
constexpr Vec2 kListSize{630.0F, 104.0F};
constexpr float kListX = 125.0F;
constexpr float kSwitchX = 345.0F;
constexpr Vec2 kSkinCard{220.0F, 190.0F};
constexpr float kSkinCaptionY = -428.0F;
constexpr float kSkinCardY = -538.0F;
// The cards end at -538 - 95 = -633 and these buttons, 128 high, begin at -648, so 15 units
// separate the two rows. Moving either one means checking the other.
constexpr float kButtonRowY = -712.0F;

// Hears a tap on the widget it sits on, beside the widget's own handling.
class TapListener : public engine::Component, public engine::PointerHandler {
public:
    explicit TapListener(std::function<void()> onTap) : onTap_(std::move(onTap)) {}
    void OnPointerClick(const engine::PointerData&) override {
        // Calling an empty std::function would throw, so a listener without an action ignores the
        // tap.
        if (onTap_) {
            onTap_();
        }
    }

private:
    std::function<void()> onTap_;
};

// Calls `operation` on the page's controller while it is alive.
template <class... Args>
std::function<void(Args...)> On(const engine::Handle<SettingController>& page,
                                void (SettingController::*operation)(Args...)) {
    // The argument types are deduced from the method: one that takes a value gives a handler fit
    // for OnValueChanged, one that takes none gives a plain click handler. The handle is copied
    // into the handler, which does nothing once the controller is gone.
    return [page, operation](Args... args) {
        if (SettingController* controller = page.Get()) {
            (controller->*operation)(args...);
        }
    };
}

// A row's name at the left of the panel, `width` canvas units wide.
void RowLabel(engine::SceneObject& panel, std::string name, std::string text, float y,
              float width = kLabelSize.x) {
    // Positions are centres, so half the width is added to keep the left edge fixed: a width of
    // 400 gives x = -230 and one of 620 gives -120, and both labels start at -430.
    engine::Label& label = w::AddLabel(
        panel, std::move(name), std::move(text), {kLabelX + width * 0.5F, y}, {width, kLabelSize.y},
        kRowLabelFont, true, w::kInk, engine::HorizontalAlignment::Left);
    label.SetWrap(true);
}

// Makes a named row with a text list and reports taps on it to the controller. The name is used
// twice, as it stands for the list and with "Label" added for the text beside it.
engine::Dropdown& ListRow(engine::SceneObject& panel, const engine::Handle<SettingController>& page,
                          const std::string& name, std::string text, float y) {
    RowLabel(panel, name + "Label", std::move(text), y);
    engine::Dropdown& list = w::AddTextDropdown(panel, name, {kListX, y}, kListSize);
    // The caption is a child of the dropdown and is found by name. If it is absent the list still
    // works and merely keeps its default caption size.
    if (auto* caption = list.Object().FindChild("Label")) {
        if (auto* label = caption->GetComponent<engine::Label>()) {
            label->SetFontSize(36.0F);
            label->SetWrap(true);
        }
    }
    // The style is read, changed and set again as a whole, so everything but the font size stays
    // as AddTextDropdown made it.
    engine::DropdownStyle style = list.Style();
    style.fontSize = 32.0F;
    list.SetStyle(style);
    // Reports the tap on the list, not the choice of an entry; it needs no value from the
    // dropdown.
    list.Object().AddComponent<TapListener>(On(page, &SettingController::onDropdownClick));
    return list;
}

// Switch rows have the room of the whole row for their text.
engine::Toggle& SwitchRow(engine::SceneObject& panel, const std::string& name, std::string text,
                          float y) {
    // With 620 units the text runs from -430 to 190, short of the switch centred at 345.
    RowLabel(panel, name + "Label", std::move(text), y, 620.0F);
    return w::AddSwitch(panel, name, {kSwitchX, y});
}

// Makes a picture list with its caption above. The callers place the cards at x = -300, 0 and 300:
// at 220 wide they stand 80 apart, while the captions, 300 wide, just meet.
engine::Dropdown& SkinCard(engine::SceneObject& panel,
                           const engine::Handle<SettingController>& page, const std::string& name,
                           std::string caption, float x) {
    w::AddLabel(panel, name + "Caption", std::move(caption), {x, kSkinCaptionY}, {300.0F, 60.0F},
                38.0F, true, w::kSoftInk);
    engine::Dropdown& list = w::AddPictureDropdown(panel, name, {x, kSkinCardY}, kSkinCard);
    list.Object().AddComponent<TapListener>(On(page, &SettingController::onDropdownClick));
    return list;
}

}  // namespace

engine::CanvasGroup& BuildSettingsPage(engine::SceneObject& parent) {
    engine::SceneObject& root = parent.CreateChild("SettingsPage");
    // Switched off before anything is added, so no component of the page starts out active.
    // FillSettingsPage repeats this because it also accepts a group made elsewhere.
    root.SetActive(false);
    root.AddComponent<engine::ScreenRect>().Fill();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    FillSettingsPage(group);
    return group;
}

// Expects a group without a settings page in it: each call adds another controller and a full set
// of widgets.
void FillSettingsPage(engine::CanvasGroup& group) {
    engine::SceneObject& root = group.Object();
    // Hidden before the controller is added: it marks the settings screen as current whenever the
    // page is shown.
    root.SetActive(false);
    group.SetOpacity(0.0F);
    // The controller comes before the widgets because nearly all of them take a handler built on
    // its handle.
    auto& controller = root.AddComponent<SettingController>();
    const engine::Handle<SettingController> page = engine::HandleTo(controller);

    // Made before the panel so that it lies beneath it and dims whatever is behind the page.
    engine::SceneObject& shade = w::AddFullScreen(root, "Shade");
    auto& shadeImage = shade.AddComponent<engine::Image>();
    shadeImage.SetColour(w::kShade);

    engine::SceneObject& panel = w::AddChild(root, "Panel", {0.0F, 0.0F}, kPanelSize);
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.SetPicture(engine::PictureStore::Load("ui/panel_settings"));
    // A missing picture leaves a cream panel in place of the default colour, so the dark row names
    // stay readable.
    if (!panelImage.Picture()) {
        panelImage.SetColour(w::kCream);
    }
    w::AddLabel(panel, "Title", "Settings", {0.0F, 752.0F}, {700.0F, 130.0F}, 76.0F, true,
                w::kWhite);
    w::AddRoundButton(panel, "Close", "ui/icon_close", "", {425.0F, 752.0F}, 130.0F, w::kRed,
                      On(page, &SettingController::onResumeGame));

    // The five lists step down by 115 units from 585 to 125; at 104 high they keep 11 units
    // between them. The switches below step by 95, from 20 to -360.
    controller.playAsDrop = engine::HandleTo(ListRow(panel, page, "PlayAs", "Play as", 585.0F));
    controller.boardSizeDrop = engine::HandleTo(ListRow(panel, page, "BoardSize", "Board", 470.0F));
    controller.ruleDrop = engine::HandleTo(ListRow(panel, page, "Rule", "Rules", 355.0F));
    controller.captureDrop = engine::HandleTo(ListRow(panel, page, "Capture", "Capture", 240.0F));
    controller.kingDrop = engine::HandleTo(ListRow(panel, page, "King", "Kings", 125.0F));
    // This switch and the next only have their handles stored: flipping them calls nothing in the
    // controller. The three after them report each change at once.
    controller.menCapture =
        engine::HandleTo(SwitchRow(panel, "MenCapture", "Men capture backward", 20.0F));
    controller.kingPriority =
        engine::HandleTo(SwitchRow(panel, "KingPriority", "King capture priority", -75.0F));
    engine::Toggle& hints = SwitchRow(panel, "ShowHint", "Show hints", -170.0F);
    hints.OnValueChanged().AddListener(On(page, &SettingController::onSelectToggleShowHint));
    controller.showHint = engine::HandleTo(hints);
    engine::Toggle& sound = SwitchRow(panel, "Sound", "Sound", -265.0F);
    sound.OnValueChanged().AddListener(On(page, &SettingController::onSelectToggleSound));
    controller.sound = engine::HandleTo(sound);
    engine::Toggle& coordinates = SwitchRow(panel, "Coordinates", "Coordinates", -360.0F);
    coordinates.OnValueChanged().AddListener(
        On(page, &SettingController::onSelectToggleCoordinates));
    controller.coordinates = engine::HandleTo(coordinates);

    // The board card reports taps but not the picture chosen, whereas the two piece cards also
    // pass each change to a handler of their own.
    controller.skinBoardDrop =
        engine::HandleTo(SkinCard(panel, page, "SkinBoard", "Board", -300.0F));
    engine::Dropdown& player = SkinCard(panel, page, "SkinPlayer", "Your pieces", 0.0F);
    player.OnValueChanged().AddListener(On(page, &SettingController::onSkinPlayerChange));
    controller.skinPlayerDrop = engine::HandleTo(player);
    engine::Dropdown& enemy = SkinCard(panel, page, "SkinEnemy", "Opponent", 300.0F);
    enemy.OnValueChanged().AddListener(On(page, &SettingController::onSkinEnemyChange));
    controller.skinEnemyDrop = engine::HandleTo(enemy);

    // Three buttons 290 wide at -315, 0 and 315 leave gaps of 25 units.
    w::AddTextButton(panel, "Privacy", "Privacy policy", {-315.0F, kButtonRowY}, {290.0F, 128.0F},
                     34.0F, w::kSlate, On(page, &SettingController::showPrivacyPolicy));
    w::AddTextButton(panel, "ResetRecord", "Reset record", {0.0F, kButtonRowY}, {290.0F, 128.0F},
                     34.0F, w::kRed, On(page, &SettingController::onResetRecord));
    // Done calls the same method as the round close button at the top, so the two ways out of the
    // page cannot differ.
    w::AddTextButton(panel, "Done", "Done", {315.0F, kButtonRowY}, {290.0F, 128.0F}, 56.0F,
                     w::kGreen, On(page, &SettingController::onResumeGame));
}

}  // namespace draughts
