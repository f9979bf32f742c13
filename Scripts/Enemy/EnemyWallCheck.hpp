#pragma once
// A trigger ahead of an enemy's feet: walls and obstacles stop its walk and
// its charge, ledges (slopes) make it jump.
#include "Engine/Core/Component.hpp"

namespace game {

class EnemyWallCheck : public eng::Component {
  ENG_COMPONENT(EnemyWallCheck)
 public:
  bool collideWall = false;
  bool collideSlope = false;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyWallCheck>& t);
};

}  // namespace game
