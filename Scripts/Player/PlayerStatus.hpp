#pragma once
// The character's timed conditions: burning, freezing, berserk and the
// damage boost after slides. So far this piece holds their data and the
// damage boost (the slide's side of the Ankle Weight item); the burn ticks,
// the freeze countdown and tint, berserk, the Dragon Tail cure and the status
// icons join it with the rest of the character.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace game {

class PlayerStatsCalculator;

class PlayerStatus : public eng::Component {
  ENG_COMPONENT(PlayerStatus)
 public:
  eng::Handle<PlayerStatsCalculator> playerStatsCalculator;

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
  std::int32_t minDamageBefore = 0;  // the attack's range to restore after a damage boost
  std::int32_t maxDamageBefore = 0;
  float boostDamageDur = 0;  // seconds left
  bool damageBoosted = false;
  eng::Handle<eng::Object> burningEffect;
  float initDelayCheckDragonTail = 3;
  float delayCheckDragonTail = 0;

  void Update() override;

  // Raises both ends of the attack's damage range by damageBoost for
  // `duration` seconds; a boost already running is only extended.
  void DamageBoostAnkleWeight(std::int32_t damageBoost, float duration);

  static void Reflect(eng::TypeBuilder<PlayerStatus>& t);
};

}  // namespace game
