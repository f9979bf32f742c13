#pragma once

namespace game {
// The kinds directly in Scripts/: the gameplay controller and the currencies,
// the run timer, scene entry and teleporters, the camera, the level gadgets
// and the floating popups.
void RegisterSharedComponents();
}  // namespace game
