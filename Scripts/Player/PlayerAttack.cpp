/*
 * Runs the character's attack cooldown and turns swings, slides and item rolls into hits and
 * spawned objects. Each frame Update passes control to AttackStep, which may call Attack and then
 * always tries SlideAttack; both strike through ApplyBasicAttack, which rolls modifiers per target
 * and hands the result to the enemy's health. All of them share delayAttack, so a hit of one kind
 * delays the other. The modifier fields hold only the latest roll and are overwritten for the next
 * target. Item projectiles share one routine driven by constant rows, and every random outcome is
 * drawn from the engine's generator.
 */
#include "Scripts/Player/PlayerAttack.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Math/Quat.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Items/BladeWaveEffect.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterAttackStance.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Scripts/Tags.hpp"

namespace game {

// One on-hit item projectile: the item that allows it, its chance, and what
// a success makes where.
struct ItemProjectileRoll {
  enum class Place { AtCharacter, AboveCharacter };
  // Pointers to members, so a row can be constant and still name a template on whichever
  // PlayerAttack rolls it, and a flag and a chance on that character's stats.
  eng::AssetRef<eng::Template> PlayerAttack::*tmpl;
  bool PlayerStatsCalculator::*owned;
  float PlayerStatsCalculator::*chance;
  bool chanceInPercent;  // the Frozen Bow's chance is a whole percentage
  const char* cue;       // null: silent
  // AboveCharacter lifts the spawn point by kItemStrikeHeight.
  Place place;
  // The damage a homing projectile is given; null for those carrying their own.
  std::int32_t (*damage)(const PlayerAttack&, const PlayerStatsCalculator&);
};

namespace {

using Place = ItemProjectileRoll::Place;

// In each row the damage function runs only after a successful roll, so the copy gets the stats as
// they stand at launch.
constexpr ItemProjectileRoll kBoomerang{
    &PlayerAttack::boomerang,
    &PlayerStatsCalculator::boomerang,
    &PlayerStatsCalculator::boomerangChance,
    false,
    "SFX-Boomerang",
    Place::AtCharacter,
    [](const PlayerAttack&, const PlayerStatsCalculator& s) { return s.totalDamageBoomerang; }};
constexpr ItemProjectileRoll kShuriken{
    &PlayerAttack::shuriken,
    &PlayerStatsCalculator::shuriken,
    &PlayerStatsCalculator::shurikenChance,
    false,
    "SFX-AttackBow",
    Place::AtCharacter,
    [](const PlayerAttack&, const PlayerStatsCalculator& s) { return s.totalDamageShuriken; }};
constexpr ItemProjectileRoll kCannonBall{
    &PlayerAttack::stoneCannon,
    &PlayerStatsCalculator::stoneCannon,
    &PlayerStatsCalculator::stoneCannonChance,
    false,
    "SFX-Cannon",
    Place::AtCharacter,
    [](const PlayerAttack&, const PlayerStatsCalculator& s) { return s.totalStoneCannonDamage; }};
constexpr ItemProjectileRoll kDemonicWisp{
    &PlayerAttack::demonicWisp,
    &PlayerStatsCalculator::demonicBook,
    &PlayerStatsCalculator::demonicChance,
    false,
    "SFX-Wisp",
    Place::AtCharacter,
    [](const PlayerAttack&, const PlayerStatsCalculator& s) { return s.totalDemonicDamage; }};
constexpr ItemProjectileRoll kHomingArrow{
    &PlayerAttack::wispCrossbow,
    &PlayerStatsCalculator::crossbow,
    &PlayerStatsCalculator::crossbowChance,
    false,
    "SFX-AttackBow",
    Place::AtCharacter,
    [](const PlayerAttack&, const PlayerStatsCalculator& s) { return s.crossbowDamage; }};
// The one row whose chance is divided by 100 before the draw.
constexpr ItemProjectileRoll kFrozenArrow{&PlayerAttack::frozenArrow,
                                          &PlayerStatsCalculator::frozenBow,
                                          &PlayerStatsCalculator::frozenBowChance,
                                          true,
                                          "SFX-AttackBow",
                                          Place::AtCharacter,
                                          [](const PlayerAttack& a, const PlayerStatsCalculator& s) {
                                            // Based on the top of the damage range, not on the
                                            // blow that set it off: a maximum of 40 at 50 percent
                                            // gives 20.
                                            return eng::Percent(a.maxRangeDamage, s.frozenBowDamagePercentage);
                                          }};
// With no damage function, a homing copy would keep the damage its template carries.
constexpr ItemProjectileRoll kMjolnir{&PlayerAttack::mjolnir,
                                      &PlayerStatsCalculator::mjolnir,
                                      &PlayerStatsCalculator::mjolnirChance,
                                      false,
                                      "SFX-Thunder",
                                      Place::AboveCharacter,
                                      nullptr};
constexpr ItemProjectileRoll kFrozenSpear{&PlayerAttack::frozenSpear,
                                          &PlayerStatsCalculator::frozenSpear,
                                          &PlayerStatsCalculator::frozenSpearChance,
                                          false,
                                          nullptr,
                                          Place::AboveCharacter,
                                          nullptr};

}  // namespace

void PlayerAttack::Start() {
  playerHealth = GetComponent<PlayerHealth>();
  playerStatus = GetComponent<PlayerStatus>();
  // An icon display assigned beforehand is kept; only an empty handle falls back to the same
  // object.
  if (!playerStatusGUI) playerStatusGUI = GetComponent<PlayerStatusGUI>();
  // Seeds the damage range from the stats once. Later changes to the stats reach it only through
  // another SetupDamage call.
  if (playerStats) SetupDamage(playerStats->minDamage, playerStats->maxDamage);
}

void PlayerAttack::Update() {
  if (Dead()) return;
  // Freezing stops the whole step, so the cooldown does not run down and slides do not strike
  // either.
  if (const PlayerStatus* status = playerStatus.Get(); status && status->freezing) return;
  AttackStep();
}

void PlayerAttack::AttackStep() {
  // An ability holds the cooldown where it is.
  if (AbilityActive()) return;
  eng::Object* camera = world().FindWithTag(tags::kMainCamera);
  // Refreshed before any attack below, because ApplyBasicAttack shakes through this handle.
  // Without a main camera it becomes null and hits land without a shake.
  cameraShake = camera ? camera->GetComponent<CameraShake>() : nullptr;
  // Read again each frame so that a change of attack speed applies from the next cooldown; the one
  // already running keeps its length.
  if (const PlayerStatsCalculator* stats = playerStats.Get()) initDelayAttack = stats->delayAttack;
  // Drops the overshoot of the last subtraction. With 0.01 s left and a 0.016 s frame the cooldown
  // ends at -0.006, and becomes 0 here on the next frame.
  if (delayAttack < 0) delayAttack = 0;

  const CharacterController2D* controller = characterController.Get();
  // A missing controller counts as not touching a wall. A buffered press stays set during wall
  // contact and fires once it ends.
  if (!controller || !controller->isTouchingWall) {
    if (delayAttack <= 0) {
      // attackButton stays set until an attack uses it, while the direct control press counts only
      // if it falls on a frame that reaches this test.
      if (attackButton || eng::GetInput().WasPressed(eng::Control::Attack)) Attack();
    } else {
      delayAttack -= eng::Time().deltaTime;
    }
  }
  // Outside the wall test, so a slide can strike, or run the cooldown down, even against a wall.
  // After an Attack in this same frame it finds a positive cooldown and only subtracts from it.
  SlideAttack();
}

void PlayerAttack::Attack() {
  // The push depends on the kind of character: positive for a melee swing, negative for a shot.
  // Without a stance the attack goes on with no push.
  if (CharacterAttackStance* stance = charAttackStance.Get())
    stance->Attack(characterRangeAttack ? kRangedPush : kMeleePush);
  const PlayerStatsCalculator* stats = playerStats.Get();
  // The damage is rolled once, before the call, so every enemy in the circle gets the same number.
  // Without stats the knockback is 0.
  ApplyBasicAttack(AttackPoint(), RollDamage(), stats ? stats->knockbackForce : 0);
  // The ranged shot makes its own sound when it leaves, from the animation.
  if (!characterRangeAttack) PlayCue("SFX-Attack");
  attackButton = false;
  // Set whether or not anything was struck, so a missed swing costs the full cooldown, unlike a
  // missed slide.
  delayAttack = initDelayAttack;
}

// Leg Shackle: a slide strikes whatever it passes. A slide that has struck
// nothing keeps trying on every frame; a hit starts the attack cooldown, which
// runs down here as well as in the attack step, so twice as fast while sliding.
void PlayerAttack::SlideAttack() {
  const PlayerStatsCalculator* stats = playerStats.Get();
  const PlayerMovement* movement = playerMovement.Get();
  if (!stats || !stats->legShackle || !movement || !movement->isSliding) return;
  if (delayAttack <= 0) {
    delayAttack = 0;
    eng::Object* centre = bodyCollider.Get();
    // No damage roll here: a slide deals a fixed percentage of the maximum, so a maximum of 40 at
    // 25 percent gives 10. It is centred on the body, or on this object if none is assigned,
    // rather than on the attack point.
    ApplyBasicAttack(centre ? *centre : object(), eng::Percent(maxRangeDamage, stats->slidingAttack),
                     stats->knockbackForce);
  } else {
    delayAttack -= eng::Time().deltaTime;
  }
}

void PlayerAttack::AttackButton() {
  // A press while dead or during an ability is dropped, not buffered. Freezing is not tested, so a
  // press made while frozen waits and fires afterwards.
  if (Dead() || AbilityActive()) return;
  attackButton = true;
}

// Replaces the range used by later rolls. The maximum also sets the slide damage and the Frozen
// Bow's arrow damage, so changing it moves those too.
void PlayerAttack::SetupDamage(std::int32_t tempMinDamage, std::int32_t tempMaxDamage) {
  minRangeDamage = tempMinDamage;
  maxRangeDamage = tempMaxDamage;
}

// Strikes each collider in the circle in turn: roll modifiers, apply status effects, record the
// blow, then deal damage. It does not look at the cooldown; callers decide when a hit is allowed.
void PlayerAttack::ApplyBasicAttack(eng::Object& col, std::int32_t damage, float m_knockbackForce) {
  const eng::Vec3 centre = col.transform().position();
  const std::vector<eng::Collider2D*> found =
      eng::Physics2D::OverlapCircleAll({centre.x, centre.y}, attackRange, whatIsEnemies);
  const PlayerStatsCalculator* stats = playerStats.Get();
  // Cleared even when nothing is found, so a miss leaves an empty list while blowsDealt keeps its
  // total.
  lastBlows.clear();
  for (eng::Collider2D* collider : found) {
    // Rolled inside the loop and before any field is read, since the status calls, the record and
    // the damage below must all describe the same roll.
    ApplyAttackModifier();
    // The passed damage goes on unchanged. A critical is only flagged here; the number is not
    // raised.
    totalDamage = damage;
    eng::Object& target = collider->object();
    EnemyStatus* status = target.GetComponent<EnemyStatus>();
    // The enemy layers hold only enemies; anything else there ends the hit.
    if (!status && !target.CompareTag(tags::kEnemies)) break;
    // An object tagged as an enemy but lacking EnemyStatus skips the effects and can still take
    // damage.
    if (status) {
      if (poison) status->Poisoning();
      if (bleed) status->Bleeding();
      if (stats && stats->slimePotion) status->Slowing();
      if (freeze) status->Freezing();
    }
    // Inside the loop, so the waves match the enemies struck: three enemies launch three waves.
    if (stats && stats->bladeWave && bladeWaveEffect) {
      LaunchBladeWave();
    }
    // Recorded before the damage call and with the name copied, so the entry does not depend on
    // what TakeDamage does to the target. A target without EnemyHealth is recorded and counted as
    // well.
    lastBlows.push_back({target.name(), totalDamage, crit, poison, bleed, slow, freeze});
    blowsDealt = eng::AddWrap(blowsDealt, 1);
    // The item projectile rolls come back into this class from the enemy's health on direct hits.
    // They leave totalDamage and the modifier fields alone, so this loop can go on afterwards.
    if (EnemyHealth* health = target.GetComponent<EnemyHealth>())
      health->TakeDamage({.damage = totalDamage,
                          .crit = crit,
                          .poison = poison,
                          .bleed = bleed,
                          .slow = slow,
                          .freeze = freeze,
                          .knockbackForce = m_knockbackForce,
                          .directDamage = true});
    if (CameraShake* shake = cameraShake.Get()) StartRoutine(shake->Shaking());
    // Any hit restarts the cooldown, also when another object calls this method. For a slide this
    // is the only thing that stops it from striking again on the next frame.
    delayAttack = initDelayAttack;
  }
}

// Overwrites all five flags from the current stats. Poison, bleed, freeze and critical are
// separate draws, so one blow may carry several of them or none.
void PlayerAttack::ApplyAttackModifier() {
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (!stats) {
    // Cleared rather than left alone, so flags from an earlier blow cannot leak into this one.
    crit = poison = bleed = slow = freeze = false;
    return;
  }
  slow = stats->slimePotion;
  // The comparison is strict: a chance of 0.25 succeeds on a draw of 0.1 and fails on 0.25, and a
  // chance of 0 fails even on a draw of 0.
  poison = eng::Rng().Value() < stats->poisonChance;
  bleed = eng::Rng().Value() < stats->bleedChance;
  freeze = eng::Rng().Value() < stats->freezeChance;
  crit = eng::Rng().Value() < stats->critChance;
  // Berserk is requested for each critical roll, so one swing through several enemies can ask for
  // it more than once. The icon is given the same duration the stats hold.
  if (crit && stats->berserkerMask) {
    if (PlayerStatus* status = playerStatus.Get()) status->Berserk();
    if (PlayerStatusGUI* icons = playerStatusGUI.Get())
      icons->SpawnDisplayStatusGUI("Buff-AttackSpeedUp", stats->berserkDur);
  }
}

void PlayerAttack::SpawningProjectiles() {
  // A character with no projectile template makes no shot, so the animation can call this
  // regardless.
  if (!projectilesRangeAttack) return;
  eng::Object* shot = world().Instantiate(*projectilesRangeAttack, AttackPoint().transform().position());
  if (!shot) return;  // logged by the copy
  const bool right = FacingRight();
  // Only a left-facing shot is turned; one to the right keeps the rotation of its template.
  if (!right) shot->transform().SetRotation(FacingRotation(false));
  const float along = right ? 1 : -1;
  // Only x is mirrored. Facing left, Kyudo's force is (-130, 0) and the lob is (-40, 10), still
  // upwards.
  const eng::Vec2 force = object().name() == names::kCharacterKyudo ? eng::Vec2{kArrowForce * along, 0}
                                                                    : eng::Vec2{kLobForce.x * along, kLobForce.y};
  // A copy without a rigid body is left where it was made, with no push.
  if (eng::Rigidbody2D* body = shot->GetComponent<eng::Rigidbody2D>()) body->AddForce(force);
}

// These eight calls differ only in the row they pass. They take no arguments so that they can be
// registered by name in Reflect.
void PlayerAttack::ProjectilesBoomerang() { RollItemProjectile(kBoomerang); }
void PlayerAttack::ProjectilesShuriken() { RollItemProjectile(kShuriken); }
void PlayerAttack::ProjectilesCannonBall() { RollItemProjectile(kCannonBall); }
void PlayerAttack::ProjectilesDemonicWisp() { RollItemProjectile(kDemonicWisp); }
void PlayerAttack::ProjectilesHomingArrow() { RollItemProjectile(kHomingArrow); }
void PlayerAttack::ProjectilesFrozenArrow() { RollItemProjectile(kFrozenArrow); }
void PlayerAttack::ProjectilesMjolnir() { RollItemProjectile(kMjolnir); }
void PlayerAttack::ProjectilesFrozenSpear() { RollItemProjectile(kFrozenSpear); }

// Runs one row in order: ownership, chance, cue, copy, then damage or facing. Each early return
// ends the roll without undoing what came before it.
void PlayerAttack::RollItemProjectile(const ItemProjectileRoll& roll) {
  const PlayerStatsCalculator* stats = playerStats.Get();
  // Ownership is tested before the draw, so an item the character lacks uses up no random number.
  if (!stats || !(stats->*roll.owned)) return;
  // Brings both notations to a fraction: a whole percentage of 15 becomes 0.15, while a chance
  // already stored as 0.15 is used as it is.
  const float chance = roll.chanceInPercent ? stats->*roll.chance / 100 : stats->*roll.chance;
  if (!(eng::Rng().Value() < chance)) return;
  // The cue comes before the template check, so a successful roll is heard even if no template is
  // assigned.
  if (roll.cue) PlayCue(roll.cue);
  const eng::AssetRef<eng::Template>& tmpl = this->*roll.tmpl;
  if (!tmpl) return;
  const eng::Vec3 at = transform().position();
  // From (3, 1, 2) a strike from above starts at (3, 9, 0), with depth reset, while the other kind
  // starts at the character's own position with its depth kept.
  const eng::Vec3 from = roll.place == Place::AboveCharacter ? eng::Vec3{at.x, at.y + kItemStrikeHeight, 0} : at;
  eng::Object* launched = world().Instantiate(*tmpl, from);
  if (!launched) return;  // logged by the copy
  if (ProjectilesHoming* homing = launched->GetComponent<ProjectilesHoming>()) {
    // A homing copy finds its own way; its nose stays up, as the steering expects.
    if (roll.damage) homing->damage = roll.damage(*this, *stats);
  } else {
    Face(launched->transform(), FacingRight());
  }
  // A launcher's animation asks which way it was made to shoot.
  if (eng::Animator* animator = launched->GetComponent<eng::Animator>())
    animator->SetBool(kLauncherFacingRight, FacingRight());
}

void PlayerAttack::LaunchBladeWave() {
  const eng::Vec3 at = transform().position();
  eng::Object* launched = world().Instantiate(*bladeWaveEffect, at);
  BladeWaveEffect* wave = launched ? launched->GetComponent<BladeWaveEffect>() : nullptr;
  // Without a BladeWaveEffect on the copy there is nothing to aim, and the copy stays as it was
  // made.
  if (!wave) return;
  const bool right = FacingRight();
  const eng::Vec3 point = AttackPoint().transform().position();
  // The wave starts at the character and aims for the far edge of the attack circle. With the
  // attack point at x 2 and a range of 1.5 the target is x 3.5 facing right; from x -2 facing left
  // it is -3.5.
  wave->SetupTargetBladeWave({at.x, at.y}, {point.x + (right ? attackRange : -attackRange), point.y}, right);
}

void PlayerAttack::IncrementingAttackRange() {
  // Adds up over calls: three of them lengthen the reach by about 0.6. The range grows even when
  // the named object below is not found.
  attackRange += 0.2f;
  // Along the world x axis whatever way the character faces, as the item always did.
  if (eng::Object* point = world().Find(names::kAttackPosition)) point->transform().Translate({0.1f, 0, 0});
}

// A fresh draw on each call, so a caller that wants one value for several enemies must keep the
// result.
std::int32_t PlayerAttack::RollDamage() const { return eng::Rng().Range(minRangeDamage, maxRangeDamage); }

bool PlayerAttack::Dead() const {
  const PlayerHealth* health = playerHealth.Get();
  // A character without a health component counts as alive.
  return health && health->isDead;
}

bool PlayerAttack::AbilityActive() const {
  const PlayerAbilities* abilities = playerAbilities.Get();
  // Either ability is enough to block, and without an abilities component nothing does. Both
  // AttackStep and AttackButton rely on this test.
  return abilities && (abilities->activeM1 || abilities->activeM2);
}

bool PlayerAttack::FacingRight() const {
  // The controller's flag takes precedence; the transform is consulted only when there is no
  // controller.
  if (const CharacterController2D* controller = characterController.Get()) return controller->m_FacingRight;
  return IsFacingRight(transform());
}

eng::Object& PlayerAttack::AttackPoint() const {
  eng::Object* point = attackPos.Get();
  // Falls back to the character itself, so callers always get an object and the hit circle then
  // centres on the character.
  return point ? *point : object();
}

void PlayerAttack::PlayCue(const char* cue) const {
  // The audio manager is reached through the health component, so without either of them the cue
  // is silently skipped.
  const PlayerHealth* health = playerHealth.Get();
  if (AudioManager* sounds = health ? health->audioManager.Get() : nullptr) sounds->PlayRandomly(cue);
}

// Field lists what is set up from outside, State what this class writes while running, and Op the
// calls that take no arguments. playerStatus is not listed; Start looks it up.
void PlayerAttack::Reflect(eng::TypeBuilder<PlayerAttack>& t) {
  t.Field("playerStats", &PlayerAttack::playerStats)
      .Field("playerMovement", &PlayerAttack::playerMovement)
      .Field("playerStatusGUI", &PlayerAttack::playerStatusGUI)
      .Field("playerAbilities", &PlayerAttack::playerAbilities)
      .Field("charAttackStance", &PlayerAttack::charAttackStance)
      .Field("characterController", &PlayerAttack::characterController)
      .State("playerHealth", &PlayerAttack::playerHealth)
      .State("cameraShake", &PlayerAttack::cameraShake)
      .State("delayAttack", &PlayerAttack::delayAttack)
      .State("initDelayAttack", &PlayerAttack::initDelayAttack)
      .State("attackButton", &PlayerAttack::attackButton)
      .Field("attackPos", &PlayerAttack::attackPos)
      .Field("bodyCollider", &PlayerAttack::bodyCollider)
      .Field("attackRange", &PlayerAttack::attackRange)
      .Field("characterRangeAttack", &PlayerAttack::characterRangeAttack)
      .Field("projectilesRangeAttack", &PlayerAttack::projectilesRangeAttack)
      .Field("whatIsEnemies", &PlayerAttack::whatIsEnemies)
      .State("minRangeDamage", &PlayerAttack::minRangeDamage)
      .State("maxRangeDamage", &PlayerAttack::maxRangeDamage)
      .State("totalDamage", &PlayerAttack::totalDamage)
      .State("crit", &PlayerAttack::crit)
      .State("poison", &PlayerAttack::poison)
      .State("bleed", &PlayerAttack::bleed)
      .State("slow", &PlayerAttack::slow)
      .State("freeze", &PlayerAttack::freeze)
      .Field("bladeWaveEffect", &PlayerAttack::bladeWaveEffect)
      .Field("boomerang", &PlayerAttack::boomerang)
      .Field("shuriken", &PlayerAttack::shuriken)
      .Field("demonicWisp", &PlayerAttack::demonicWisp)
      .Field("wispCrossbow", &PlayerAttack::wispCrossbow)
      .Field("stoneCannon", &PlayerAttack::stoneCannon)
      .Field("mjolnir", &PlayerAttack::mjolnir)
      .Field("frozenSpear", &PlayerAttack::frozenSpear)
      .Field("frozenArrow", &PlayerAttack::frozenArrow)
      .State("lastBlows", &PlayerAttack::lastBlows)
      .State("blowsDealt", &PlayerAttack::blowsDealt)
      .Op("AttackButton", &PlayerAttack::AttackButton)
      .Op("ApplyAttackModifier", &PlayerAttack::ApplyAttackModifier)
      .Op("SpawningProjectiles", &PlayerAttack::SpawningProjectiles)
      .Op("ProjectilesBoomerang", &PlayerAttack::ProjectilesBoomerang)
      .Op("ProjectilesShuriken", &PlayerAttack::ProjectilesShuriken)
      .Op("ProjectilesCannonBall", &PlayerAttack::ProjectilesCannonBall)
      .Op("ProjectilesDemonicWisp", &PlayerAttack::ProjectilesDemonicWisp)
      .Op("ProjectilesHomingArrow", &PlayerAttack::ProjectilesHomingArrow)
      .Op("ProjectilesFrozenArrow", &PlayerAttack::ProjectilesFrozenArrow)
      .Op("ProjectilesMjolnir", &PlayerAttack::ProjectilesMjolnir)
      .Op("ProjectilesFrozenSpear", &PlayerAttack::ProjectilesFrozenSpear)
      .Op("IncrementingAttackRange", &PlayerAttack::IncrementingAttackRange);
}

}  // namespace game
