/*
 * Exposes the three village flags to reflection as run-time state rather than content, and leaves
 * their values alone.
 */
#include "Scripts/Buildings Village Mode/VillageModeManager.hpp"

namespace game {

void VillageModeManager::Reflect(eng::TypeBuilder<VillageModeManager>& t) {
  t.State("villageGameMode", &VillageModeManager::villageGameMode)
      .State("villageNightWave", &VillageModeManager::villageNightWave)
      .State("villageNightWaveFromEast", &VillageModeManager::villageNightWaveFromEast);
}

}  // namespace game
