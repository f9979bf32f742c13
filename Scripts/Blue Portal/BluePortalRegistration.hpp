#pragma once

namespace game {
// The blue portals: the door into the merchants' hideout and the ways out of it.
void RegisterBluePortalComponents();
}  // namespace game
