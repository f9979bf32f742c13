#pragma once
// The control side of the character's motor: walking, jumps, slides and the
// states that block them. This piece holds its data, which the stats holder
// and the HUD read and the item pickups adjust; the controls and the frame
// update join it with the motor.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class PlayerStatsCalculator;
class PlayerHealth;

class PlayerMovement : public eng::Component {
  ENG_COMPONENT(PlayerMovement)
 public:
  eng::Handle<PlayerStatsCalculator> playerStats;
  eng::Handle<PlayerHealth> playerHealth;

  // Dust effects.
  eng::AssetRef<eng::Template> doubleJumpParticles, slideParticles, groundParticles, sandParticles, snowParticles;

  float horizontalMove = 0;       // signed input x moveSpeed; 0 when idle
  float moveSpeed = 0;            // current move speed
  std::int32_t jumpQuota = 0;     // jumps left before landing
  std::int32_t slideQuota = 0;    // slides per refill cycle
  std::int32_t slideCounter = 0;  // slides used in the current cycle
  float replenishDelay = 8;       // length of the slide refill cycle, seconds
  float lastSlideCheckTime = 0;   // game time the current refill cycle began
  float delayBetweenEachSlide = 0.5f;
  bool isSliding = false;
  bool slideButton = false;  // a slide request is pending
  bool jump = false;         // a jump is in progress
  float delayJump = 0;
  float initDelayJump = 0;
  bool ledgeHanging = false;
  bool ledgeClimbing = false;

  static void Reflect(eng::TypeBuilder<PlayerMovement>& t);
};

}  // namespace game
