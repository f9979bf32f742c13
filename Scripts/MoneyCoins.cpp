/*
 * Takes a dropped coin through its life with two timed routines and a flag. Awake throws it and
 * starts the first routine, which after a delay lightens the body and sets the flag that lets
 * Update steer. Touching the player pays the amount and starts the second routine, which hides the
 * coin and later destroys it. Pickup does not depend on the flag, so a coin can be collected
 * before it starts homing.
 */
#include "Scripts/MoneyCoins.hpp"

#include <cmath>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr float kPopUpForce = 1;
constexpr float kSideForce = 5;
constexpr float kSecondsBeforeAiming = 1;
constexpr float kAimingMass = 0.01f;
constexpr float kAimingGravityScale = 0.03f;
constexpr float kAimingAngularDrag = 0.05f;
constexpr float kSecondsBeforeGone = 1;
constexpr float kNoDistance = 0.00001f;

}  // namespace

void MoneyCoins::Awake() {
  rb = GetComponent<eng::Rigidbody2D>();
  if (eng::Rigidbody2D* body = rb.Get()) {
    body->AddForce({0, kPopUpForce});
    const bool right = eng::Rng().Range(0, 2) == 0;
    body->AddForce({right ? kSideForce : -kSideForce, 0});
  }
  moneyManager = world().FindObjectOfType<MoneyManager>();
  target = world().FindWithTag(tags::kPlayer);
  collider = GetComponent<eng::BoxCollider2D>();
  StartRoutine(StartAimingToPlayer());
}

eng::Routine MoneyCoins::StartAimingToPlayer() {
  co_await eng::WaitSeconds{kSecondsBeforeAiming};
  aiming = true;
  if (eng::Rigidbody2D* body = rb.Get()) {
    body->SetMass(kAimingMass);
    body->SetGravityScale(kAimingGravityScale);
    body->SetAngularDrag(kAimingAngularDrag);
  }
  // Only the collider that held the coin up goes; the pickup trigger has to stay for the contact
  // that pays.
  if (eng::Collider2D* ground = groundCollider.Get()) world().Destroy(ground);
}

void MoneyCoins::Update() {
  eng::Rigidbody2D* body = rb.Get();
  eng::Object* player = target.Get();
  if (!aiming || !body || !player) return;
  const eng::Vec3 to = player->transform().position();
  const eng::Vec2 from = body->position();
  eng::Vec2 d{to.x - from.x, to.y - from.y};
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  // With unit length, the turn below depends on direction and not on distance. On top of the
  // player the vector is zero, which avoids a division by zero and lets the coin fly straight on.
  d = distance <= kNoDistance ? eng::Vec2{0, 0} : eng::Vec2{d.x / distance, d.y / distance};
  const eng::Vec3 up = transform().up();
  // This is the sine of the angle between the coin's up and the player's direction. With up (0, 1)
  // and the player to the right, d is (1, 0) and turn is 1, the full rate; straight ahead gives 0.
  const float turn = d.x * up.y - d.y * up.x;
  body->SetAngularVelocity(-rotateSpeed * turn);
  // Overwrites the velocity every frame, so the initial throw and gravity do not build up while
  // aiming.
  body->SetVelocity({up.x * speed, up.y * speed});
}

void MoneyCoins::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::BoxCollider2D* pickup = collider.Get();
  // Several of the player's colliders may arrive in one step: the first pays.
  if (!other.object().CompareTag(tags::kPlayer) || !pickup || pickup->IsDestroyPending()) return;
  // The routine marks this collider for destruction, which is what the check above looks for on
  // later contacts.
  StartRoutine(DestroyingObject(eng::Handle<eng::Collider2D>(pickup)));
  if (eng::Rigidbody2D* body = rb.Get()) body->SetFreezeY(true);
  if (eng::ParticleSystem* particles = moneyParticles.Get()) particles->Play();
  if (MoneyManager* money = moneyManager.Get()) money->AddingMoney(amount);
}

eng::Routine MoneyCoins::DestroyingObject(eng::Handle<eng::Collider2D> col) {
  if (eng::Collider2D* c = col.Get()) world().Destroy(c);
  if (eng::ParticleSystem* sparks = moneySparks.Get()) sparks->Stop();
  // The coin vanishes from view at once, but its object lasts kSecondsBeforeGone longer, time for
  // the pickup particles to play.
  if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->color.a = 0;
  co_await eng::WaitSeconds{kSecondsBeforeGone};
  world().Destroy(&object());
}

void MoneyCoins::Reflect(eng::TypeBuilder<MoneyCoins>& t) {
  t.State("moneyManager", &MoneyCoins::moneyManager)
      .Field("moneyParticles", &MoneyCoins::moneyParticles)
      .Field("moneySparks", &MoneyCoins::moneySparks)
      .Field("amount", &MoneyCoins::amount)
      .Field("rb", &MoneyCoins::rb)
      .Field("collider", &MoneyCoins::collider)
      .Field("groundCollider", &MoneyCoins::groundCollider)
      .State("target", &MoneyCoins::target)
      .Field("rotateSpeed", &MoneyCoins::rotateSpeed)
      .Field("speed", &MoneyCoins::speed)
      .State("aiming", &MoneyCoins::aiming)
      .Op("SetupMoney", &MoneyCoins::SetupMoney);
}

}  // namespace game
