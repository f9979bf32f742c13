/*
 * Raises a label in small steps while a routine started in Awake waits to destroy it.
 */
#include "Scripts/FloatingText.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"

namespace game {

void FloatingText::Awake() { StartRoutine(DestroyingObject()); }

eng::Routine FloatingText::DestroyingObject() {
  co_await eng::WaitSeconds{delayDestroy};
  world().Destroy(&object());
}

void FloatingText::Update() {
  const float dt = eng::Time().deltaTime;
  delayFloat -= dt;
  if (delayFloat > 0) return;
  delayFloat = initDelayFloat;
  // Runs only in the frame the countdown ends, so a 0.02 s frame gives one step of 0.04.
  transform().Translate({0, 2 * dt, 0});
}

void FloatingText::Reflect(eng::TypeBuilder<FloatingText>& t) {
  t.Field("delayDestroy", &FloatingText::delayDestroy).State("delayFloat", &FloatingText::delayFloat);
}

}  // namespace game
