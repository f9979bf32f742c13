/*
 * Counts a timed icon down in Update and scales its fill to match, while ResetDuration refills
 * both values to restart the count.
 */
#include "Scripts/User Interface/ModifierStatusGUI.hpp"

#include <algorithm>

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

namespace game {

void ModifierStatusGUI::ResetDuration(float m_initDur) {
  dur = m_initDur;
  initDur = m_initDur;
}

void ModifierStatusGUI::Update() {
  if (auraStatus) return;
  // Tested before the subtraction, so an icon that reaches zero shows an empty fill first and goes
  // on the next Update. A timed icon needs a positive dur before its first Update.
  if (dur <= 0) {
    world().Destroy(&object());
    return;
  }
  dur -= eng::Time().deltaTime;
  if (eng::SpriteRenderer* fill = countdownFill.Get(); fill && initDur > 0) {
    eng::Vec3 scale = fill->transform().localScale();
    // Negative means not yet measured; it must be read before the first shrink. With 2 of 8
    // seconds left, the width is a quarter of it.
    if (countdownWidth < 0) countdownWidth = scale.x;
    const float left = dur > 0 ? std::min(dur / initDur, 1.0f) : 0;
    const float width = countdownWidth * left;
    if (scale.x != width) {
      scale.x = width;
      fill->transform().SetLocalScale(scale);
    }
  }
}

void ModifierStatusGUI::Reflect(eng::TypeBuilder<ModifierStatusGUI>& t) {
  t.State("dur", &ModifierStatusGUI::dur)
      .Field("initDur", &ModifierStatusGUI::initDur)
      .Field("auraStatus", &ModifierStatusGUI::auraStatus)
      .Field("countdownFill", &ModifierStatusGUI::countdownFill)
      .State("countdownWidth", &ModifierStatusGUI::countdownWidth);
}

}  // namespace game
