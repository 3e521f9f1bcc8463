/*
 * Drives the load as a two-step routine: the first step starts it and stores it in load_, which
 * the second then polls once a frame until it reports done.
 */
#include "menu/Loading.h"

#include "engine/core/World.h"

namespace draughts {

void Loading::onStart() {
    StartRoutine()
        .Then([this] {
            load_ = GetWorld().Scenes().LoadInBackground(sceneNameToLoad, loadSceneMode);
        })
        .RepeatEachFrame([this] {
            if (load_.IsDone()) {
                GetWorld().Scenes().Unload(kSceneName);
                return engine::StepFlow::Done;
            }
            if (engine::Slider* bar = progressBar.Get()) {
                bar->SetValue(load_.Progress());
            }
            return engine::StepFlow::Continue;
        });
}

}  // namespace draughts
