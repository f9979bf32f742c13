/*
 * Gives a popup a randomly chosen animation and a fixed lifetime when it is made, then moves it a
 * little every frame.
 */
#include "Scripts/Player/PlayerHurtTextPopup.hpp"

#include <string>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"

namespace game {

void PlayerHurtTextPopup::Awake() {
  if (!anim) anim = GetComponent<eng::Animator>();
  // The upper bound is left out of the draw, hence the + 1: Range(1, 8) yields 1 to 7, matching
  // the triggers Awake1 to Awake7.
  indexNum = eng::Rng().Range(1, kAnimations + 1);
  if (eng::Animator* animator = anim.Get()) animator->SetTrigger("Awake" + std::to_string(indexNum));
  world().Destroy(&object(), kLifeSeconds);
}

void PlayerHurtTextPopup::Update() {
  // Its own up: a popup made on a turned character rises along the turn.
  const float dt = eng::Time().deltaTime;
  // Scaling by the frame time keeps the speed independent of frame rate: a 0.02 s frame rises 0.02
  // units.
  transform().Translate(transform().up() * (kRiseSpeed * dt) + transform().right() * (driftSpeed * dt));
}

void PlayerHurtTextPopup::Reflect(eng::TypeBuilder<PlayerHurtTextPopup>& t) {
  t.Field("anim", &PlayerHurtTextPopup::anim)
      .State("indexNum", &PlayerHurtTextPopup::indexNum)
      .State("driftSpeed", &PlayerHurtTextPopup::driftSpeed)
      .Op("Drift", &PlayerHurtTextPopup::Drift);
}

}  // namespace game
