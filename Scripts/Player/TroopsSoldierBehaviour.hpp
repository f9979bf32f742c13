#pragma once
// Stand-in for the village soldier, until the soldier troops are built: only
// what enemy weapons reach on a soldier today (found by kind name, hurt by
// operation name), so a soldier in a scene or a test takes their blows.
#include "Engine/Core/Component.hpp"

namespace game {

class TroopsSoldierBehaviour : public eng::Component {
  ENG_COMPONENT(TroopsSoldierBehaviour)
 public:
  int damageTaken = 0;  // every blow so far, summed: the real soldier's health is not built yet

  void TroopsSoldierTakeDamage(int damage);

  static void Reflect(eng::TypeBuilder<TroopsSoldierBehaviour>& t);
};

}  // namespace game
