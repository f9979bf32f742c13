#pragma once
// An enemy's growth with the run: when the enemy is created it takes its
// kind's base health and damage, then grows one step for every whole minute
// the run has lasted, and one step more on every frame in which the run timer
// signals that a minute has completed. A boss also gains health for every
// scene the run has entered. Stats only ever grow.
//
// One step adds the kind's health and damage increments, scaled by the chosen
// difficulty (GrowthStep); with no difficulty chosen a step adds nothing.
//
// Its creation step must run before the enemy's health and behaviour start
// (the health fills up to the grown maximum when it starts), so it comes
// before EnemyHealth and EnemyBehaviour on the enemy's object; the content
// check refuses an enemy where it does not.
//
// An enemy grows at most once for any minute: one created on the very frame
// a minute completes has counted that minute at creation, and the timer's
// signal of that same frame does not add it again.
#include <cstdint>
#include <optional>

#include "Engine/Core/Component.hpp"
#include "Scripts/Difficulty.hpp"
#include "Scripts/Enemy/EnemyBaseData.hpp"

namespace game {

class EnemyBehaviour;
class EnemyHealth;
class Timer;

class EnemyStatsMultiplier : public eng::Component {
  ENG_COMPONENT(EnemyStatsMultiplier)
 public:
  eng::Handle<EnemyBehaviour> enemyBehaviour;  // this enemy's own; none for a static enemy
  eng::Handle<EnemyHealth> enemyHealth;
  eng::AssetRef<EnemyBaseData> enemyBaseData;
  std::int32_t minutesToIncrement = 1;  // run minutes per step of growth at creation

  // ---- Copied from the base data at creation ----
  std::int32_t minDamageMultiplier = 0;
  std::int32_t maxDamageMultiplier = 0;
  std::int32_t maxHealthMultiplier = 0;

  // ---- Run-time state ----
  eng::Handle<Timer> timer;         // the run timer on "GameManager"; none outside a run
  std::int32_t minutesCounted = 0;  // the run minute this enemy has grown through

  // What one step of growth adds, for the chosen difficulty.
  struct Growth {
    std::int32_t maxHealth = 0;
    std::int32_t minEnemyDamage = 0;
    std::int32_t maxEnemyDamage = 0;
  };
  static Growth GrowthStep(std::optional<Difficulty> difficulty, std::int32_t healthMultiplier,
                           std::int32_t minDamageMultiplier, std::int32_t maxDamageMultiplier);

  // A boss's extra health at creation is a draw in [kBossBonusMin, kBossBonusMax) per scene entered.
  static constexpr std::int32_t kBossBonusMin = 50;
  static constexpr std::int32_t kBossBonusMax = 350;

  void Awake() override;
  void Update() override;

  // One step of growth, for the difficulty in the preference store.
  void IncrementingStats();

  static void Reflect(eng::TypeBuilder<EnemyStatsMultiplier>& t);

 private:
  void TakeBaseValues();
  void GrowWithTheRun();
  void AddBossBonus();
};

}  // namespace game
