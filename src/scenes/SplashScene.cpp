/*
 * Fills two scenes with their objects: the splash screen and the loading overlay. Each makes its
 * manager component first, then a canvas with its widgets, and at the end stores handles to the
 * widgets the manager has to drive. Children are added from back to front, so their order decides
 * what covers what.
 */
#include "scenes/SplashScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "menu/Loading.h"
#include "menu/SplashManager.h"
#include "scenes/SceneWidgets.h"
#include "settings/GameController.h"

namespace draughts {

namespace {

using engine::Color;
namespace w = widgets;

// Over every other canvas.
constexpr int kLoadingCanvasOrder = 100;

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
    engine::SceneObject& camera = w::AddCamera(scene, Color::FromBytes(0, 0, 0));
    auto& splash = scene.CreateObject("Splash").AddComponent<SplashManager>();
    engine::Canvas& canvas = w::AddCanvas(scene, "Canvas", 0, &camera);
    engine::SceneObject& root = canvas.Object();

    engine::SceneObject& background = w::AddFullScreen(root, "Background");
    auto& picture = background.AddComponent<engine::Image>();
    // The picture depends on the current settings, so those must be ready before this scene is
    // built. A dark brown fills the screen if there is none.
    picture.SetPicture(GameController::Instance().GetCurrentBackgroundSprite());
    if (!picture.Picture()) {
        picture.SetColour(Color::FromBytes(60, 40, 30));
    }
    picture.SetReceivesInput(false);

    w::AddImage(root, "Logo", "ui/logo", {0.0F, 260.0F}, {940.0F, 451.0F}).SetPreserveAspect(true);
    engine::Label& text = w::AddLabel(root, "LoadingTxt", "Loading...", {0.0F, -470.0F},
                                      {700.0F, 90.0F}, 56.0F, true, w::kWhite);
    w::AddImage(root, "BarBack", "ui/progress_back", {0.0F, -580.0F}, {800.0F, 56.0F},
                Color::FromBytes(30, 30, 30));
    // The same place and size as "BarBack", so the fill covers it as it grows. It is a plain image
    // with no slider: SplashManager holds the image itself.
    engine::Image& fill = w::AddImage(root, "BarFill", "ui/progress_fill", {0.0F, -580.0F},
                                      {800.0F, 56.0F}, Color::FromBytes(250, 196, 60));
    fill.SetFill(engine::FillMethod::Horizontal, engine::FillOrigin::Left);
    fill.SetFillAmount(0.0F);

    // Must stay the last child to cover everything else. It starts fully opaque, so the screen
    // begins black, and it takes no input.
    engine::SceneObject& cover = w::AddFullScreen(root, "Fade");
    auto& fade = cover.AddComponent<engine::Image>();
    fade.SetColour(Color::FromBytes(0, 0, 0, 255));
    fade.SetReceivesInput(false);

    splash.Fade = engine::HandleTo(fade);
    splash.Fill = engine::HandleTo(fill);
    splash.LoadingTxt = engine::HandleTo(text);
}

void BuildLoadingScene(engine::Scene& scene) {
    auto& loading = scene.CreateObject("Loading").AddComponent<Loading>();
    // No camera is passed, so the overlay does not depend on one from any scene.
    engine::Canvas& canvas = w::AddCanvas(scene, "Canvas", kLoadingCanvasOrder);
    engine::SceneObject& root = canvas.Object();
    // The shade takes every tap: nothing underneath reacts while a scene loads.
    engine::SceneObject& shade = w::AddFullScreen(root, "Shade");
    // Alpha 190 of 255 is about 75 percent, so the scenes below stay faintly visible.
    shade.AddComponent<engine::Image>().SetColour(Color::FromBytes(0, 0, 0, 190));
    w::AddLabel(root, "Text", "Loading...", {0.0F, 70.0F}, {700.0F, 90.0F}, 56.0F, true, w::kWhite);
    loading.progressBar =
        engine::HandleTo(w::AddProgressBar(root, "ProgressBar", {0.0F, -40.0F}, {800.0F, 56.0F}));
}

}  // namespace draughts
