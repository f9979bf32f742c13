#pragma once
// A coin dropped by an enemy. It pops up and to one side, rests on the
// ground for a second, then steers toward the player like a homing missile
// (always flying along its own up direction) and pays its amount on contact.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace eng {
class BoxCollider2D;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
}  // namespace eng

namespace game {

class MoneyManager;

class MoneyCoins : public eng::Component {
  ENG_COMPONENT(MoneyCoins)
 public:
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<eng::ParticleSystem> moneyParticles;  // played on pickup
  eng::Handle<eng::ParticleSystem> moneySparks;     // stopped on pickup
  std::int32_t amount = 0;                          // set by whoever drops the coin
  eng::Handle<eng::Rigidbody2D> rb;
  eng::Handle<eng::BoxCollider2D> collider;     // the pickup trigger
  eng::Handle<eng::Collider2D> groundCollider;  // lets it rest on the ground until it homes in
  eng::Handle<eng::Object> target;              // the player
  float rotateSpeed = 0;                        // degrees a second per unit of turn
  float speed = 0;
  bool aiming = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  void SetupMoney(std::int32_t money) { amount = money; }

  static void Reflect(eng::TypeBuilder<MoneyCoins>& t);

 private:
  eng::Routine StartAimingToPlayer();
  eng::Routine DestroyingObject(eng::Handle<eng::Collider2D> col);
};

}  // namespace game
