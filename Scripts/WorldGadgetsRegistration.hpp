#pragma once

namespace game {
// The run timer, the camera's follow and shake, and the level gadgets with
// the player's side of the catapult.
void RegisterWorldGadgetComponents();
}  // namespace game
