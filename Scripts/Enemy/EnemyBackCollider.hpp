#pragma once
// The sensing zone behind an enemy (a trigger on a child object): the player's
// side arriving there makes the enemy turn round; the enemies' side is noted
// with the position of the last one that came.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace game {

class EnemyBackCollider : public eng::Component {
  ENG_COMPONENT(EnemyBackCollider)
 public:
  bool playerInRange = false;
  bool enemiesInRange = false;
  eng::Vec2 targetPos;
  std::int32_t index = 0;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyBackCollider>& t);
};

}  // namespace game
