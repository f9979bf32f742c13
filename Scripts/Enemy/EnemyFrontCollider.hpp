#pragma once
// The sensing zone ahead of an enemy (a trigger on a child object): notes the
// player's side (the player, its body or a troop) and the enemies' side
// entering and leaving, and keeps the last of each as a target. An enemy's
// zone meets only the player's side by contact; its allies are sensed by a
// query when its kind needs them (EnemySensing.hpp).
#include "Engine/Core/Component.hpp"
#include "Scripts/Enemy/EnemySensing.hpp"

namespace game {

class EnemyFrontCollider : public eng::Component {
  ENG_COMPONENT(EnemyFrontCollider)
 public:
  bool playerInRange = false;
  bool enemiesInRange = false;
  eng::Handle<eng::Object> target;         // the player side's last arrival
  eng::Handle<eng::Object> targetEnemies;  // the enemy side's last arrival

  void Update() override;
  // Notes the allies that have entered and left the zone since the last call.
  void SenseAllies();
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyFrontCollider>& t);

 private:
  void EnemyEntered(eng::Object& o);
  enemy_sensing::AllyQuery allies_;
};

}  // namespace game
