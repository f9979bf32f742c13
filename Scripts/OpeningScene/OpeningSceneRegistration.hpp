#pragma once

namespace game {
// The opening scene's way on, the menu flow's stand-in and the analytics wrapper.
void RegisterOpeningSceneComponents();
}  // namespace game
