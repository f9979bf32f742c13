#pragma once
// The sensing zone ahead of an enemy (a trigger on a child object): notes the
// player's side (the player, its body or a troop) and the enemies' side
// entering and leaving, and keeps the last of each as a target.
#include "Engine/Core/Component.hpp"

namespace game {

class EnemyFrontCollider : public eng::Component {
  ENG_COMPONENT(EnemyFrontCollider)
 public:
  bool playerInRange = false;
  bool enemiesInRange = false;
  eng::Handle<eng::Object> target;         // the player side's last arrival
  eng::Handle<eng::Object> targetEnemies;  // the enemy side's last arrival

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyFrontCollider>& t);
};

}  // namespace game
