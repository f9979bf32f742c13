/*
 * Destroys its object after a delay and, until then, slides it along whichever axes its two flags
 * enable. The setup calls only store a sign for Update and turn the object to match; neither
 * switches an axis on.
 */
#include "Scripts/Player/PlayerAbilitiesMovingEffects.hpp"

#include "Engine/Core/World.hpp"
#include "Scripts/Facing.hpp"

namespace game {

// The delay is handed over once, here, so a later change to the field is not passed on.
void PlayerAbilitiesMovingEffects::Awake() { world().Destroy(&object(), delayDestroyingObject); }

void PlayerAbilitiesMovingEffects::SetupMovingHorizontal(bool facingRight) {
  horizontalDirection = facingRight ? 1.0f : -1.0f;
  Face(transform(), facingRight);
}

void PlayerAbilitiesMovingEffects::SetupMovingVertical(bool facingUp) {
  verticalDirection = facingUp ? 1.0f : -1.0f;
  // All three local angles are written, so any earlier rotation is replaced.
  transform().SetLocalEulerAngles({facingUp ? 0.0f : 180.0f, 0, 0});
}

void PlayerAbilitiesMovingEffects::Update() {
  // Scaled by frame time: a speed of 10 over a 0.02 s frame gives 0.2 units.
  const float step = speedAmplifier * eng::Time().deltaTime;
  eng::Vec3 at = transform().position();
  if (movingHorizontally) at.x += step * horizontalDirection;
  if (movingVertically) at.y += step * verticalDirection;
  // Depth is pinned to 0, but only on frames that move; with both flags off the position is never
  // written.
  at.z = 0;
  if (movingHorizontally || movingVertically) transform().SetPosition(at);
}

void PlayerAbilitiesMovingEffects::Reflect(eng::TypeBuilder<PlayerAbilitiesMovingEffects>& t) {
  t.Field("movingHorizontally", &PlayerAbilitiesMovingEffects::movingHorizontally)
      .Field("movingVertically", &PlayerAbilitiesMovingEffects::movingVertically)
      .Field("speedAmplifier", &PlayerAbilitiesMovingEffects::speedAmplifier)
      .Field("delayDestroyingObject", &PlayerAbilitiesMovingEffects::delayDestroyingObject)
      .State("horizontalDirection", &PlayerAbilitiesMovingEffects::horizontalDirection)
      .State("verticalDirection", &PlayerAbilitiesMovingEffects::verticalDirection)
      .Op("SetupMovingHorizontal", &PlayerAbilitiesMovingEffects::SetupMovingHorizontal)
      .Op("SetupMovingVertical", &PlayerAbilitiesMovingEffects::SetupMovingVertical);
}

}  // namespace game
