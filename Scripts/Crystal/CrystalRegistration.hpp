#pragma once

namespace game {
// The stage gate's kinds: the crystal portal, its boss fight, the
// save-last-scene trigger and the arena blocker; and the content rule that
// only a portal's own bosses carry the boss flag.
void RegisterCrystalComponents();
}  // namespace game
