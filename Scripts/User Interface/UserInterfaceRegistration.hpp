#pragma once

namespace game {
// The HUD's bars, counters, objective line and touch buttons, the status
// icons, and the dead panel.
void RegisterUserInterfaceComponents();
}  // namespace game
