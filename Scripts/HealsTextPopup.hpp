#pragma once
// The small rising number shown for heals and shields: coloured as a shield
// or a heal (a heal wins when both are asked for). It rises a third of a unit
// a second and goes 0.7 s after it is created. Both stored colours fade by
// the frame time, but the colour already on the label stays as it was set,
// so the number reads at full strength until it goes.
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class FloatingText;
}  // namespace eng::ui

namespace game {

class HealsTextPopup : public eng::Component {
  ENG_COMPONENT(HealsTextPopup)
 public:
  eng::Handle<eng::ui::FloatingText> textMesh;  // its label, on the popup or a child
  std::string healText;
  eng::Color shieldColor{0.3f, 0.7f, 1, 1};
  eng::Color healsColor{0.3f, 1, 0.4f, 1};

  static constexpr float kLifetime = 0.7f;
  static constexpr float kRiseSpeed = 1.0f / 3.0f;  // units a second

  void Awake() override;
  void Start() override;
  void Update() override;
  void SetupText(const std::string& m_text, bool shield, bool heals);

  static void Reflect(eng::TypeBuilder<HealsTextPopup>& t);
};

}  // namespace game
