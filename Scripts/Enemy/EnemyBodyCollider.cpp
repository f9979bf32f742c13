/*
 * Turns whatever touches an enemy's body trigger into damage, a catapult throw or a state flag,
 * and hides the enemy while the player is far away. Start fills in the parts that were not set,
 * and Update then refreshes the distance to the player, the visibility and the trigger itself each
 * frame. Trigger entries are sorted by tag and object name. A player projectile is looked up by
 * name in a table whose rows compute a blow from the current stats, and that blow goes to
 * EnemyHealth. The PlayerStatsCalculator found by Update serves both the distance and, as a
 * fallback, the blows.
 */
#include "Scripts/Enemy/EnemyBodyCollider.hpp"

#include <cmath>
#include <functional>
#include <string_view>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/CatapultTrampoline.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {

// These kinds and fields are reached by name at run time, without including their headers, so the
// compiler does not notice when a name here no longer matches.
const eng::KindName kHomingProjectile{"ProjectilesHoming"};
const eng::FieldName kHomingDamage{"ProjectilesHoming", "damage"};
const eng::KindName kSoldierHitbox{"TroopsSoldierHitbox"};
const eng::FieldName kSoldierHitboxDamage{"TroopsSoldierHitbox", "damage"};

// The blow an item projectile or a troop's hit deals, read when it lands.
struct ProjectileBlow {
  // The rows fill these members by position, so the order damage, attackFlags, bleed, poison,
  // freeze must stay as it is.
  std::int32_t damage = 0;
  bool attackFlags = true;                             // the player's rolled flags; troop blows carry none
  bool bleed = false, poison = false, freeze = false;  // forced on top of the flags
};

// All that a row may read. It holds references only and lives for a single PlayerProjectileHit
// call, so it must not be kept.
struct BlowSource {
  const PlayerAttack& attack;
  const PlayerStatsCalculator& stats;
  const eng::Object& projectile;
  std::int32_t HomingDamage() const {
    return late_bound::IntField(late_bound::FindKind(&projectile, kHomingProjectile), kHomingDamage);
  }
  // A share of the player's maxRangeDamage: with 50 there, 20 percent gives 10.
  std::int32_t OfMaxDamage(std::int32_t percent) const { return eng::Percent(attack.maxRangeDamage, percent); }
};

// The name must equal the object's name exactly, and the function runs only when such an object
// hits.
struct ProjectileRow {
  std::string_view name;
  std::function<ProjectileBlow(const BlowSource&)> blow;
};

// The "(Clone)" ending is part of the key. A tagged projectile with no row here deals no damage.
// Names must stay unique, because the search goes on after a match and a second row of the same
// name would deal its blow as well.
const ProjectileRow kProjectileRows[] = {
    {"Projectiles-Thorns(Clone)", [](const BlowSource& s) { return ProjectileBlow{s.stats.cursedOfThornsDamage}; }},
    {"Projectiles-Boomerang(Clone)", [](const BlowSource& s) { return ProjectileBlow{s.HomingDamage()}; }},
    {"Projectiles-Shuriken(Clone)",
     [](const BlowSource& s) {
       return ProjectileBlow{s.HomingDamage(), true, /*bleed=*/true};
     }},
    {"Projectiles-Cannon Ball(Clone)", [](const BlowSource& s) { return ProjectileBlow{s.HomingDamage()}; }},
    {"Projectiles-Wisp(Clone)",
     [](const BlowSource& s) {
       return ProjectileBlow{s.HomingDamage(), true, false, /*poison=*/true};
     }},
    {"Projectiles-Arrow(Clone)",
     [](const BlowSource& s) { return ProjectileBlow{eng::AddWrap(s.stats.crossbowDamage, s.OfMaxDamage(20))}; }},
    {"Frozen Bow(Clone)",
     [](const BlowSource& s) {
       return ProjectileBlow{s.OfMaxDamage(s.stats.frozenBowDamagePercentage), true, false, false, /*freeze=*/true};
     }},
    {"Projectiles-M2 Devil-Shair(Clone)", [](const BlowSource& s) { return ProjectileBlow{s.HomingDamage()}; }},
    {"Explosions-Circle-Dynamite Player(Clone)",
     [](const BlowSource& s) {
       // Kept in a local so that the logged number is the one dealt.
       const std::int32_t damage = s.OfMaxDamage(s.stats.dynamiteDamagePercentage);
       eng::Log("Dynamite explosion damage {}", damage);
       return ProjectileBlow{damage};
     }},
    {"Explosions-Circle-Curse of Dynamite Player(Clone)",
     [](const BlowSource& s) { return ProjectileBlow{s.OfMaxDamage(s.stats.curseOfDynamiteDamagePercentage)}; }},
    {"Explosions-Circle-Ice Frozen Spear(Clone)",
     [](const BlowSource& s) {
       // The last true is freeze; the two before it leave bleed and poison to the player's flags.
       return ProjectileBlow{s.OfMaxDamage(s.stats.frozenSpearDamagePercentage), true, false, false, true};
     }},
    {"Explosions-Circle-Ice Curse of Boreas(Clone)",
     [](const BlowSource& s) {
       return ProjectileBlow{s.OfMaxDamage(s.stats.curseOfBoreasDamagePercentage), true, false, false, true};
     }},
    {"Barbed Wire(Clone)",
     [](const BlowSource& s) {
       // The percentage is cut to a whole number first, so 12.9 counts as 12 percent.
       return ProjectileBlow{s.OfMaxDamage(eng::TruncToInt(s.stats.barbedWirePercentageDamage))};
     }},
    {"Explosions-Circle-Mjolnir(Clone)",
     [](const BlowSource& s) { return ProjectileBlow{s.OfMaxDamage(s.stats.mjolnirDamagePercentage)}; }},
    {"Projectiles-Arrow-Troops Archer(Clone)",
     [](const BlowSource& s) {
       // A troop's arrow brings its own damage and none of the player's flags, yet
       // PlayerProjectileHit still passes the player's knockbackForce with it.
       return ProjectileBlow{s.HomingDamage(), /*attackFlags=*/false};
     }},
    {"HitBox",
     [](const BlowSource& s) {
       // The troop's hit box carries its damage in another kind than the homing projectiles, hence
       // the separate lookup.
       return ProjectileBlow{
           late_bound::IntField(late_bound::FindKind(&s.projectile, kSoldierHitbox), kSoldierHitboxDamage), false};
     }},
};

}  // namespace

// Handles that are already set are kept. The searches begin at the parent, so without one these
// parts stay as they were; the sprite is taken from the direct parent only, the collider from this
// object itself.
void EnemyBodyCollider::Start() {
  if (eng::Object* parent = object().parent()) {
    if (!enemyHealth) enemyHealth = parent->GetComponentInParent<EnemyHealth>();
    if (!enemyBehaviour) enemyBehaviour = parent->GetComponentInParent<EnemyBehaviour>();
    if (!enemyStatus) enemyStatus = parent->GetComponentInParent<EnemyStatus>();
    if (!spriteRenderer) spriteRenderer = parent->GetComponent<eng::SpriteRenderer>();
    if (!rigidbody) rigidbody = parent->GetComponentInParent<eng::Rigidbody2D>();
  }
  if (!col) col = GetComponent<eng::Collider2D>();
}

// A missing part gives the harmless answer: no status means not frozen, no health means not dead.
bool EnemyBodyCollider::Frozen() const { return enemyStatus && enemyStatus->frozen; }
bool EnemyBodyCollider::Dead() const { return enemyHealth && enemyHealth->isDead; }

// Static enemies search up the hierarchy, the others use the animator their EnemyBehaviour holds.
// The result may be null, so callers check it.
eng::Animator* EnemyBodyCollider::EnemyAnimator() const {
  if (enemiesStatic) return GetComponentInParent<eng::Animator>();
  return enemyBehaviour ? enemyBehaviour->anim.Get() : nullptr;
}

void EnemyBodyCollider::Update() {
  const EnemyBehaviour* behaviour = enemyBehaviour.Get();
  // Inside the shield the enemy is shifted by one unit per second: a frame of 0.02 s gives an x
  // step of -0.02 when isFacingRight is set, +0.02 otherwise.
  if (collideWithMerchantShield && !enemiesStatic && behaviour) {
    const float dt = world().time().deltaTime;
    eng::Transform& enemy = behaviour->transform();
    enemy.Translate({behaviour->isFacingRight ? -dt : dt, 0, 0});
  }

  // Tried again each frame until the player's body is found; until then the distance and the
  // visibility keep their last values.
  if (!playerStats) {
    if (eng::Object* body = world().FindWithTag(tags::kPlayerBody))
      playerStats = body->GetComponent<PlayerStatsCalculator>();
  }
  if (const PlayerStatsCalculator* stats = playerStats.Get()) {
    const eng::Vec3 me = transform().position();
    const eng::Vec3 player = stats->transform().position();
    // Depth is ignored: offsets of 3 in x and 4 in y give 5.
    distanceToPlayer = std::sqrt((me.x - player.x) * (me.x - player.x) + (me.y - player.y) * (me.y - player.y));
    // Despite its name this is a distance test, not a contact; a distance equal to
    // nearPlayerDistance already counts as far.
    collideWithCamera = distanceToPlayer < nearPlayerDistance;
    // Skipped while frozen, since for a living enemy near the player it would switch the animator
    // on and paint the sprite white every frame.
    if (!Frozen()) UpdateVisibility();
  }

  // An enemy that dies while frozen keeps its trigger until it thaws, so OnTriggerEnter2D checks
  // Dead() itself before taking a projectile.
  if (!Frozen() && Dead()) {
    if (eng::Collider2D* trigger = col.Get()) trigger->SetEnabled(false);
  }
}

// Far from the player an enemy is neither drawn nor animated: the camera
// cannot see it, and a crowd of distant enemies costs nothing.
void EnemyBodyCollider::UpdateVisibility() {
  eng::SpriteRenderer* sprite = spriteRenderer.Get();
  eng::Animator* animator = EnemyAnimator();
  const eng::Color white = eng::Color::White();
  if (enemiesStatic) {
    if (!collideWithCamera) {
      if (animator) animator->SetEnabled(false);
      if (sprite) sprite->color = transparentColor;
    } else if (sprite) {
      sprite->color = white;
    }
    return;
  }
  if (!collideWithCamera) {
    // A corpse stays drawn at full colour even from afar, and its animator is left alone.
    if (Dead()) {
      if (sprite) sprite->color = white;
    } else {
      if (animator) animator->SetEnabled(false);
      if (sprite) sprite->color = transparentColor;
    }
  } else if (!Dead()) {
    if (animator) animator->SetEnabled(true);
    if (sprite) sprite->color = white;
  }
}

// The tests are independent rather than exclusive, so one object can set off several of them.
void EnemyBodyCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  // Either component may mark the boss; a boss is neither slung nor hurt by the crystal obstacle.
  const bool boss = enemiesBoss || (enemyBehaviour && enemyBehaviour->enemiesBoss);
  if (!enemiesStatic) {
    if (o.CompareTag(tags::kTrampoline) && !boss && !(enemyBehaviour && enemyBehaviour->isCharging)) Sling(o);
    if (o.name() == names::kMerchantShield) collideWithMerchantShield = true;
  }
  if (o.CompareTag(tags::kPlayerProjectiles) && !Dead()) PlayerProjectileHit(o);
  if (o.CompareTag(tags::kDamagingObstacle) && !boss) {
    if (EnemyHealth* health = enemyHealth.Get()) {
      // Measured against maximum health, so the loss is the same however wounded the enemy is.
      health->TakeDamage({.damage = eng::Percent(health->maxHealth, kCrystalObstaclePercent)});
    }
    eng::Log("Collide with Crystal Obstacle");
  }
  if (o.name() == names::kInvisibleMageAura && !enemiesStatic) {
    if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = {1, 1, 1, kInvisibleAuraAlpha};
    collideWithInvisibleAura = true;
  }
  if (o.CompareTag(tags::kHealsAura)) {
    // Both auras share one tag; the name tells them apart, so each has its own flag.
    if (o.name() == names::kHealsAura) collideWithHealer = true;
    if (o.name() == names::kHealsAuraCart) collideWithCart = true;
  }
  if (o.CompareTag(tags::kM1Collider)) collideWithM1 = true;
  if (o.CompareTag(tags::kM2Collider)) collideWithM2 = true;
}

// Undoes only the lasting states. Projectiles, obstacles and trampolines act once on entry and
// have nothing to clear here.
void EnemyBodyCollider::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (o.CompareTag(tags::kHealsAura)) {
    if (o.name() == names::kHealsAura) collideWithHealer = false;
    if (o.name() == names::kHealsAuraCart) collideWithCart = false;
  }
  if (!enemiesStatic) {
    if (o.name() == names::kMerchantShield) collideWithMerchantShield = false;
    if (o.name() == names::kInvisibleMageAura) {
      // Only the alpha goes back to 1; the tint is kept.
      if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color.a = 1;
      collideWithInvisibleAura = false;
    }
  }
  if (o.CompareTag(tags::kM1Collider)) collideWithM1 = false;
  if (o.CompareTag(tags::kM2Collider)) collideWithM2 = false;
}

void EnemyBodyCollider::Sling(eng::Object& trampolineObject) {
  const CatapultTrampoline* catapult = trampolineObject.GetComponentInParent<CatapultTrampoline>();
  if (!catapult) return;
  // Stored before the mage check, so the field shows the catapult's readiness even for a mage,
  // which is not thrown.
  trampoline = catapult->readyToSling;
  if (!trampoline || (enemyBehaviour && enemyBehaviour->enemiesMage)) return;
  if (eng::Rigidbody2D* body = rigidbody.Get()) {
    // The old motion is cleared first, so a falling enemy is thrown as high as a standing one.
    body->SetVelocity({0, 0});
    body->AddForce({0, catapult->slingPower});
  }
}

void EnemyBodyCollider::PlayerProjectileHit(eng::Object& projectile) {
  eng::Object* player = world().FindWithTag(tags::kPlayer);
  PlayerAttack* attack = player ? player->GetComponent<PlayerAttack>() : nullptr;
  if (!attack) return;
  // Must come before the flags are read below. It runs once per hit, troop blows included, even if
  // no row matches afterwards.
  attack->ApplyAttackModifier();
  const PlayerStatsCalculator* stats = attack->playerStats.Get();
  // The attack's own stats come first; those found by Update stand in when it has none.
  if (!stats) stats = playerStats.Get();
  EnemyHealth* health = enemyHealth.Get();
  if (!stats || !health) return;
  const BlowSource source{*attack, *stats, projectile};
  for (const ProjectileRow& row : kProjectileRows) {
    if (projectile.name() != row.name) continue;
    const ProjectileBlow blow = row.blow(source);
    const bool flags = blow.attackFlags;
    // Forced effects are added to the player's flags: a shuriken always bleeds, and also poisons
    // if attack->poison is set. Crit and slow can come from the flags only.
    health->TakeDamage({.damage = blow.damage,
                        .crit = flags && attack->crit,
                        .poison = (flags && attack->poison) || blow.poison,
                        .bleed = (flags && attack->bleed) || blow.bleed,
                        .slow = flags && attack->slow,
                        .freeze = (flags && attack->freeze) || blow.freeze,
                        .knockbackForce = stats->knockbackForce});
  }
}

// The names are plain strings, so renaming a member does not change them.
void EnemyBodyCollider::Reflect(eng::TypeBuilder<EnemyBodyCollider>& t) {
  t.Field("enemiesStatic", &EnemyBodyCollider::enemiesStatic)
      .Field("enemiesBoss", &EnemyBodyCollider::enemiesBoss)
      .State("collideWithM1", &EnemyBodyCollider::collideWithM1)
      .State("collideWithM2", &EnemyBodyCollider::collideWithM2)
      .State("collideWithHealer", &EnemyBodyCollider::collideWithHealer)
      .State("collideWithCart", &EnemyBodyCollider::collideWithCart)
      .State("collideWithInvisibleAura", &EnemyBodyCollider::collideWithInvisibleAura)
      .State("collideWithMerchantShield", &EnemyBodyCollider::collideWithMerchantShield)
      .State("collideWithCamera", &EnemyBodyCollider::collideWithCamera)
      .State("distanceToPlayer", &EnemyBodyCollider::distanceToPlayer)
      .Field("nearPlayerDistance", &EnemyBodyCollider::nearPlayerDistance)
      .Field("rigidbody", &EnemyBodyCollider::rigidbody)
      .State("enemyHealth", &EnemyBodyCollider::enemyHealth)
      .State("enemyBehaviour", &EnemyBodyCollider::enemyBehaviour)
      .Field("enemyStatus", &EnemyBodyCollider::enemyStatus)
      .State("trampoline", &EnemyBodyCollider::trampoline)
      .State("transparentColor", &EnemyBodyCollider::transparentColor)
      .State("spriteRenderer", &EnemyBodyCollider::spriteRenderer)
      .State("col", &EnemyBodyCollider::col)
      .State("playerStats", &EnemyBodyCollider::playerStats);
}

}  // namespace game
