#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace draughts {

// Paces full-screen interstitial adverts: a request shows one only when a randomly drawn pause
// has passed since the last one. Made once at start-up from the "AdManager" resource, which sets
// the two bounds, and kept for the whole run.
class AdManager : public engine::Component {
public:
    // The first AdManager created, or nullptr. Callers ask nothing when there is none.
    static AdManager* instance();

    // Shortest pause between two interstitials, in seconds (inclusive).
    std::int32_t MinimumToShowInt = 0;
    // Upper bound of the pause, in seconds (exclusive).
    std::int32_t MaximumToShowInt = 0;
    // The pause drawn at the last request, in seconds.
    std::int32_t runDumbTime = 0;
    // An interstitial may be shown now.
    bool CanShowInt = false;
    // Kept as the advert service's banner configuration; nothing reads or writes them.
    bool CanShowBan = false;
    bool bannerIsShowing = false;

    // Requests an interstitial. A request during the pause is dropped, not queued.
    void ShowInt();

protected:
    void onCreate() override;
    void onStart() override;

private:
    // Allows interstitials again after `time` seconds of game time.
    void Set(std::int32_t time);

    static engine::Handle<AdManager>& _instance();
};

}  // namespace draughts
