#pragma once
// The small rising number shown for heals and shields: coloured as a shield
// or a heal (a heal wins when both are asked for).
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

  void Awake() override;
  void SetupText(const std::string& m_text, bool shield, bool heals);

  static void Reflect(eng::TypeBuilder<HealsTextPopup>& t);
};

}  // namespace game
