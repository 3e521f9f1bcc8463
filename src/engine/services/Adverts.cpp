/*
 * Keeps one advert service for the whole process behind a mutex, making the local one on first
 * use. That local service records requests and hands accepted ones to a presenter.
 */
#include "engine/services/Adverts.h"

#include <mutex>
#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::mutex instanceMutex;
std::shared_ptr<InterstitialService> instance;

}  // namespace

InterstitialService& InterstitialService::Instance() {
    // The lock covers finding or creating the instance; calls through the returned reference run
    // outside it.
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = std::make_shared<LocalInterstitialService>();
    }
    return *instance;
}

void InterstitialService::Replace(std::shared_ptr<InterstitialService> service) {
    std::lock_guard lock(instanceMutex);
    instance = service ? std::move(service) : std::make_shared<LocalInterstitialService>();
}

void LocalInterstitialService::Initialize() {
    requests_.push_back(Request::Initialize);
    if (!initialized_) {
        initialized_ = true;
        Log::Info("adverts: local interstitial service initialized");
    }
}

void LocalInterstitialService::ShowInterstitial() {
    requests_.push_back(Request::ShowInterstitial);
    if (!initialized_) {
        Log::Warning("adverts: interstitial requested before the service was initialized");
        return;
    }
    // Counted before the presenter runs, so the presenter already sees this one in ShownCount. It
    // counts without a presenter too.
    ++shown_;
    Log::Info("adverts: showing interstitial " + std::to_string(shown_));
    if (presenter_) {
        presenter_();
    }
}

}  // namespace engine
