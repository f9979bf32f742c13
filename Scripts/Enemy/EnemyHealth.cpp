/*
 * Runs an enemy's health from its start to its removal. Contacts, per-frame timers and the
 * lifetime routine all end in TakeDamage(), which subtracts the damage and calls Die() once
 * nothing is left; Die() pays out and starts the routine that removes the object. `isDead` shuts
 * out later blows, `damaged` holds back regeneration and the clearing of the hit pose, and
 * `regenDelay` restarts with each accepted blow. Start() has to run first, since it fills the
 * handles; they are tested before use, so a missing player or part skips its step.
 */
#include "Scripts/Enemy/EnemyHealth.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/DamagePopup.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Items/ItemsSpawnedAuras.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MoneyCoins.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerLevel.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

// The later areas' pieces an enemy's health reads or calls by name.
const eng::KindName kHomingProjectile{"ProjectilesHoming"};
const eng::FieldName kHomingDamage{"ProjectilesHoming", "damage"};
const eng::OperationName kDecreasingIndexChecker{"CrystalPortalBosses", "DecreasingIndexChecker"};

constexpr const char* kDamagedParam = "Damaged";
constexpr const char* kDeadTrigger = "isDead";
constexpr std::int32_t kRegenPercent = 5;
constexpr std::int32_t kRangedAbilityPercent = 40;  // blade wave and continuous M2: of maxRangeDamage
constexpr float kContinuousM2ExtraKnockback = 60;
constexpr float kSojutsuDragOffset = 0.1f;
constexpr float kHealsAuraRegenDelay = 0.7f;
constexpr float kOutsideAuraRegenDelay = 2;
// Subtracted on entering the cart's aura and added back on leaving it, so both sides must use the
// same value for the attack delay to return to where it was.
constexpr float kCartAttackDelayChange = 0.3f;
constexpr int kFrozenDeathIceSplatters = 4;
constexpr float kWeepingFigSpread = 0.8f;
constexpr float kFurnaceSpread = 0.3f;
constexpr float kFurnaceRise = 3;

// The blow carries the player's attack flags of its last roll (none without a player).
EnemyHealth::Blow WithAttackFlags(EnemyHealth::Blow blow, const PlayerAttack* attack) {
  // The flags are overwritten, not merged, so a caller that wants to force one must set it after
  // this call, as AbilityContact() does with `slow`.
  if (!attack) return blow;
  blow.crit = attack->crit;
  blow.poison = attack->poison;
  blow.bleed = attack->bleed;
  blow.slow = attack->slow;
  blow.freeze = attack->freeze;
  return blow;
}

}  // namespace

// ---- Lookups ----

bool EnemyHealth::IsStatic() const {
  // An enemy without a body collider counts as a moving one.
  const EnemyBodyCollider* body = bodyCollider.Get();
  return body && body->enemiesStatic;
}

// Never true for a static enemy, whatever a behaviour might say. Knockback, the despawn timer and
// the shatter at death go by this test.
bool EnemyHealth::IsBossByBehaviour() const {
  const EnemyBehaviour* behaviour = IsStatic() ? nullptr : enemyBehaviour.Get();
  return behaviour && behaviour->enemiesBoss;
}

// Unlike the behaviour's flag, this one can also hold for a static enemy. The boss portal, the
// revive angel and the talk of who killed the player go by it.
bool EnemyHealth::IsBossByStatus() const {
  const EnemyStatus* status = enemyStatus.Get();
  return status && status->enemiesBoss;
}

bool EnemyHealth::IsFrozen() const {
  const EnemyStatus* status = enemyStatus.Get();
  return status && status->frozen;
}

// A static enemy is posed through its own animator, a moving one through its behaviour's. Null
// when that part is missing, so callers test it.
eng::Animator* EnemyHealth::HitAnimator() const {
  if (IsStatic()) return ownAnimator.Get();
  const EnemyBehaviour* behaviour = enemyBehaviour.Get();
  return behaviour ? behaviour->anim.Get() : nullptr;
}

// Prefers the behaviour's rigidbody and falls back to the one on this object, which is also the
// one a static enemy uses.
eng::Rigidbody2D* EnemyHealth::Body() const {
  if (!IsStatic())
    if (const EnemyBehaviour* behaviour = enemyBehaviour.Get(); behaviour && behaviour->rigidbody)
      return behaviour->rigidbody.Get();
  return GetComponent<eng::Rigidbody2D>();
}

eng::SpriteRenderer* EnemyHealth::Sprite() const {
  if (const EnemyStatus* status = enemyStatus.Get(); status && status->enemySpriteRenderer)
    return status->enemySpriteRenderer.Get();
  return GetComponent<eng::SpriteRenderer>();
}

// ---- Creation ----

void EnemyHealth::Start() {
  if (!enemyStatus) enemyStatus = GetComponent<EnemyStatus>();
  if (!bodyCollider) bodyCollider = object().GetComponentInChildren<EnemyBodyCollider>(true);
  // The body collider must be found before this line: IsStatic() reads it, and without it a static
  // enemy would pass for a moving one, here and at the despawn timer below.
  if (!IsStatic()) enemyBehaviour = GetComponent<EnemyBehaviour>();
  if (!enemyCollider) enemyCollider = GetComponent<eng::CapsuleCollider2D>();
  ownAnimator = GetComponent<eng::Animator>();
  audioManager = object().GetComponentInChildren<AudioManager>(true);
  // The stats sit on a different object from the other player parts, so either group can be
  // missing without the other.
  if (eng::Object* body = world().FindWithTag(tags::kPlayerBody))
    playerStats = body->GetComponent<PlayerStatsCalculator>();
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) {
    playerAttack = player->GetComponent<PlayerAttack>();
    playerAbilities = player->GetComponent<PlayerAbilities>();
    playerHealth = player->GetComponent<PlayerHealth>();
    playerLevel = player->GetComponent<PlayerLevel>();
    itemsParticles = player->GetComponentInChildren<PlayerItemsParticlesEffects>(true);
  }
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera)) cameraShake = camera->GetComponent<CameraShake>();

  // Whatever maximum is set by now becomes the starting health. A later raise belongs in
  // IncrementingEnemyHealth(), which keeps a full enemy full.
  currentHealth = maxHealth;
  // Static enemies and bosses have no time limit.
  if (!IsStatic() && !IsBossByBehaviour()) StartRoutine(EnemyDespawnLifeDur());
}

// A forgotten enemy dies without paying.
eng::Routine EnemyHealth::EnemyDespawnLifeDur() {
  co_await eng::WaitSeconds{kLifetimeSeconds};
  // Update() keeps the current health at or below the maximum, so a blow of the full maximum is
  // enough to kill. If the enemy is already dead, TakeDamage() returns at once.
  TakeDamage({.damage = maxHealth, .noExp = true});
}

// ---- Blows ----

void EnemyHealth::TakeDamage(std::int32_t damage, bool crit, bool poison, bool bleed, bool slow, bool freeze, bool dps,
                             float knockbackForce, bool noExp, bool directDamage) {
  TakeDamage({.damage = damage,
              .crit = crit,
              .poison = poison,
              .bleed = bleed,
              .slow = slow,
              .freeze = freeze,
              .dps = dps,
              .knockbackForce = knockbackForce,
              .noExp = noExp,
              .directDamage = directDamage});
}

void EnemyHealth::TakeDamage(const Blow& blow) {
  // Late hits on a body awaiting removal stop here, so they cannot pay or count the kill a second
  // time.
  if (isDead) return;
  // Damage-over-time ticks postpone regeneration as well, since this comes before any look at the
  // kind of blow.
  regenDelay = initRegenDelay;
  // Sets `damaged`, which ShowHitPose() reads further down, so it has to come first.
  StartBlowEffects(blow);
  if (blow.directDamage) DirectHitRewards(blow.crit);

  // Each blow keeps its own window; the first to end clears the flag.
  StartRoutine(ResetStun());
  const PlayerStatsCalculator* stats = playerStats.Get();
  // Runs on every accepted blow while the player has the curse, ticks included.
  if (EnemyStatus* status = enemyStatus.Get(); stats && stats->curseOfThorns && status) status->CursingOfThorns();

  // Also writes `damageStored`, the number the popup shows, so it must stay ahead of the popup.
  LoseHealth(blow.damage, blow.crit);
  ShowHitPose(blow);
  Splatter(blow);
  KnockBack(blow.knockbackForce);
  if (eng::Object* popup = Spawn(damagePopup, transform().position()))
    if (DamagePopup* number = popup->GetComponent<DamagePopup>())
      number->SetText(damageStored, blow.crit, blow.poison, blow.bleed);

  // Comes last so that the killing blow still shows its pose, splatter and number. Exactly zero
  // counts as dead.
  if (currentHealth <= 0) Die(blow.noExp);
}

// A damage-over-time tick only clears the hit window; any other blow sounds,
// opens the window and starts the blow's status effects.
void EnemyHealth::StartBlowEffects(const Blow& blow) {
  if (blow.dps) {
    damaged = false;
    return;
  }
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-EnemyDamaged");
  // Opened before the status is looked up, so an enemy without an EnemyStatus still gets its hit
  // window.
  damaged = true;
  EnemyStatus* status = enemyStatus.Get();
  if (!status) return;
  if (blow.poison) status->Poisoning();
  if (blow.bleed) status->Bleeding();
  if (blow.slow) status->Slowing();
  if (blow.freeze) {
    status->Freezing();
    status->SpawnedFrozenEffects();
  }
}

// A blow straight from the player resets the enemy's attack, rolls the
// player's on-hit projectiles and pays the on-hit heals and shields.
void EnemyHealth::DirectHitRewards(bool crit) {
  // A static enemy has no attack to reset.
  if (EnemyBehaviour* behaviour = IsStatic() ? nullptr : enemyBehaviour.Get()) behaviour->Cooldown();
  if (PlayerAttack* attack = playerAttack.Get()) {
    attack->ProjectilesBoomerang();
    attack->ProjectilesCannonBall();
    attack->ProjectilesDemonicWisp();
    attack->ProjectilesHomingArrow();
    attack->ProjectilesShuriken();
    attack->ProjectilesFrozenArrow();
    attack->ProjectilesMjolnir();
    attack->ProjectilesFrozenSpear();
  }
  // Each item is tested on its own, so one blow can pay several of them. The scythe also needs the
  // blow to be critical.
  const PlayerStatsCalculator* stats = playerStats.Get();
  PlayerHealth* health = playerHealth.Get();
  if (stats && stats->leechers) {
    if (health) health->Healing(static_cast<float>(stats->leechersHealingAmount));
    ItemParticles("Leechers", false);
  }
  if (stats && stats->metalHammer) {
    if (health) health->Shielding(stats->metalHammerShieldingAmount);
    ItemParticles("Metal Hammer", false);
  }
  if (crit && stats && stats->medievalScythe) {
    if (health) health->Healing(static_cast<float>(stats->medievalScytheHealsAmount));
    ItemParticles("Medieval Scythe", true);
  }
}

// A critical blow doubles, and a frozen enemy takes 40 % of the base on top.
void EnemyHealth::LoseHealth(std::int32_t damage, bool crit) {
  // With 50 damage, a critical blow deals 100, and on a frozen enemy 100 + 20 = 120. The 20 is
  // taken from the base, not from the doubled value. A blow that is not critical passes unchanged,
  // frozen or not.
  if (crit) {
    const std::int32_t base = damage;
    damage = eng::MulWrap(2, base);
    if (IsFrozen()) damage = eng::AddWrap(damage, eng::Percent(base, 40));
  }
  damageStored = damage;
  // May go below zero; Die() sets it back to zero.
  currentHealth = eng::SubWrap(currentHealth, damage);
  // The achievements are credited with the whole blow, even the part beyond the health that was
  // left: 100 damage on 30 health counts as 100.
  if (AchievementsManager* tracker = AchievementsManager::Find()) tracker->IncrementingDamageAchievements(damageStored);
}

void EnemyHealth::ShowHitPose(const Blow& blow) {
  // Poison and bleed never show the pose. A damage-over-time tick has just cleared `damaged`, so
  // it gets past this line only on a frozen enemy.
  if (blow.poison || blow.bleed || !(damaged || IsFrozen()) || isDead) return;
  if (IsStatic()) {
    // A static enemy flinches at any blow that gets here, a moving one only at a direct hit.
    if (eng::Animator* anim = ownAnimator.Get()) anim->SetBool(kDamagedParam, true);
  } else if (blow.directDamage) {
    if (eng::Animator* anim = HitAnimator()) anim->SetBool(kDamagedParam, true);
  }
}

// Ice for a freezing blow, a few drops of blood for any other but poison and bleed.
void EnemyHealth::Splatter(const Blow& blow) {
  const eng::Vec3 at = transform().position();
  const eng::Quat turn = transform().rotation();
  // Freezing is tested first, so a blow that both freezes and poisons still throws ice.
  if (blow.freeze) {
    if (iceSplatter) world().Instantiate(*iceSplatter, at, turn);
  } else if (!blow.poison && !blow.bleed) {
    const std::int32_t drops = eng::Rng().Range(0, 3);
    // The template is part of the loop condition, so an unset one ends the loop before anything is
    // spawned.
    for (std::int32_t i = 0; i < drops && bloodSplatter; ++i) world().Instantiate(*bloodSplatter, at, turn);
  }
}

// A moving enemy is pushed away from where it faces; a boss stands its ground.
void EnemyHealth::KnockBack(float knockbackForce) {
  eng::Rigidbody2D* body = Body();
  if (!body) return;
  if (IsStatic()) {
    // A static enemy has no facing to go by, so a positive force pushes it towards positive x.
    body->AddForce({knockbackForce, 0});
  } else if (!IsBossByBehaviour()) {
    EnemyBehaviour* behaviour = enemyBehaviour.Get();
    // With a force of 100, an enemy facing right gets -100 and one facing left +100. Without a
    // behaviour it is treated as facing left.
    const bool facingRight = behaviour && behaviour->isFacingRight;
    // A blow without force, the default in Blow, does not set off the behaviour's knockback
    // reaction.
    if (behaviour && knockbackForce != 0) behaviour->KnockedBack();
    body->AddForce({facingRight ? -knockbackForce : knockbackForce, 0});
  }
}

eng::Routine EnemyHealth::ResetStun() {
  // Blows at 0 s and 0.3 s start two routines. The first clears the flag at 0.5 s, although the
  // second would have kept it until 0.8 s.
  co_await eng::WaitSeconds{kHitWindowSeconds};
  damaged = false;
  if (eng::Animator* anim = HitAnimator()) anim->SetBool(kDamagedParam, false);
}

void EnemyHealth::IncrementingEnemyHealth(std::int32_t maxHealthIncrementer) {
  // Has to be read before the maximum changes. Adding 20 turns 100 of 100 into 120 of 120, but 60
  // of 100 into 60 of 120. If a negative amount lowers the maximum below the current health,
  // Update() trims the rest.
  const bool full = currentHealth == maxHealth;
  maxHealth = eng::AddWrap(maxHealth, maxHealthIncrementer);
  if (full) currentHealth = maxHealth;
}

void EnemyHealth::SetupHeals(std::int32_t heals) {
  const PlayerStatsCalculator* stats = playerStats.Get();
  // Adds the player's own healing amount, or nothing without stats. PayRewards() later overwrites
  // the field when Bloody Veil heals.
  healAmount = eng::AddWrap(heals, stats ? stats->healingAmount : 0);
}

// ---- Death ----

void EnemyHealth::Die(bool noExp) {
  StartShake();
  // Health of 30 hit for 100 stands at -70 here.
  currentHealth = 0;
  // The night wave's count of living enemies joins with the village mode.
  if (!noExp) KilledCounter();
  // Set before the rewards and effects, so any blow that arrives while they run is turned away at
  // the top of TakeDamage().
  isDead = true;

  const bool isStatic = IsStatic();
  const bool bossByBehaviour = IsBossByBehaviour();
  const bool frozen = IsFrozen();
  const eng::Vec3 at = transform().position();
  EnemyBehaviour* behaviour = isStatic ? nullptr : enemyBehaviour.Get();
  // Stays null for a static enemy, so the death trigger below reaches moving enemies only; a
  // static one has its sprite hidden instead.
  eng::Animator* anim = behaviour ? behaviour->anim.Get() : nullptr;

  if (frozen) {
    for (int i = 0; i < kFrozenDeathIceSplatters && iceSplatter; ++i)
      world().Instantiate(*iceSplatter, at, transform().rotation());
    // A frozen boss keeps its sprite and animator, and gets its death trigger further down.
    if (!isStatic && !bossByBehaviour) {
      // Shattered: nothing of the body is left to animate.
      if (anim) anim->SetEnabled(false);
      if (eng::SpriteRenderer* sprite = Sprite()) {
        sprite->color = {1, 1, 1, 0};
        sprite->SetEnabled(false);
      }
    }
  }

  // The boss portal counts its bosses down; it is absent outside boss fights.
  if (IsBossByStatus())
    if (eng::Object* portal = world().Find(names::kCrystalPortal))
      portal->CallOperation(kDecreasingIndexChecker, *this);

  // A death marked `noExp` skips the item heals and shields too, not only the money and
  // experience.
  if (!noExp) PayRewards();

  AudioManager* sounds = audioManager.Get();
  // Shattered enemies get just the sound, because their animator is already off. Of the frozen
  // ones, only a boss is sent the trigger.
  if (frozen) {
    if (anim && bossByBehaviour) anim->SetTrigger(kDeadTrigger);
    if (sounds) sounds->PlayRandomly("SFX-Frozen Dead");
  } else {
    if (anim) anim->SetTrigger(kDeadTrigger);
    if (sounds) sounds->PlayRandomly("SFX-EnemyDead");
  }

  if (isStatic)
    if (EnemyStatus* status = enemyStatus.Get())
      if (eng::SpriteRenderer* sprite = status->enemySpriteRenderer.Get()) sprite->SetEnabled(false);

  // The object lives on for this time, so Update() still runs on it.
  StartRoutine(DestroyingObject(kSecondsToRemove));
}

void EnemyHealth::PayRewards() {
  // Static enemies drop no coin and give no experience, but killing one still sets off the two
  // item rewards below.
  if (!IsStatic()) {
    const EnemyBehaviour* behaviour = enemyBehaviour.Get();
    const std::int32_t maxEnemyDamage = behaviour ? behaviour->maxEnemyDamage : 0;
    if (eng::Object* coin = Spawn(money, transform().position()))
      if (MoneyCoins* coins = coin->GetComponent<MoneyCoins>())
        coins->amount = eng::AddWrap(eng::Percent(maxEnemyDamage, 20), eng::Percent(maxHealth, 10));
    expAmount = static_cast<float>(eng::AddWrap(maxEnemyDamage, eng::MulDiv(maxHealth, 1, 5)));
    if (PlayerLevel* level = playerLevel.Get()) level->GainingExpOrbs(expAmount);
  }

  const PlayerStatsCalculator* stats = playerStats.Get();
  PlayerHealth* health = playerHealth.Get();
  if (stats && stats->bloodyVeil) {
    // Bloody Veil heals twice the player's healing amount: 15 gives 30.
    healAmount = eng::MulWrap(2, stats->healingAmount);
    if (health) health->Healing(static_cast<float>(healAmount));
    ItemParticles("Bloody Veil", false);
  }
  if (stats && stats->ironIngot) {
    if (health) health->Shielding(stats->shieldingAmount);
    ItemParticles("Iron Ingot", false);
  }
}

// Registered as an operation as well, so it can be called without a death; it counts one kill per
// call and does not look at `isDead`.
void EnemyHealth::KilledCounter() {
  if (IsStatic()) return;
  eng::PreferenceStore& prefs = eng::Prefs();
  prefs.SetInt(prefkeys::kKillCounterOneStage, eng::AddWrap(prefs.GetInt(prefkeys::kKillCounterOneStage), 1));
  prefs.SetInt(prefkeys::kKillCounter, eng::AddWrap(prefs.GetInt(prefkeys::kKillCounter), 1));
  // The two stored counters are already raised at this point, so they count the kill even when no
  // achievements object is in the world.
  if (eng::Object* trackerObject = world().Find(names::kAchievementsManager))
    if (AchievementsManager* tracker = trackerObject->GetComponent<AchievementsManager>())
      tracker->IncrementingToUnlockAchievements(
          std::string(IsBossByBehaviour() ? prefkeys::kKillBoss : prefkeys::kKills));
}

eng::Routine EnemyHealth::DestroyingObject(float durToDestroy) {
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (!IsStatic() && stats) {
    // Gives the copy the enemy's current sprite, then hides the enemy and stops its animator so
    // that the two are not seen together. If the template is unset, the enemy stays visible.
    const auto corpse = [this](const eng::AssetRef<eng::Template>& tmpl) {
      eng::Object* copy = Spawn(tmpl, transform().position());
      if (!copy) return;
      eng::SpriteRenderer* sprite = Sprite();
      if (auto* shown = copy->GetComponentInChildren<eng::SpriteRenderer>(true); shown && sprite)
        shown->sprite = sprite->sprite;
      if (sprite) sprite->SetEnabled(false);
      if (eng::Animator* anim = HitAnimator()) anim->SetEnabled(false);
    };
    // These chances are compared directly, so they are fractions such as 0.25, while the item
    // chances after the wait are percentages divided by 100. The two rolls are separate, and both
    // corpses can appear.
    if (eng::Rng().Value() < stats->curseOfDynamiteChance) corpse(curseOfDynamiteCorpse);
    if (eng::Rng().Value() < stats->curseOfBoreasChance) corpse(curseOfBoreasCorpse);
  }

  co_await eng::WaitSeconds{durToDestroy};

  // Fetched again because the player's stats may have gone during the wait; the pointer from
  // before it must not be reused.
  stats = playerStats.Get();
  const eng::Vec3 at = transform().position();
  if (stats) {
    const auto handAmount = [](eng::Object* aura, std::int32_t amount) {
      // Spawn() returns null for an unset template, so the aura itself is tested before its part
      // is asked for.
      if (ItemsSpawnedAuras* part = aura ? aura->GetComponent<ItemsSpawnedAuras>() : nullptr)
        part->SetupHealsAmount(amount);
    };
    // The number is drawn before the item is checked, so the roll uses up a random value even when
    // the player does not have the item.
    if (eng::Rng().Value() <= stats->weepingChanceSpawn / 100.f && stats->weepingFig)
      handAmount(Spawn(weepingFig, {at.x + eng::Rng().Range(-kWeepingFigSpread, kWeepingFigSpread), at.y, 0}),
                 stats->weepingFigHealsPerSecond);
    if (eng::Rng().Value() <= stats->furnaceChanceSpawn / 100.f && stats->furnace)
      handAmount(Spawn(furnace, {at.x + eng::Rng().Range(-kFurnaceSpread, kFurnaceSpread), at.y + kFurnaceRise, 0}),
                 stats->furnaceShieldPerSecond);
    // An amount of zero or less spawns nothing.
    if (stats->curseOfThorns)
      for (std::int32_t i = 0; i < stats->curseOfThornsAmount; ++i) Spawn(thorns, at);
  }
  // Either boss flag is enough here.
  if (!IsStatic() && (IsBossByStatus() || IsBossByBehaviour()) && bossCorpse) {
    const EnemyBehaviour* behaviour = enemyBehaviour.Get();
    // Without a behaviour the corpse faces right.
    const bool facingRight = !behaviour || behaviour->isFacingRight;
    world().Instantiate(*bossCorpse, at, FacingRotation(facingRight));
  }
  // Must stay last, since everything above reads this object's position, parts and templates.
  world().Destroy(&object());
}

// ---- Every frame ----

void EnemyHealth::Update() {
  const float dt = eng::Time().deltaTime;
  // Written again every frame while the player is dead and this boss exists, so with several
  // bosses the last one to update leaves its name.
  if (const PlayerHealth* health = playerHealth.Get(); health && health->isDead && IsBossByStatus())
    eng::Prefs().SetString(prefkeys::kPlayerKilledByBoss, object().name());
  DragWithSojutsu();
  ContinuousM2Damage(dt);
  KeepHitPoseAndRegenerate(dt);
  // Cuts off what regeneration adds beyond the maximum: 98 of 100 plus a step of 5 is 103, and
  // becomes 100.
  if (currentHealth > maxHealth) currentHealth = maxHealth;
  if (currentHealth < 0) {
    isDead = true;
    if (eng::CapsuleCollider2D* solid = enemyCollider.Get()) world().Destroy(solid);
  }
  DrainBySoulStealer(dt);
  ExecuteByShamanTalisman();
}

void EnemyHealth::DragWithSojutsu() {
  const EnemyBodyCollider* body = bodyCollider.Get();
  const PlayerAttack* attack = playerAttack.Get();
  // Applies to one character only, and only while the M2 contact flag is up.
  if (!body || !body->collideWithM2 || !attack || attack->object().name() != names::kCharacterSojutsu) return;
  const eng::Object* m2 = world().FindWithTag(tags::kM2Collider);
  if (!m2) return;
  const bool playerFacesRight = IsFacingRight(attack->object().transform());
  // With the M2 collider at x = 4, the enemy is held at 4.1 when the player faces right and at 3.9
  // when facing left. Its height is kept.
  const float x = m2->transform().position().x + (playerFacesRight ? kSojutsuDragOffset : -kSojutsuDragOffset);
  transform().SetPosition({x, transform().position().y, 0});
}

void EnemyHealth::ContinuousM2Damage(float dt) {
  // Counts down without contact too, so after a pause the first frame of contact strikes at once.
  // From then on a blow falls about every 0.1 s.
  damagedDur -= dt;
  const EnemyBodyCollider* body = bodyCollider.Get();
  if (!body || !body->collideWithM2 || damagedDur >= 0) return;
  damagedDur = kContinuousM2Period;
  PlayerAttack* attack = playerAttack.Get();
  if (!attack) return;
  // Read before ApplyAttackModifier() runs, while the flags are read after it. Swapping the lines
  // could change the damage if that call alters the field.
  const std::int32_t maxRangeDamage = attack->maxRangeDamage;
  attack->ApplyAttackModifier();
  const PlayerStatsCalculator* stats = playerStats.Get();
  const float knockback = (stats ? stats->knockbackForce : 0) + kContinuousM2ExtraKnockback;
  // A maximum range damage of 50 gives blows of 20. Being direct damage, each of them also sets
  // off the on-hit items.
  TakeDamage(WithAttackFlags({.damage = eng::Percent(maxRangeDamage, kRangedAbilityPercent),
                              .knockbackForce = knockback,
                              .directDamage = true},
                             attack));
  // A boss would otherwise drag the player along with it.
  if (IsBossByStatus())
    if (auto* playerBody = attack->object().GetComponent<eng::Rigidbody2D>()) playerBody->SetVelocity({0, 0});
}

void EnemyHealth::SetDamagedPose(bool on) {
  if (eng::Animator* anim = HitAnimator()) anim->SetBool(kDamagedParam, on);
}

void EnemyHealth::KeepHitPoseAndRegenerate(float dt) {
  // Inside the hit window the pose stays and the regeneration countdown stands still.
  if (damaged) return;
  if (!isDead) {
    // A frozen enemy is held in its hit pose for as long as the ice lasts, except a moving boss,
    // whose pose is cleared.
    if (!IsFrozen())
      SetDamagedPose(false);
    else
      SetDamagedPose(IsStatic() || !IsBossByBehaviour());
  }
  // A step comes only once the countdown is below zero. With a maximum of 200 each step gives back
  // 10, and the wait starts over.
  if (regenDelay >= 0) {
    regenDelay -= dt;
  } else if (currentHealth < maxHealth) {
    currentHealth = eng::AddWrap(currentHealth, eng::Percent(maxHealth, kRegenPercent));
    regenDelay = initRegenDelay;
  }
}

void EnemyHealth::DrainBySoulStealer(float dt) {
  if (!collideWithSoulStealerStaff) return;
  // Starts at zero, so the first contact hurts at once. It does not run down while the enemy is
  // out of contact, so what is left of the wait carries over to the next touch.
  if (delayDamagedSoulStealStaff > 0) {
    delayDamagedSoulStealStaff -= dt;
    return;
  }
  delayDamagedSoulStealStaff = initDelayDamagedSoulSteal;
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (!stats) return;
  // A plain blow: it cannot be critical, pushes nothing and sets off no on-hit items.
  TakeDamage({.damage = stats->damageSoulSteal});
  PlayerHealth* health = playerHealth.Get();
  if (!health) return;
  // A wounded player is healed, a healthy one shielded, each by the same percentage of its own
  // maximum: at 5 percent, 200 health gives 10.
  if (health->currentHealth < health->maxHealth)
    health->Healing(static_cast<float>(eng::Percent(health->maxHealth, stats->healSoulSteal)));
  else
    health->Shielding(eng::Percent(health->maxShield, stats->healSoulSteal));
}

// The talisman executes an enemy worn down to its percentage of the maximum.
// (Measured against the current health itself, as it once was, the test
// could never pass for a living enemy.)
void EnemyHealth::ExecuteByShamanTalisman() {
  const PlayerStatsCalculator* stats = playerStats.Get();
  if (isDead || !stats || !stats->shamanTalisman || currentHealth <= 0) return;
  // The fraction is dropped, so 15.9 counts as 15.
  const std::int32_t percentage = eng::TruncToInt(stats->shamanTalismanPercentage);
  // Both sides are scaled by 100 to avoid a division. At 15 percent of 200 the limit is 3000, so
  // 30 health is executed and 31 is not.
  if (eng::MulWrap(currentHealth, 100) > eng::MulWrap(percentage, maxHealth)) return;
  ItemParticles("Shaman Talisman", false);
  const PlayerAttack* attack = playerAttack.Get();
  // The blow equals the health left, so it kills with or without a critical flag. It pays as a
  // normal kill but, not being direct, sets off no on-hit items.
  TakeDamage(WithAttackFlags({.damage = currentHealth, .knockbackForce = stats->knockbackForce}, attack));
}

// ---- Contacts ----

void EnemyHealth::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& entering = other.object();
  const bool isStatic = IsStatic();
  // Static enemies are not affected by heal auras.
  if (entering.CompareTag(tags::kHealsAura) && !isStatic) {
    if (entering.name() == names::kHealsAuraCart) {
      if (EnemyBehaviour* behaviour = enemyBehaviour.Get()) behaviour->initDelayAttack -= kCartAttackDelayChange;
      initRegenDelay = kHealsAuraRegenDelay;
    } else if (entering.name() == names::kHealsAura) {
      initRegenDelay = kHealsAuraRegenDelay;
    }
  }
  // Kills without pay. Bosses and static enemies are spared.
  if (entering.name() == names::kRevivesAngel && !IsBossByStatus() && !isStatic)
    TakeDamage({.damage = maxHealth, .noExp = true});

  EnemyBodyCollider* body = bodyCollider.Get();
  // The contact flag is raised elsewhere and used up here, whether or not a blow came of it, so
  // one M1 contact strikes at most once.
  if (body && body->collideWithM1 && !isDead) {
    StartShake();
    AbilityContact(entering, false);
    body->collideWithM1 = false;
  }
  // Tested afresh, as the M1 blow may just have killed the enemy. The flag is not cleared here,
  // because only AbilityContact() knows whether this M2 struck or has to stay in contact.
  if (body && body->collideWithM2 && !isDead) {
    StartShake();
    AbilityContact(entering, true);
  }

  if (entering.CompareTag(tags::kSoulStealStaff)) collideWithSoulStealerStaff = true;
  if (entering.CompareTag(tags::kBladeWave))
    if (const PlayerAttack* attack = playerAttack.Get()) {
      const PlayerStatsCalculator* stats = playerStats.Get();
      // No ApplyAttackModifier() here, unlike the ability blows: the wave carries the flags the
      // attack already has.
      TakeDamage(WithAttackFlags({.damage = eng::Percent(attack->maxRangeDamage, kRangedAbilityPercent),
                                  .knockbackForce = stats ? stats->knockbackForce : 0,
                                  .directDamage = true},
                                 attack));
    }
}

void EnemyHealth::OnTriggerExit2D(eng::Collider2D& other) {
  eng::Object& leaving = other.object();
  if (leaving.CompareTag(tags::kHealsAura) && !IsStatic()) {
    if (leaving.name() == names::kHealsAuraCart) {
      if (EnemyBehaviour* behaviour = enemyBehaviour.Get()) behaviour->initDelayAttack += kCartAttackDelayChange;
      initRegenDelay = kOutsideAuraRegenDelay;
    } else if (leaving.name() == names::kHealsAura) {
      initRegenDelay = kOutsideAuraRegenDelay;
    }
  }
  // Stops the drain, but leaves its countdown as it stands.
  if (leaving.CompareTag(tags::kSoulStealStaff)) collideWithSoulStealerStaff = false;
}

EnemyHealth::AbilityBlow EnemyHealth::ResolveAbilityBlow(std::string_view character, bool m2,
                                                         std::int32_t abilityDamage, std::int32_t arrowDamage,
                                                         std::int32_t maxRangeDamage, float knockbackForce) {
  AbilityBlow b;
  // Assumed for each branch below; only the last one gives back a result without a blow.
  b.blow = true;
  b.knockback = knockbackForce;
  if (character == names::kCharacterDual) {
    b.damage = abilityDamage;
    // With a player knockback of 10, M1 pushes with 40 and M2 with 60.
    b.knockback += m2 ? 50 : 30;
  } else if (character == names::kCharacterRashidun) {
    b.damage = abilityDamage;
    b.knockback += m2 ? 10 : 220;
    b.forceSlow = m2;
    b.lift = m2;
  } else if (character == names::kCharacterKyudo) {
    // The damage comes from the entering projectile, the same for M1 and M2, and the knockback is
    // the player's own.
    b.damage = arrowDamage;
  } else if (character == names::kCharacterSojutsu && !m2) {
    b.damage = abilityDamage;
    b.lift = true;
  } else if (character == names::kCharacterShair && !m2) {
    // Half as much again: 100 becomes 150.
    b.damage = eng::AddWrap(maxRangeDamage, eng::Percent(maxRangeDamage, 50));
  } else if (character == names::kCharacterFalchion) {
    // A maximum range damage of 100 gives 400 for M2 and 170 for M1.
    b.damage = m2 ? eng::MulWrap(4, maxRangeDamage) : eng::AddWrap(maxRangeDamage, eng::Percent(maxRangeDamage, 70));
  } else {
    // Sojutsu's and Shair's M2 keep their contact for the continuous damage.
    return AbilityBlow{};
  }
  return b;
}

void EnemyHealth::AbilityContact(eng::Object& other, bool m2) {
  PlayerAttack* attack = playerAttack.Get();
  if (!attack) return;
  const PlayerStatsCalculator* stats = playerStats.Get();
  const PlayerAbilities* abilities = playerAbilities.Get();
  // The projectile's damage is looked up for every character, but only Kyudo's branch uses it.
  const AbilityBlow blow =
      ResolveAbilityBlow(attack->object().name(), m2, abilities ? abilities->damage : 0,
                         late_bound::IntField(late_bound::FindKind(&other, kHomingProjectile), kHomingDamage),
                         attack->maxRangeDamage, stats ? stats->knockbackForce : 0);
  // Leaving here keeps `collideWithM2` set, which is what DragWithSojutsu() and
  // ContinuousM2Damage() go on.
  if (!blow.blow) return;
  // Rashidun's, Kyudo's and Sojutsu's M1 once asked for the enemy to be put
  // back where it started a second later, but that never ran; the enemy stays
  // where the blow leaves it.
  attack->ApplyAttackModifier();
  if (blow.lift)
    if (eng::Rigidbody2D* body = Body()) body->AddForce({0, kLiftForce});
  EnemyHealth::Blow hit =
      WithAttackFlags({.damage = blow.damage, .knockbackForce = blow.knockback, .directDamage = true}, attack);
  // Joined in after WithAttackFlags(), which would have overwritten it.
  hit.slow = hit.slow || blow.forceSlow;
  TakeDamage(hit);
  // This M2 has struck, so its contact ends here and ContinuousM2Damage() does not add to it.
  if (m2)
    if (EnemyBodyCollider* body = bodyCollider.Get()) body->collideWithM2 = false;
}

// ---- Effects ----

void EnemyHealth::StartShake() {
  // The shake routine is started on this enemy, not on the camera's component.
  if (CameraShake* shake = cameraShake.Get()) StartRoutine(shake->Shaking());
}

void EnemyHealth::EnemyCameraShake() { StartShake(); }

void EnemyHealth::ItemParticles(const char* itemsName, bool onBody) {
  if (PlayerItemsParticlesEffects* effects = itemsParticles.Get())
    effects->SpawnItemsParticles(itemsName, onBody, transform(), 1);
}

eng::Object* EnemyHealth::Spawn(const eng::AssetRef<eng::Template>& tmpl, eng::Vec3 at) {
  // An unset template gives null, so callers that use the copy have to test it.
  if (!tmpl) return nullptr;
  return world().Instantiate(*tmpl, at);
}

void EnemyHealth::Reflect(eng::TypeBuilder<EnemyHealth>& t) {
  // The strings are the names under which these members are registered, so renaming one affects
  // whatever looks it up by name. The player handles are not listed; Start() finds them.
  t.State("maxHealth", &EnemyHealth::maxHealth)
      .State("currentHealth", &EnemyHealth::currentHealth)
      .State("initMaxHealth", &EnemyHealth::initMaxHealth)
      .State("weakenedCount", &EnemyHealth::weakenedCount)
      .State("isDead", &EnemyHealth::isDead)
      .State("damaged", &EnemyHealth::damaged)
      .Field("initRegenDelay", &EnemyHealth::initRegenDelay)
      .State("regenDelay", &EnemyHealth::regenDelay)
      .State("isNightWaveArmy", &EnemyHealth::isNightWaveArmy)
      .Field("enemyStatus", &EnemyHealth::enemyStatus)
      .Field("enemyBehaviour", &EnemyHealth::enemyBehaviour)
      .Field("bodyCollider", &EnemyHealth::bodyCollider)
      .Field("damagePopup", &EnemyHealth::damagePopup)
      .Field("bloodSplatter", &EnemyHealth::bloodSplatter)
      .Field("iceSplatter", &EnemyHealth::iceSplatter)
      .Field("money", &EnemyHealth::money)
      .Field("thorns", &EnemyHealth::thorns)
      .Field("furnace", &EnemyHealth::furnace)
      .Field("weepingFig", &EnemyHealth::weepingFig)
      .Field("curseOfDynamiteCorpse", &EnemyHealth::curseOfDynamiteCorpse)
      .Field("curseOfBoreasCorpse", &EnemyHealth::curseOfBoreasCorpse)
      .Field("bossCorpse", &EnemyHealth::bossCorpse)
      .Field("enemyCollider", &EnemyHealth::enemyCollider)
      .State("crystalPortalNightWave", &EnemyHealth::crystalPortalNightWave)
      .State("healAmount", &EnemyHealth::healAmount)
      .State("expAmount", &EnemyHealth::expAmount)
      .State("damageStored", &EnemyHealth::damageStored)
      .State("damagedDur", &EnemyHealth::damagedDur)
      .State("collideWithSoulStealerStaff", &EnemyHealth::collideWithSoulStealerStaff)
      .State("delayDamagedSoulStealStaff", &EnemyHealth::delayDamagedSoulStealStaff)
      .Field("initDelayDamagedSoulSteal", &EnemyHealth::initDelayDamagedSoulSteal)
      .Op("KilledCounter", &EnemyHealth::KilledCounter)
      .Op("EnemyCameraShake", &EnemyHealth::EnemyCameraShake)
      .Op("IncrementingEnemyHealth", &EnemyHealth::IncrementingEnemyHealth)
      .Op("SetupHeals", &EnemyHealth::SetupHeals);
}

}  // namespace game
