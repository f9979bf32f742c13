#pragma once

namespace game {

// Registers every enemy component kind.
void RegisterEnemyComponents();

}  // namespace game
