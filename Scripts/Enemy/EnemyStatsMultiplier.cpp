/*
 * Gives an enemy its kind's base health and damage and raises them in steps as the run goes on. At
 * creation Awake assigns the base values, applies the steps for the time already played, then adds
 * the boss bonus; the order matters, because the assignment would wipe out anything added earlier.
 * Afterwards Update adds a step when the timer signals a new minute. Both paths grow through
 * IncrementingStats, and minutesCounted links them so that a minute handled at creation is not
 * handled again.
 */
#include "Scripts/Enemy/EnemyStatsMultiplier.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Timer.hpp"

namespace game {

namespace {
// What a step adds on Hard and Insane, in percent of the kind's increment on top of it.
constexpr std::int32_t kHardHealthExtraPercent = 50;
constexpr std::int32_t kHardDamageExtraPercent = 20;
constexpr std::int32_t kInsaneDamageExtraPercent = 50;

// The extra is taken from the increment and added to it, so an increment of 20 with 50 percent
// extra gives 30.
std::int32_t WithExtra(std::int32_t increment, std::int32_t extraPercent) {
  return eng::AddWrap(increment, eng::Percent(increment, extraPercent));
}
}  // namespace

// For increments of 10 health, 10 minimum and 20 maximum damage, a step gives 10, 10 and 20 on
// Normal, 15, 12 and 24 on Hard, and 20, 15 and 30 on Insane.
EnemyStatsMultiplier::Growth EnemyStatsMultiplier::GrowthStep(std::optional<Difficulty> difficulty,
                                                              std::int32_t healthMultiplier,
                                                              std::int32_t minDamageMultiplier,
                                                              std::int32_t maxDamageMultiplier) {
  if (!difficulty) return {};
  switch (*difficulty) {
    case Difficulty::Normal:
      return {healthMultiplier, minDamageMultiplier, maxDamageMultiplier};
    case Difficulty::Hard:
      return {WithExtra(healthMultiplier, kHardHealthExtraPercent),
              WithExtra(minDamageMultiplier, kHardDamageExtraPercent),
              WithExtra(maxDamageMultiplier, kHardDamageExtraPercent)};
    case Difficulty::Insane:
      return {eng::MulWrap(2, healthMultiplier), WithExtra(minDamageMultiplier, kInsaneDamageExtraPercent),
              WithExtra(maxDamageMultiplier, kInsaneDamageExtraPercent)};
  }
  return {};
}

void EnemyStatsMultiplier::Awake() {
  // Content may leave the references to the enemy's own parts unset.
  if (!enemyHealth) enemyHealth = GetComponent<EnemyHealth>();
  if (!enemyBehaviour) enemyBehaviour = GetComponent<EnemyBehaviour>();
  TakeBaseValues();
  GrowWithTheRun();
  AddBossBonus();
}

void EnemyStatsMultiplier::TakeBaseValues() {
  const EnemyBaseData* base = enemyBaseData.get();
  // Without base data the enemy keeps the stats it already has, and the increments stay at their
  // default of 0, so later steps add nothing.
  if (!base) return;
  if (EnemyHealth* health = enemyHealth.Get()) health->maxHealth = base->initHealth;
  if (EnemyBehaviour* behaviour = enemyBehaviour.Get()) {
    behaviour->minEnemyDamage = base->minDamage;
    behaviour->maxEnemyDamage = base->maxDamage;
  }
  // Despite their names these are amounts added per step, not factors applied to the stats.
  maxHealthMultiplier = base->healthMultiplier;
  minDamageMultiplier = base->minDamageMultiplier;
  maxDamageMultiplier = base->maxDamageMultiplier;
}

void EnemyStatsMultiplier::GrowWithTheRun() {
  if (eng::Object* controller = world().Find(names::kGameManager)) timer = controller->GetComponent<Timer>();
  const Timer* runTimer = timer.Get();
  if (!runTimer) return;
  // Stored before the early return below, so Update treats these minutes as counted even when no
  // step is made here.
  minutesCounted = runTimer->timerMinutesCounter;
  if (minutesCounted < 1 || minutesToIncrement < 1) return;
  // Whole steps only: 7 minutes at 3 per step give 2. The check above also keeps a zero out of
  // this division.
  const std::int32_t steps = minutesCounted / minutesToIncrement;
  for (std::int32_t i = 0; i < steps; ++i) IncrementingStats();
}

void EnemyStatsMultiplier::AddBossBonus() {
  const EnemyBehaviour* behaviour = enemyBehaviour.Get();
  EnemyHealth* health = enemyHealth.Get();
  if (!behaviour || !behaviour->enemiesBoss || !health) return;
  const eng::Object* controller = world().Find(names::kGameManager);
  const GameManager* gameManager = controller ? controller->GetComponent<GameManager>() : nullptr;
  const std::int32_t scenes = gameManager ? gameManager->sceneLoadedCounter : 0;
  // One draw serves all scenes: a draw of 100 after 3 scenes adds 300. With no game manager the
  // scene count is 0 and so is the bonus.
  const std::int32_t perScene = eng::Rng().Range(kBossBonusMin, kBossBonusMax);
  health->maxHealth = eng::AddWrap(health->maxHealth, eng::MulWrap(perScene, scenes));
}

void EnemyStatsMultiplier::Update() {
  const Timer* runTimer = timer.Get();
  if (!runTimer || !runTimer->minutesIncrementing) return;
  // The signal stays up for its whole frame; a minute already counted (at
  // creation, or by an earlier look this frame) must not grow the enemy again.
  if (runTimer->timerMinutesCounter <= minutesCounted) return;
  minutesCounted = runTimer->timerMinutesCounter;
  IncrementingStats();
}

void EnemyStatsMultiplier::IncrementingStats() {
  // The difficulty is looked up at each step, so a changed choice affects later steps and leaves
  // earlier growth alone.
  const Growth step = GrowthStep(ChosenDifficulty(), maxHealthMultiplier, minDamageMultiplier, maxDamageMultiplier);
  // Health and damage grow independently, so an enemy without a behaviour still gains health.
  if (EnemyHealth* health = enemyHealth.Get()) health->IncrementingEnemyHealth(step.maxHealth);
  if (EnemyBehaviour* behaviour = enemyBehaviour.Get()) {
    behaviour->minEnemyDamage = eng::AddWrap(behaviour->minEnemyDamage, step.minEnemyDamage);
    behaviour->maxEnemyDamage = eng::AddWrap(behaviour->maxEnemyDamage, step.maxEnemyDamage);
  }
}

void EnemyStatsMultiplier::Reflect(eng::TypeBuilder<EnemyStatsMultiplier>& t) {
  t.Field("enemyBehaviour", &EnemyStatsMultiplier::enemyBehaviour)
      .Field("enemyHealth", &EnemyStatsMultiplier::enemyHealth)
      .Field("enemyBaseData", &EnemyStatsMultiplier::enemyBaseData)
      .Field("minutesToIncrement", &EnemyStatsMultiplier::minutesToIncrement)
      .State("minDamageMultiplier", &EnemyStatsMultiplier::minDamageMultiplier)
      .State("maxDamageMultiplier", &EnemyStatsMultiplier::maxDamageMultiplier)
      .State("maxHealthMultiplier", &EnemyStatsMultiplier::maxHealthMultiplier)
      .State("timer", &EnemyStatsMultiplier::timer)
      .State("minutesCounted", &EnemyStatsMultiplier::minutesCounted)
      .Op("IncrementingStats", &EnemyStatsMultiplier::IncrementingStats);
}

}  // namespace game
