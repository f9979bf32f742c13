#include "Scripts/Player/PlayerMovement.hpp"

#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerHealth.hpp"

namespace game {

void PlayerMovement::Reflect(eng::TypeBuilder<PlayerMovement>& t) {
  t.Field("playerStats", &PlayerMovement::playerStats)
      .Field("playerHealth", &PlayerMovement::playerHealth)
      .Field("doubleJumpParticles", &PlayerMovement::doubleJumpParticles)
      .Field("slideParticles", &PlayerMovement::slideParticles)
      .Field("groundParticles", &PlayerMovement::groundParticles)
      .Field("sandParticles", &PlayerMovement::sandParticles)
      .Field("snowParticles", &PlayerMovement::snowParticles)
      .Field("horizontalMove", &PlayerMovement::horizontalMove)
      .Field("moveSpeed", &PlayerMovement::moveSpeed)
      .Field("jumpQuota", &PlayerMovement::jumpQuota)
      .Field("slideQuota", &PlayerMovement::slideQuota)
      .Field("slideCounter", &PlayerMovement::slideCounter)
      .Field("replenishDelay", &PlayerMovement::replenishDelay)
      .Field("lastSlideCheckTime", &PlayerMovement::lastSlideCheckTime)
      .Field("delayBetweenEachSlide", &PlayerMovement::delayBetweenEachSlide)
      .Field("isSliding", &PlayerMovement::isSliding)
      .Field("slideButton", &PlayerMovement::slideButton)
      .Field("jump", &PlayerMovement::jump)
      .Field("delayJump", &PlayerMovement::delayJump)
      .Field("initDelayJump", &PlayerMovement::initDelayJump)
      .Field("ledgeHanging", &PlayerMovement::ledgeHanging)
      .Field("ledgeClimbing", &PlayerMovement::ledgeClimbing);
}

}  // namespace game
