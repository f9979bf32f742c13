#pragma once
// The lasting effects the player's items put on an enemy (poison, bleed,
// slow, freeze, the curse of thorns) and the aura buffs other enemies give it.
#include "Engine/Core/Component.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemyHealth;

class EnemyStatus : public eng::Component {
  ENG_COMPONENT(EnemyStatus)
 public:
  eng::Handle<EnemyHealth> enemyHealth;
  eng::Handle<eng::SpriteRenderer> enemySpriteRenderer;  // tinted while frozen
  bool enemiesBoss = false;
  bool poisoned = false;
  bool bleed = false;
  bool slowed = false;
  bool frozen = false;
  bool cursedThorns = false;

  void Poisoning();
  void Bleeding();
  void Slowing();
  void Freezing();
  void SpawnedFrozenEffects();
  void CursingOfThorns();

  static void Reflect(eng::TypeBuilder<EnemyStatus>& t);
};

}  // namespace game
