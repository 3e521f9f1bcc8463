#pragma once

#include <string_view>

namespace draughts {

// The start-up hook of the game, run once before the first scene loads.
struct Boot {
    // The resource of the advert component.
    static constexpr std::string_view kAdvertResource = "AdManager";

    // Makes the one advert component of the run from its resource and keeps it across every scene
    // change. Logs an error (and the game runs without adverts) when there is no world or no such
    // resource.
    static void Execute();
};

}  // namespace draughts
