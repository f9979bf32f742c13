#pragma once
// The sensing zone behind an enemy (a trigger on a child object): the player's
// side arriving there makes the enemy turn round; the enemies' side is noted
// with the position of the last one that came. An enemy's zone meets only
// the player's side by contact; its allies are sensed by a query when its
// kind needs them (EnemySensing.hpp).
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Scripts/Enemy/EnemySensing.hpp"

namespace game {

class EnemyBackCollider : public eng::Component {
  ENG_COMPONENT(EnemyBackCollider)
 public:
  bool playerInRange = false;
  bool enemiesInRange = false;
  eng::Vec2 targetPos;
  std::int32_t index = 0;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  // Notes the allies that have entered and left the zone since the last call.
  void SenseAllies();
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyBackCollider>& t);

 private:
  void EnemyEntered(const eng::Object& o);
  enemy_sensing::AllyQuery allies_;
};

}  // namespace game
