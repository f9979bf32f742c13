#pragma once

namespace game {
// The character's kinds: motor, attacks, abilities, health, status, level,
// interaction and feedback, and its base-stats data asset; and the village
// troops (for now the stand-in soldier).
void RegisterPlayerComponents();
}  // namespace game
