/*
 * Runs the timed effects that the player's items put on an enemy, and shows icons for them and for
 * nearby auras. Calls such as Poisoning or Slowing set a flag, a duration and an icon; Update then
 * does the work each frame, counting the time down, applying the effect and clearing the flag at
 * the end. Amounts come from the player's stats, which Start looks up, so Start has to run first.
 * Status icons are chosen by root name and aura icons by a fixed index, and both kinds share one
 * panel.
 */
#include "Scripts/Enemy/EnemyStatus.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"
#include "Scripts/User Interface/StatusIconRow.hpp"

namespace game {
namespace {

constexpr float kFrozenEffectRise = 0.4f;
// These must equal the root names of the matching templates in `buff`: MakeIcon names each icon
// after its template, and ShowAuraBuffs searches the panel by these names.
constexpr const char* kHealthRegenUpIcon = "Aura-HealthRegenUp";
constexpr const char* kInvisibleIcon = "Aura-Invisible";
constexpr const char* kAttackSpeedUpIcon = "Aura-AttackSpeedUp";
// Each value indexes both `buff` and `buffDisplayed`, so content has to list the aura templates in
// this order, and a further entry needs a larger `buffDisplayed`.
enum BuffEntry { kHealthRegenUp = 0, kInvisible = 1, kAttackSpeedUp = 2 };

}  // namespace

// An enemy without a body collider counts as not static.
bool EnemyStatus::IsStatic() const {
  const EnemyBodyCollider* body = bodyCollider.Get();
  return body && body->enemiesStatic;
}

void EnemyStatus::Start() {
  firstPosition = transform().position();
  if (!enemyHealth) enemyHealth = GetComponent<EnemyHealth>();
  if (!bodyCollider) bodyCollider = object().GetComponentInChildren<EnemyBodyCollider>(true);
  if (!enemySpriteRenderer) enemySpriteRenderer = GetComponent<eng::SpriteRenderer>();
  if (eng::Object* body = world().FindWithTag(tags::kPlayerBody))
    playerStats = body->GetComponent<PlayerStatsCalculator>();
  // IsStatic reads bodyCollider, so this has to follow the lookup above. A static enemy keeps an
  // empty behaviour handle.
  if (!IsStatic()) enemyBehaviour = GetComponent<EnemyBehaviour>();
}

void EnemyStatus::Update() {
  const float dt = eng::Time().deltaTime;
  TickPoison(dt);
  TickBleed(dt);
  RunSlow(dt);
  RunFreeze(dt);
  KeepPanelReadable();
  if (!IsStatic()) ShowAuraBuffs();
  // Laid out last, so icons added earlier in this update are placed in the same frame.
  if (eng::Object* panel = statusPanel.Get()) LayOutStatusIconRow(*panel, kStatusIconSpacing);
}

// The delay starts at 0, so the first blow falls on the first update after poisoning. With the
// defaults of 10 seconds and a 3 second delay, blows come at about 0, 3, 6 and 9 seconds. What is
// left of the delay is kept when the poison ends, and a new poisoning waits it out first.
void EnemyStatus::TickPoison(float dt) {
  if (!poisoned) return;
  if (delayPoisonedTime <= 0) {
    const PlayerStatsCalculator* stats = playerStats.Get();
    // Read at each tick, so a change in the player's items counts from the next blow. Without
    // stats the blow carries 0 damage.
    poisonDamage = stats ? stats->poisonDamage : 0;
    if (EnemyHealth* health = enemyHealth.Get())
      health->TakeDamage({.damage = poisonDamage, .poison = true, .dps = true});
    delayPoisonedTime = initDelayPoisonedTime;
  } else {
    delayPoisonedTime -= dt;
  }
  poisonedTime -= dt;
  if (poisonedTime <= 0) {
    // Refilled on expiry because a fresh Poisoning does not set the time itself; it relies on this
    // value and hands it to the icon.
    poisonedTime = kPoisonSeconds;
    poisoned = false;
  }
}

// Works as TickPoison does, on its own clock: with the defaults, a blow about every 0.7 seconds
// for 10 seconds.
void EnemyStatus::TickBleed(float dt) {
  if (!bleed) return;
  if (delayBleedTime <= 0) {
    const PlayerStatsCalculator* stats = playerStats.Get();
    bleedDamage = stats ? stats->bleedDamage : 0;
    if (EnemyHealth* health = enemyHealth.Get())
      health->TakeDamage({.damage = bleedDamage, .bleed = true, .dps = true});
    delayBleedTime = initDelayBleedTime;
  } else {
    delayBleedTime -= dt;
  }
  bleedTime -= dt;
  if (bleedTime <= 0) {
    bleedTime = kBleedSeconds;
    bleed = false;
  }
}

void EnemyStatus::RunSlow(float dt) {
  if (!slowed) return;
  EnemyBehaviour* behaviour = IsStatic() ? nullptr : enemyBehaviour.Get();
  slowedDur -= dt;
  if (slowedDur > 0) {
    // The speed is lowered once per slow. Without this check it would drop again on every frame.
    if (alreadySlowed) return;
    // Set before the behaviour is checked, so for a static enemy the slow simply runs out its
    // time.
    alreadySlowed = true;
    if (!behaviour) return;
    // The Slime Potion keeps its slow as a positive size, so the speed goes
    // down by it; a walker is never turned into a backwards walker.
    const PlayerStatsCalculator* stats = playerStats.Get();
    const float size = stats ? std::abs(stats->slowAmount) : 0;
    // The cut is capped at the current speed: at speed 3, a size of 1 gives -1 and leaves 2, while
    // a size of 5 gives -3 and leaves 0.
    slowedAmount = -std::min(size, std::max(behaviour->moveSpeed, 0.f));
    behaviour->moveSpeed += slowedAmount;
    return;
  }
  slowedDur = 0;
  slowed = false;
  alreadySlowed = false;
  // The starting speed is assigned outright instead of taking slowedAmount back, so it also
  // replaces any other change made to moveSpeed during the slow.
  if (behaviour) behaviour->moveSpeed = behaviour->initMoveSpeed;
}

// Handles only the countdown and the tint; the enemy's movement is not touched here.
void EnemyStatus::RunFreeze(float dt) {
  eng::SpriteRenderer* sprite = enemySpriteRenderer.Get();
  if (!frozen) {
    // Between freezes the duration follows the player's stats, so it is already filled in when a
    // freeze begins.
    if (const PlayerStatsCalculator* stats = playerStats.Get()) frozenDur = stats->durFreeze;
    return;
  }
  frozenDur -= dt;
  if (frozenDur > 0) {
    // Set again on every frozen frame, so a colour set elsewhere does not last through the freeze.
    if (sprite) sprite->color = frozenColor;
    return;
  }
  if (sprite) sprite->color = eng::Color::White();
  frozen = false;
  frozenDur = 0;
}

// The panel is a child of the enemy, so a turned enemy would show it
// mirrored; turning it back with the enemy keeps the icons readable.
void EnemyStatus::KeepPanelReadable() {
  eng::Object* canvas = canvasStatusPanel.Get();
  if (!canvas) return;
  Face(canvas->transform(), IsFacingRight(transform()));
}

// Renewing refills the duration but leaves the tick delay alone, so repeated poisoning brings no
// extra blows. The icon gets the same time as the effect, which keeps the two in step.
void EnemyStatus::Poisoning() {
  if (poisoned) {
    poisonedTime = kPoisonSeconds;
    SpawnDisplayStatusGUI("Status-Poison", kPoisonSeconds);
    return;
  }
  poisoned = true;
  SpawnDisplayStatusGUI("Status-Poison", poisonedTime);
}

void EnemyStatus::Bleeding() {
  if (bleed) {
    bleedTime = kBleedSeconds;
    SpawnDisplayStatusGUI("Status-Bleed", kBleedSeconds);
    return;
  }
  bleed = true;
  SpawnDisplayStatusGUI("Status-Bleed", bleedTime);
}

// Leaves alreadySlowed as it is, so a second slow replaces the remaining time without lowering the
// speed again. Without the player's stats, the time still held in slowedDur is used.
void EnemyStatus::Slowing() {
  const PlayerStatsCalculator* stats = playerStats.Get();
  const float dur = stats ? stats->slowDur : slowedDur;
  slowed = true;
  slowedDur = dur;
  SpawnDisplayStatusGUI("Status-MoveSlow", dur);
}

void EnemyStatus::Freezing() {
  const PlayerStatsCalculator* stats = playerStats.Get();
  // The duration is replaced, not added to: with 1 second left, a new freeze of 3 seconds leaves
  // 3.
  if (stats) frozenDur = stats->durFreeze;
  frozen = true;
  SpawnDisplayStatusGUI("Status-Freeze", frozenDur);
}

// Update has no countdown for the curse, so the flag stays up once set; the icon gets a very long
// time to match.
void EnemyStatus::CursingOfThorns() {
  cursedThorns = true;
  SpawnDisplayStatusGUI("Status-CurseOfThorns", kCurseIconSeconds);
}

void EnemyStatus::SpawnedFrozenEffects() {
  if (!freezeEffects) return;
  const eng::Vec3 at = transform().position();
  // Made without a parent, so the effect stays where the enemy was at the blow.
  freezeEffectsSpawned = world().Instantiate(*freezeEffects, {at.x, at.y + kFrozenEffectRise, 0});
}

void EnemyStatus::SpawnDisplayStatusGUI(const std::string& name, float initDur) {
  eng::Object* panel = statusPanel.Get();
  if (!panel) return;
  for (const auto& icon : status) {
    // Empty entries are skipped, and a name that matches no template shows nothing.
    if (!icon || icon->rootName() != name) continue;
    // An icon that ran out this frame is still a child until the frame ends:
    // restarting it would leave the renewed effect without one.
    eng::Object* shown = nullptr;
    for (eng::Object* child : panel->children())
      if (child->name() == name && !child->IsDestroyPending()) shown = child;
    if (!shown) shown = MakeIcon(icon, *panel);
    // New and reused icons both pass through here, so a new one gets its duration from this call
    // too.
    if (auto* countdown = shown->GetComponent<ModifierStatusGUI>()) countdown->ResetDuration(initDur);
  }
}

eng::Object* EnemyStatus::MakeIcon(const eng::AssetRef<eng::Template>& icon, eng::Object& panel) {
  const std::string name = icon->rootName();
  eng::Object* shown = world().Instantiate(*icon, transform().position(), panel.transform().rotation(), &panel);
  // Later searches go by this name, so without it an icon could be missed and made a second time.
  shown->SetName(name);
  shown->transform().SetLocalScale({1, 1, 0});
  return shown;
}

void EnemyStatus::ShowBuff(int entry) {
  eng::Object* panel = statusPanel.Get();
  // Content may list fewer aura icons than there are entries, or leave one empty; that aura then
  // shows nothing.
  if (!panel || entry >= static_cast<int>(buff.size()) || !buff[entry]) return;
  buffDisplayed[entry] = MakeIcon(buff[entry], *panel);
}

// The handle empties itself when the icon goes at the end of the frame, so
// the cart's rule below still sees an icon the heal aura's rule removed and
// takes the attack speed icon with it.
void EnemyStatus::RemoveBuff(int entry) {
  if (eng::Object* shown = buffDisplayed[entry].Get()) world().Destroy(shown);
}

// The auras other enemies give show as icons that stay while the enemy is
// inside them. A heal cart's aura gives both the regeneration and the attack
// speed icon.
void EnemyStatus::ShowAuraBuffs() {
  const EnemyBodyCollider* body = bodyCollider.Get();
  eng::Object* panel = statusPanel.Get();
  if (!body || !panel) return;
  const auto shown = [panel](const char* name) { return panel->FindChild(name) != nullptr; };

  // Healers and carts share this icon, so it goes only when the enemy touches neither.
  if (body->collideWithHealer && !shown(kHealthRegenUpIcon))
    ShowBuff(kHealthRegenUp);
  else if (!body->collideWithHealer && !body->collideWithCart)
    RemoveBuff(kHealthRegenUp);

  // The removal branch is taken on every frame outside the aura; once the icon is gone its handle
  // is empty and nothing happens.
  if (body->collideWithInvisibleAura && !shown(kInvisibleIcon))
    ShowBuff(kInvisible);
  else if (!body->collideWithInvisibleAura)
    RemoveBuff(kInvisible);

  if (body->collideWithCart && !shown(kHealthRegenUpIcon) && !shown(kAttackSpeedUpIcon)) {
    ShowBuff(kHealthRegenUp);
    ShowBuff(kAttackSpeedUp);
  } else if (!body->collideWithCart && buffDisplayed[kHealthRegenUp] && buffDisplayed[kAttackSpeedUp]) {
    eng::Log("deleting buff 2");
    RemoveBuff(kHealthRegenUp);
    RemoveBuff(kAttackSpeedUp);
  }
}

eng::Routine EnemyStatus::ResetFirstPosition(float dur) {
  eng::Log("Reset Position Called");
  // The caller gets control back during the wait, so the enemy may move freely until it is put
  // back.
  co_await eng::WaitSeconds{dur};
  transform().SetPosition(firstPosition);
}

// playerStats, enemyBehaviour, buffDisplayed and freezeEffectsSpawned are not registered; the code
// here fills them at run time.
void EnemyStatus::Reflect(eng::TypeBuilder<EnemyStatus>& t) {
  t.Field("enemyHealth", &EnemyStatus::enemyHealth)
      .Field("enemySpriteRenderer", &EnemyStatus::enemySpriteRenderer)
      .Field("enemiesBoss", &EnemyStatus::enemiesBoss)
      .State("poisoned", &EnemyStatus::poisoned)
      .State("bleed", &EnemyStatus::bleed)
      .State("slowed", &EnemyStatus::slowed)
      .State("frozen", &EnemyStatus::frozen)
      .State("cursedThorns", &EnemyStatus::cursedThorns)
      .Field("bodyCollider", &EnemyStatus::bodyCollider)
      .Field("status", &EnemyStatus::status)
      .Field("statusPanel", &EnemyStatus::statusPanel)
      .Field("canvasStatusPanel", &EnemyStatus::canvasStatusPanel)
      .Field("buff", &EnemyStatus::buff)
      .Field("freezeEffects", &EnemyStatus::freezeEffects)
      .Field("frozenColor", &EnemyStatus::frozenColor)
      .Field("poisonedTime", &EnemyStatus::poisonedTime)
      .Field("bleedTime", &EnemyStatus::bleedTime)
      .State("delayPoisonedTime", &EnemyStatus::delayPoisonedTime)
      .State("delayBleedTime", &EnemyStatus::delayBleedTime)
      .Field("initDelayPoisonedTime", &EnemyStatus::initDelayPoisonedTime)
      .Field("initDelayBleedTime", &EnemyStatus::initDelayBleedTime)
      .State("poisonDamage", &EnemyStatus::poisonDamage)
      .State("bleedDamage", &EnemyStatus::bleedDamage)
      .Field("slowedDur", &EnemyStatus::slowedDur)
      .State("alreadySlowed", &EnemyStatus::alreadySlowed)
      .State("slowedAmount", &EnemyStatus::slowedAmount)
      .Field("frozenDur", &EnemyStatus::frozenDur)
      .State("firstPosition", &EnemyStatus::firstPosition)
      .Op("Poisoning", &EnemyStatus::Poisoning)
      .Op("Bleeding", &EnemyStatus::Bleeding)
      .Op("Slowing", &EnemyStatus::Slowing)
      .Op("Freezing", &EnemyStatus::Freezing)
      .Op("SpawnedFrozenEffects", &EnemyStatus::SpawnedFrozenEffects)
      .Op("CursingOfThorns", &EnemyStatus::CursingOfThorns);
}

}  // namespace game
