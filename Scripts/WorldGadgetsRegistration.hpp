#pragma once

namespace game {
// The run timer, the camera's follow and shake, and the level gadgets.
void RegisterWorldGadgetComponents();
}  // namespace game
