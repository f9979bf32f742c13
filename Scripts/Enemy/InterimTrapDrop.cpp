/*
 * Copies damage once, in Start, into the weapon part, which is looked up among the children if
 * unset; later changes do not reach it.
 */
#include "Scripts/Enemy/InterimTrapDrop.hpp"

#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

namespace game {

void InterimTrapDrop::Start() {
  if (!weapon) weapon = object().GetComponentInChildren<EnemyWeaponCollider>(true);
  if (EnemyWeaponCollider* harm = weapon.Get()) harm->damageAmount = damage;
}

void InterimTrapDrop::Reflect(eng::TypeBuilder<InterimTrapDrop>& t) {
  t.Field("weapon", &InterimTrapDrop::weapon).State("damage", &InterimTrapDrop::damage);
}

}  // namespace game
