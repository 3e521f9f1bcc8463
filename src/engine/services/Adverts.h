#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A full-screen interstitial advert service. Callers initialize it once and then ask it to show
// an interstitial; nobody waits for the advert or learns whether one was shown.
class InterstitialService {
public:
    virtual ~InterstitialService() = default;

    // The service's single instance: the local stand-in unless a program replaced it. Do not keep
    // the reference across a Replace.
    static InterstitialService& Instance();
    // Installs `service` as the instance; an empty pointer restores a fresh local stand-in.
    static void Replace(std::shared_ptr<InterstitialService> service);

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Whether an interstitial is ready to be shown now.
    virtual bool IsLoaded() const = 0;
    virtual void ShowInterstitial() = 0;
};

// The service of this game: no network and no third party. It records and logs every request and
// shows an interstitial by calling the presenter (the game may show a short full-screen card
// there); after initialization one is always ready.
class LocalInterstitialService final : public InterstitialService {
public:
    enum class Request { Initialize, ShowInterstitial };

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoaded() const override { return initialized_; }
    // Before Initialize the request is recorded and refused with a warning.
    void ShowInterstitial() override;

    void SetPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }
    const std::vector<Request>& Requests() const { return requests_; }
    int ShownCount() const { return shown_; }

private:
    bool initialized_ = false;
    int shown_ = 0;
    std::vector<Request> requests_;
    std::function<void()> presenter_;
};

}  // namespace engine
