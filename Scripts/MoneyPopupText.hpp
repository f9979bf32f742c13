#pragma once
// The short text that floats beside a counter when a currency changes
// ("+25", "-100"), and the refusal notices ("Not Enough Money"). It drifts
// right at 30 units a second and fades by half its alpha a second, and goes
// once its alpha is down to 0.1: a popup that starts opaque lives 1.8 s and
// drifts 54 units. It stands still while the game is paused.
//
// On a HUD label (a Text) the units are canvas units; on a text floating in
// the world (a FloatingText) they are its offset's reference pixels.
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Text;
class FloatingText;
}  // namespace eng::ui

namespace game {

class MoneyPopupText : public eng::Component {
  ENG_COMPONENT(MoneyPopupText)
 public:
  static constexpr float kDriftPerSecond = 30;
  static constexpr float kFadePerSecond = 0.5f;
  static constexpr float kGoneAlpha = 0.1f;

  eng::Handle<eng::ui::Text> textMesh;
  eng::Handle<eng::ui::FloatingText> floatingText;

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<MoneyPopupText>& t);
};

}  // namespace game
