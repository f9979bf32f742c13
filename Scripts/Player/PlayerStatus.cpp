/*
 * Keeps the character's timed conditions. The public methods mostly set flags and timers, and
 * Update then counts these down through one Run method per condition and applies the effects. The
 * Dragon Tail check comes last because it reads the burning and freezing flags the steps before it
 * have just settled. Berserk and the damage boost work on values in PlayerStatsCalculator and its
 * PlayerAttack; with no calculator, burning and freezing still run.
 */
#include "Scripts/Player/PlayerStatus.hpp"

#include <algorithm>

#include "Engine/Core/Time.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"

namespace game {

namespace {
// Lower limit of the basic attack's delay, applied when berserk starts and again every frame.
constexpr float kMinAttackDelay = 0.1f;
constexpr float kBerserkSeconds = 3;
constexpr float kBurnSeconds = 10;
}  // namespace

void PlayerStatus::Start() {
  playerHealth = GetComponent<PlayerHealth>();
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  itemsParticles = GetComponentInChildren<PlayerItemsParticlesEffects>();
  if (!playerStatusGUI) playerStatusGUI = GetComponent<PlayerStatusGUI>();
  if (eng::Object* flames = burningEffect.Get()) flames->SetActive(false);
}

void PlayerStatus::Update() {
  if (PlayerStatsCalculator* stats = playerStatsCalculator.Get()) RunBerserk(*stats);
  RunDamageBoost();
  RunBurning();
  RunFreezing();
  RunDragonTail();
}

// Outside berserk the delay is rewritten from wasDelayAttack every frame, so a lasting change must
// go into wasDelayAttack. When the time runs out only the flag drops; the normal delay returns on
// the next frame.
void PlayerStatus::RunBerserk(PlayerStatsCalculator& stats) {
  if (berserk) {
    stats.berserkDur -= eng::Time().deltaTime;
    if (stats.berserkDur <= 0) {
      stats.berserkDur = 0;
      berserk = false;
    }
  } else {
    stats.delayAttack = stats.wasDelayAttack;
  }
  if (stats.delayAttack < kMinAttackDelay) stats.delayAttack = kMinAttackDelay;
}

void PlayerStatus::RunDamageBoost() {
  if (!damageBoosted) return;
  boostDamageDur -= eng::Time().deltaTime;
  PlayerStatsCalculator* stats = playerStatsCalculator.Get();
  PlayerAttack* attack = stats ? stats->playerAttack.Get() : nullptr;
  if (boostDamageDur >= 0) {
    // A level-up or an item during the boost pushes the new derived range to
    // the attack, without the boost: put the boost back on top of it.
    if (attack) {
      const std::int32_t boostedMin = eng::AddWrap(stats->minDamage, damageBoostAmount);
      const std::int32_t boostedMax = eng::AddWrap(stats->maxDamage, damageBoostAmount);
      // An attack range equal to the plain derived one means the boost has been overwritten. With
      // a boost of 5, a derived 10 to 20 stands at 15 to 25; if a level-up pushes 12 to 24, the
      // ranges match and 17 to 29 is set. While they differ nothing is added, so the boost does
      // not pile up.
      if (attack->minRangeDamage == stats->minDamage && attack->maxRangeDamage == stats->maxDamage)
        attack->SetupDamage(boostedMin, boostedMax);
    }
    return;
  }
  damageBoosted = false;
  // The range now, not the one saved when the boost began: what was gained
  // during the boost stays (the same range when nothing changed).
  if (attack) attack->SetupDamage(stats->minDamage, stats->maxDamage);
}

void PlayerStatus::RunBurning() {
  PlayerHealth* health = playerHealth.Get();
  // Death zeroes both timers and returns before the tick, so no burn damage falls on a dead
  // character.
  if (health && health->isDead) {
    burnDuration = 0;
    delayBurn = 0;
    return;
  }
  // A tick falls on the first frame that finds the delay below zero. With 3 s between ticks and 10
  // s of burning, hits land just after 3, 6 and 9 s; the burn is over before a fourth.
  if (delayBurn < 0 && burning) {
    if (health) health->TakeDamage(damageBurn, false, false);
    delayBurn = initDelayBurn;
  } else {
    delayBurn -= eng::Time().deltaTime;
  }
  // Set back to 0, which is not below zero, so this ending runs once per burn.
  if (burnDuration < 0) {
    burnDuration = 0;
    burning = false;
    ShowFlames(false);
  } else if (burning) {
    ShowFlames(true);
    burnDuration -= eng::Time().deltaTime;
  }
}

// The flag follows freezeDuration: setting `freezing` alone lasts only until the next Update.
// wasFrozen limits the reset to white to one frame after the thaw, so other tints are not
// overwritten all the time.
void PlayerStatus::RunFreezing() {
  if (freezeDuration > 0) {
    if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = freezingColor;
    freezing = true;
    wasFrozen = true;
    freezeDuration -= eng::Time().deltaTime;
    return;
  }
  if (wasFrozen)
    if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = {1, 1, 1, 1};
  wasFrozen = false;
  freezing = false;
}

void PlayerStatus::RunDragonTail() {
  const PlayerStatsCalculator* stats = playerStatsCalculator.Get();
  if (!stats || !stats->dragonTail || !(burning || freezing)) return;
  // The delay runs only while the character burns or freezes, and what is left carries over. It
  // starts at 0, so the first condition is cured at once and the delay becomes 3 s; a 2 s freeze
  // then leaves 1 s, and the next condition is cured after that second.
  delayCheckDragonTail -= eng::Time().deltaTime;
  if (delayCheckDragonTail > 0) return;
  DragonTailHeals();
  delayCheckDragonTail = initDelayCheckDragonTail;
}

void PlayerStatus::SetupBurningEffect(bool m_burning, std::int32_t damage) {
  damageBurn = damage;
  burning = m_burning;
  // The delay keeps falling while nothing burns, so without this reset the first tick would land
  // at once.
  delayBurn = initDelayBurn;
  burnDuration = kBurnSeconds;
  eng::Log("Burning Setup!");
}

void PlayerStatus::SetupFreezingEffect(float freezeDur) {
  freezing = true;
  // Replaces the time left, even with a shorter one; zero or less is cleared at the next Update.
  freezeDuration = freezeDur;
  initDelayFreeze = freezeDur;
}

void PlayerStatus::Berserk() {
  PlayerStatsCalculator* stats = playerStatsCalculator.Get();
  if (!stats) return;
  stats->berserkDur = kBerserkSeconds;
  if (berserk) return;
  // Shortened only from the normal delay, so it is not cut twice. With an amount of 0.25, a delay
  // of 0.5 becomes 0.25, and 0.3 stops at 0.1.
  if (stats->delayAttack == stats->wasDelayAttack)
    stats->delayAttack = std::max(stats->delayAttack - stats->berserkAmount, kMinAttackDelay);
  berserk = true;
}

void PlayerStatus::DragonTailHeals() {
  burning = false;
  freezing = false;
  freezeDuration = 0;
  delayBurn = initDelayBurn;
  // Zero does not trigger the ending in RunBurning, so the flames are put out here; the tint is
  // likewise undone here and wasFrozen cleared.
  burnDuration = 0;
  ShowFlames(false);
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = {1, 1, 1, 1};
  wasFrozen = false;
  if (PlayerItemsParticlesEffects* particles = itemsParticles.Get())
    particles->SpawnItemsParticles("Dragon Tail", true, transform(), 1);
}

void PlayerStatus::ShowFlames(bool shown) {
  if (eng::Object* flames = burningEffect.Get(); flames && flames->activeSelf() != shown) flames->SetActive(shown);
}

void PlayerStatus::DamageBoostAnkleWeight(std::int32_t damageBoost, float duration) {
  boostDamageDur = duration;
  PlayerStatsCalculator* stats = playerStatsCalculator.Get();
  // During a running boost a new amount is ignored and only the time is replaced, while the icon
  // below restarts on every call.
  if (!damageBoosted && stats) {
    minDamageBefore = stats->minDamage;
    maxDamageBefore = stats->maxDamage;
    damageBoostAmount = damageBoost;
    if (PlayerAttack* attack = stats->playerAttack.Get()) {
      attack->minRangeDamage = eng::AddWrap(attack->minRangeDamage, damageBoost);
      attack->maxRangeDamage = eng::AddWrap(attack->maxRangeDamage, damageBoost);
    }
  }
  damageBoosted = true;
  if (PlayerStatusGUI* icons = playerStatusGUI.Get()) icons->SpawnDisplayStatusGUI("Buff-AttackUp", duration);
}

void PlayerStatus::Reflect(eng::TypeBuilder<PlayerStatus>& t) {
  t.Field("playerStatsCalculator", &PlayerStatus::playerStatsCalculator)
      .State("playerHealth", &PlayerStatus::playerHealth)
      .State("playerStatusGUI", &PlayerStatus::playerStatusGUI)
      .State("burning", &PlayerStatus::burning)
      .State("burnDuration", &PlayerStatus::burnDuration)
      .Field("initDelayBurn", &PlayerStatus::initDelayBurn)
      .State("delayBurn", &PlayerStatus::delayBurn)
      .Field("damageBurn", &PlayerStatus::damageBurn)
      .State("freezing", &PlayerStatus::freezing)
      .State("initDelayFreeze", &PlayerStatus::initDelayFreeze)
      .State("freezeDuration", &PlayerStatus::freezeDuration)
      .Field("freezingColor", &PlayerStatus::freezingColor)
      .State("berserk", &PlayerStatus::berserk)
      .State("minDamageBefore", &PlayerStatus::minDamageBefore)
      .State("maxDamageBefore", &PlayerStatus::maxDamageBefore)
      .State("boostDamageDur", &PlayerStatus::boostDamageDur)
      .State("damageBoosted", &PlayerStatus::damageBoosted)
      .State("damageBoostAmount", &PlayerStatus::damageBoostAmount)
      .Field("burningEffect", &PlayerStatus::burningEffect)
      .Field("initDelayCheckDragonTail", &PlayerStatus::initDelayCheckDragonTail)
      .State("delayCheckDragonTail", &PlayerStatus::delayCheckDragonTail)
      .Op("Berserk", &PlayerStatus::Berserk)
      .Op("DragonTailHeals", &PlayerStatus::DragonTailHeals);
}

}  // namespace game
