#pragma once
// The character's timed conditions: burning (a hit every 3 s for 10 s),
// freezing (no acting, tinted), berserk (a faster basic attack for 3 s after
// each critical with the Berserker Mask), the damage boost after slides (the
// Ankle Weight) and the Dragon Tail's cure of burning and freezing. Their
// icons over the character: PlayerStatusGUI.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class PlayerStatsCalculator;
class PlayerHealth;
class PlayerItemsParticlesEffects;
class PlayerStatusGUI;

class PlayerStatus : public eng::Component {
  ENG_COMPONENT(PlayerStatus)
 public:
  eng::Handle<PlayerStatsCalculator> playerStatsCalculator;
  eng::Handle<PlayerHealth> playerHealth;                   // same object, taken at start
  eng::Handle<eng::SpriteRenderer> spriteRenderer;          // same object, taken at start
  eng::Handle<PlayerItemsParticlesEffects> itemsParticles;  // on the character or a child, taken at start
  eng::Handle<PlayerStatusGUI> playerStatusGUI;             // same object, taken at start

  bool burning = false;
  float burnDuration = 10;  // seconds left
  float initDelayBurn = 3;  // seconds between burn ticks
  float delayBurn = 0;
  std::int32_t damageBurn = 5;
  bool freezing = false;  // the character can neither move nor act
  float initDelayFreeze = 3;
  float freezeDuration = 0;  // seconds left
  eng::Color freezingColor{0.6f, 0.8f, 1, 1};
  bool berserk = false;
  // The derived range when the boost began, kept for the record: the boost's
  // end restores the derived range of that moment instead, so a level-up or
  // an item taken during the boost is not undone.
  std::int32_t minDamageBefore = 0;
  std::int32_t maxDamageBefore = 0;
  std::int32_t damageBoostAmount = 0;  // what the running boost adds to both ends
  float boostDamageDur = 0;            // seconds left
  bool damageBoosted = false;
  eng::Handle<eng::Object> burningEffect;
  float initDelayCheckDragonTail = 3;
  float delayCheckDragonTail = 0;

  void Start() override;
  void Update() override;

  // Starts or restarts burning: `damage` per tick, the first tick 3 s from now, for 10 s.
  void SetupBurningEffect(bool m_burning, std::int32_t damage);
  void SetupFreezingEffect(float freezeDur);
  // A critical with the Berserker Mask: the attack delay shortened for 3 s from the latest one.
  void Berserk();
  // The Dragon Tail's cure: burning and freezing end at once.
  void DragonTailHeals();
  // Raises both ends of the attack's damage range by damageBoost for
  // `duration` seconds; a boost already running is only extended.
  void DamageBoostAnkleWeight(std::int32_t damageBoost, float duration);

  static void Reflect(eng::TypeBuilder<PlayerStatus>& t);

 private:
  void RunBerserk(PlayerStatsCalculator& stats);
  void RunDamageBoost();
  void RunBurning();
  void RunFreezing();
  void RunDragonTail();
  void ShowFlames(bool shown);
  bool wasFrozen = false;  // the tint is to be undone when the freeze ends
};

}  // namespace game
