#pragma once

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace draughts {

// Builds the settings page under `parent` (a canvas, or an object stretched over one): a panel
// with the side, board size, rule family, capture and king lists, the four switches, the three
// skin lists, the privacy-policy button and the close buttons, all wired to the page's
// SettingController. The page is made hidden (inactive, opacity 0): show it as a page of its
// screen. Returns its canvas group, which carries the SettingController.
engine::CanvasGroup& BuildSettingsPage(engine::SceneObject& parent);
// The same page made in a page object a screen already has (its canvas group stretched over the
// canvas), which is hidden first.
void FillSettingsPage(engine::CanvasGroup& page);

}  // namespace draughts
