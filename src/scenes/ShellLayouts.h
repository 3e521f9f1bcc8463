#pragma once

#include <cstdint>

namespace engine {
class TemplateRegistry;
}

namespace draughts {

// The advert component "AdManager": the pause after an interstitial is drawn from
// [kAdvertPauseMinimum, kAdvertPauseMaximum) seconds, so two are always at least a minute apart.
inline constexpr std::int32_t kAdvertPauseMinimum = 60;
inline constexpr std::int32_t kAdvertPauseMaximum = 120;

// Registers the resources of the application shell: "AdManager" and "prefabs/msgBox".
void RegisterShellLayouts(engine::TemplateRegistry& templates);

}  // namespace draughts
