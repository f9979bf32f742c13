/*
 * Slides a popup sideways, fades it and destroys its object once it is faint. Awake caches
 * whichever kind of label the object has, and Update moves that kind in its own way. Both then
 * share one colour pointer, so the fade and the ending are written once.
 */
#include "Scripts/MoneyPopupText.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

void MoneyPopupText::Awake() {
  textMesh = GetComponent<eng::ui::Text>();
  floatingText = GetComponent<eng::ui::FloatingText>();
  transform().SetLocalScale({1, 1, 1});
}

void MoneyPopupText::Update() {
  const float dt = eng::Time().deltaTime;
  const float drift = kDriftPerSecond * dt;
  eng::Color* color = nullptr;
  // A Text takes precedence if the object has both kinds.
  if (eng::ui::Text* label = textMesh.Get()) {
    if (auto* rect = GetComponent<eng::ui::RectTransform>()) rect->anchoredPosition.x += drift;
    color = &label->color;
  } else if (eng::ui::FloatingText* floating = floatingText.Get()) {
    floating->offset.x += drift;
    color = &floating->color;
  }
  eng::Vec3 p = transform().localPosition();
  if (p.z != 0) transform().SetLocalPosition({p.x, p.y, 0});
  // With no label there is no alpha to count down, so the object stays.
  if (!color) return;
  color->a -= kFadePerSecond * dt;
  if (color->a <= kGoneAlpha) world().Destroy(&object());
}

void MoneyPopupText::Reflect(eng::TypeBuilder<MoneyPopupText>& t) {
  t.State("textMesh", &MoneyPopupText::textMesh).State("floatingText", &MoneyPopupText::floatingText);
}

}  // namespace game
