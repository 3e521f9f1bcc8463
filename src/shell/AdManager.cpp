/*
 * Limits how often interstitials appear through one flag: starting the component sets it, showing
 * an advert clears it, and a timed routine sets it again.
 */
#include "shell/AdManager.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Adverts.h"
#include "engine/services/Random.h"

namespace draughts {

engine::Handle<AdManager>& AdManager::_instance() {
    static engine::Handle<AdManager> handle;
    return handle;
}

AdManager* AdManager::instance() {
    return _instance().Get();
}

void AdManager::onCreate() {
    // A later copy leaves the handle alone while the first is alive.
    if (instance() == nullptr) {
        _instance() = engine::HandleTo(*this);
    }
    engine::InterstitialService::Instance().Initialize();
    Object().KeepAcrossScenes();
}

void AdManager::onStart() {
    CanShowInt = true;
}

void AdManager::ShowInt() {
    // Drawn even for a request that is then dropped; the routine already running keeps the pause
    // it was given.
    runDumbTime = engine::SharedRandom().Range(MinimumToShowInt, MaximumToShowInt);
    if (!CanShowInt) {
        return;
    }
    engine::InterstitialService::Instance().ShowInterstitial();
    CanShowInt = false;
    Set(runDumbTime);
}

void AdManager::Set(std::int32_t time) {
    StartRoutine().WaitSeconds(static_cast<float>(time)).Then([this] { CanShowInt = true; });
}

}  // namespace draughts
