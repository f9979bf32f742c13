#pragma once

namespace game {
// The character's kinds: motor, attacks, abilities, health, status, level,
// interaction and feedback, and its base-stats data asset.
void RegisterPlayerComponents();
}  // namespace game
