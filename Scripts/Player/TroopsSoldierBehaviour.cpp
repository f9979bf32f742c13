/*
 * Adds up the damage dealt to a soldier; the total and the operation are both registered under
 * their names.
 */
#include "Scripts/Player/TroopsSoldierBehaviour.hpp"

namespace game {

void TroopsSoldierBehaviour::TroopsSoldierTakeDamage(int damage) { damageTaken += damage; }

void TroopsSoldierBehaviour::Reflect(eng::TypeBuilder<TroopsSoldierBehaviour>& t) {
  t.State("damageTaken", &TroopsSoldierBehaviour::damageTaken)
      .Op("TroopsSoldierTakeDamage", &TroopsSoldierBehaviour::TroopsSoldierTakeDamage);
}

}  // namespace game
