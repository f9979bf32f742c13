#pragma once
// One condition or buff icon on a status panel. A timed icon counts its
// duration down and removes itself when it runs out; an aura icon stays until
// its owner removes it. An optional fill shows the time left: a bar that
// shrinks from its full width (the width content gave it) to nothing.
#include "Engine/Core/Component.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class ModifierStatusGUI : public eng::Component {
  ENG_COMPONENT(ModifierStatusGUI)
 public:
  float dur = 0;  // seconds left
  float initDur = 0;
  bool auraStatus = false;
  // Optional: a sprite scaled along x by the fraction of time left.
  eng::Handle<eng::SpriteRenderer> countdownFill;
  float countdownWidth = -1;  // the fill's full x scale, taken when it is first shown

  void ResetDuration(float m_initDur);
  void Update() override;

  static void Reflect(eng::TypeBuilder<ModifierStatusGUI>& t);
};

}  // namespace game
