#pragma once

namespace engine {
class TemplateRegistry;
}

namespace draughts {

// Registers the three end-of-game dialogs: "prefabs/WinWindow", "prefabs/LoseWindow" and
// "prefabs/2PlayersWindow". Each is a dim backdrop over its whole parent that catches every tap,
// with a panel in the middle; the win and two-player dialogs wait just below their parent until
// they are stretched over it, the loss dialog one reference screen height lower.
void RegisterResultDialogLayouts(engine::TemplateRegistry& templates);

}  // namespace draughts
