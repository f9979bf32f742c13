#pragma once
// Named stand-in for the homing projectile's tracker mode, until the item
// attacks bring the homing projectile itself: a wisp that leaves a fully
// released crystal, steers to one of the crystal's living enemies, so the
// player can see where they are, and pops when it reaches it. It vanishes
// when its enemy is gone or after `durToDestroy` seconds.
//
// It has no collider and hurts nothing: it only shows the way.
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace game {

class InterimEnemiesTracker : public eng::Component {
  ENG_COMPONENT(InterimEnemiesTracker)
 public:
  float speed = 7;
  float rotateSpeed = 900;  // degrees per second it turns towards its target
  float durToDestroy = 8;
  float reachDistance = 0.6f;

  eng::Handle<eng::Object> target;  // set by the crystal that sends it
  eng::Vec2 heading{0, 1};          // starts upwards, out of the crystal

  void Update() override;

  static void Reflect(eng::TypeBuilder<InterimEnemiesTracker>& t);
};

}  // namespace game
