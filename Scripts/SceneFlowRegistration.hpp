#pragma once

namespace game {
// Leaving the opening scene, the spawn point with its intro, and teleporters.
void RegisterSceneFlowComponents();
}  // namespace game
