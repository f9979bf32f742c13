#pragma once
// The lasting effects the player's items put on an enemy (poison, bleed,
// slow, freeze, the curse of thorns) and the aura buffs other enemies give it.
//
// Poison and bleed tick through EnemyHealth::TakeDamage as damage-over-time
// blows; a slow changes the behaviour's speed once and puts back the speed
// the enemy started with; a freeze tints the sprite while it lasts. Each
// effect shows its icon on the status panel above the enemy, and the auras
// of other enemies show theirs while the enemy stands in them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemyHealth;
class EnemyBehaviour;
class EnemyBodyCollider;
class PlayerStatsCalculator;

class EnemyStatus : public eng::Component {
  ENG_COMPONENT(EnemyStatus)
 public:
  static constexpr float kPoisonSeconds = 10;
  static constexpr float kBleedSeconds = 10;
  static constexpr float kCurseIconSeconds = 99999;

  eng::Handle<EnemyHealth> enemyHealth;
  eng::Handle<eng::SpriteRenderer> enemySpriteRenderer;  // tinted while frozen
  bool enemiesBoss = false;
  bool poisoned = false;
  bool bleed = false;
  bool slowed = false;
  bool frozen = false;
  bool cursedThorns = false;

  eng::Handle<PlayerStatsCalculator> playerStats;  // on the object tagged "PlayerBody"
  eng::Handle<EnemyBehaviour> enemyBehaviour;      // none for a static enemy
  eng::Handle<EnemyBodyCollider> bodyCollider;
  std::vector<eng::AssetRef<eng::Template>> status;  // icons, found by their root names
  eng::Handle<eng::Object> statusPanel;              // the row the icons sit in
  eng::Handle<eng::Object> canvasStatusPanel;
  std::vector<eng::AssetRef<eng::Template>> buff;  // aura icons
  std::array<eng::Handle<eng::Object>, 3> buffDisplayed;
  eng::AssetRef<eng::Template> freezeEffects;
  eng::Handle<eng::Object> freezeEffectsSpawned;  // the last ice effect made
  eng::Color frozenColor{0.55f, 0.8f, 1, 1};

  float poisonedTime = kPoisonSeconds;  // left of the poison
  float bleedTime = kBleedSeconds;
  float delayPoisonedTime = 0;  // to the next tick
  float delayBleedTime = 0;
  float initDelayPoisonedTime = 3;
  float initDelayBleedTime = 0.7f;
  std::int32_t poisonDamage = 0;  // the last tick's
  std::int32_t bleedDamage = 0;
  float slowedDur = 3;
  bool alreadySlowed = false;
  float slowedAmount = 0;  // the speed change in force
  float frozenDur = 0;
  eng::Vec3 firstPosition;

  void Start() override;
  void Update() override;

  // Each starts the effect or, when it is already in force, renews its duration.
  void Poisoning();
  void Bleeding();
  void Slowing();
  void Freezing();
  // The ice effect of a freezing blow, just above the enemy.
  void SpawnedFrozenEffects();
  void CursingOfThorns();
  // Shows the icon named `name` on the panel (once) and restarts its countdown.
  void SpawnDisplayStatusGUI(const std::string& name, float initDur);
  // Puts the enemy back where it started after `dur` seconds.
  eng::Routine ResetFirstPosition(float dur);

  static void Reflect(eng::TypeBuilder<EnemyStatus>& t);

 private:
  bool IsStatic() const;
  void TickPoison(float dt);
  void TickBleed(float dt);
  void RunSlow(float dt);
  void RunFreeze(float dt);
  void KeepPanelReadable();
  void ShowAuraBuffs();
  void ShowBuff(int entry);
  void RemoveBuff(int entry);
  eng::Object* MakeIcon(const eng::AssetRef<eng::Template>& icon, eng::Object& panel);
};

}  // namespace game
