/*
 * Carries a shot from creation to its hit. Awake settles the damage, arms the shot and schedules
 * its end; the trigger callback then stops it and hands the hit to the player's attack component,
 * which does the actual damage. readyToCollide and damage together decide whether a contact
 * counts.
 */
#include "Scripts/Player/PlayerProjectilesRangeAttack.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void PlayerProjectilesRangeAttack::Awake() {
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerAttack = player->GetComponent<PlayerAttack>();
  if (!boxCollider) boxCollider = GetComponent<eng::BoxCollider2D>();
  if (!rigidbody) rigidbody = GetComponent<eng::Rigidbody2D>();
  const PlayerAttack* attack = playerAttack.Get();
  // Without an attack component nothing is rolled, and a damage left at 0 makes the trigger
  // callback ignore contacts.
  if (!damageSetup && attack) damage = eng::Rng().Range(attack->minRangeDamage, attack->maxRangeDamage);
  if (eng::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(true);
  readyToCollide = true;
  // A time of 0 schedules nothing, so such a shot stays until it hits.
  if (timeToDestroy > 0) world().Destroy(&object(), timeToDestroy);
}

void PlayerProjectilesRangeAttack::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& touched = other.object();
  if (!touched.CompareTag(tags::kEnemies) && !touched.CompareTag(tags::kEnemiesBody)) return;
  // An enemy's capsule and its body trigger overlap, so one shot usually enters
  // both in the same step: a shot that goes at its hit must not hit twice.
  if (damage <= 0 || !readyToCollide) return;
  PlayerAttack* attack = playerAttack.Get();
  if (!attack) return;
  if (eng::Rigidbody2D* body = rigidbody.Get()) body->SetVelocity({0, 0});
  const PlayerStatsCalculator* stats = attack->playerStats.Get();
  // The damage was fixed at creation, but the knockback is read at the moment of the hit and is 0
  // without stats.
  attack->ApplyBasicAttack(object(), damage, stats ? stats->knockbackForce : 0);
  // A surviving shot stays armed, so each later enemy contact hits again. It has lost its velocity
  // by then, and only the timer set in Awake removes it here.
  if (unDestroyable) return;
  readyToCollide = false;
  world().Destroy(&object());
}

void PlayerProjectilesRangeAttack::Reflect(eng::TypeBuilder<PlayerProjectilesRangeAttack>& t) {
  t.State("playerAttack", &PlayerProjectilesRangeAttack::playerAttack)
      .Field("damage", &PlayerProjectilesRangeAttack::damage)
      .Field("damageSetup", &PlayerProjectilesRangeAttack::damageSetup)
      .Field("unDestroyable", &PlayerProjectilesRangeAttack::unDestroyable)
      .Field("readyToCollide", &PlayerProjectilesRangeAttack::readyToCollide)
      .Field("timeToDestroy", &PlayerProjectilesRangeAttack::timeToDestroy)
      .Field("boxCollider", &PlayerProjectilesRangeAttack::boxCollider)
      .Field("rigidbody", &PlayerProjectilesRangeAttack::rigidbody);
}

}  // namespace game
