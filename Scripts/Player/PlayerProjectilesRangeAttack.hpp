#pragma once
// The ranged characters' shot. It takes its damage when it is created
// (rolled like the basic attack unless the template fixes it) and, at the
// first enemy it touches, stops and repeats the basic attack's area hit
// where it is, with fresh modifier rolls. It goes away after that hit unless
// it is marked to survive hits, and after `timeToDestroy` seconds if it
// touches nothing, so missed shots do not pile up.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace eng {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace eng

namespace game {

class PlayerAttack;

class PlayerProjectilesRangeAttack : public eng::Component {
  ENG_COMPONENT(PlayerProjectilesRangeAttack)
 public:
  eng::Handle<PlayerAttack> playerAttack;  // on the object tagged "Player", found at creation
  std::int32_t damage = 0;
  bool damageSetup = false;    // keep the template's damage instead of rolling one
  bool unDestroyable = false;  // survives its hits
  bool readyToCollide = false;
  float timeToDestroy = 0;  // seconds of flight before a shot that hit nothing goes; 0 keeps it
  eng::Handle<eng::BoxCollider2D> boxCollider;
  eng::Handle<eng::Rigidbody2D> rigidbody;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<PlayerProjectilesRangeAttack>& t);
};

}  // namespace game
