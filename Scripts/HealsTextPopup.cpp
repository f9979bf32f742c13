/*
 * Runs a short-lived number: Awake finds the label, SetupText gives it words and colour, Start
 * books its removal and Update lifts it each frame. When the content names no label, SetupText has
 * to come after Awake to have one to write to.
 */
#include "Scripts/HealsTextPopup.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/FloatingText.hpp"

namespace game {

void HealsTextPopup::Awake() {
  if (!textMesh) textMesh = object().GetComponentInChildren<eng::ui::FloatingText>(true);
}

void HealsTextPopup::Start() { world().Destroy(&object(), kLifetime); }

void HealsTextPopup::Update() {
  const float dt = eng::Time().deltaTime;
  eng::Vec3 at = transform().position();
  at.y += kRiseSpeed * dt;
  transform().SetPosition(at);
  // With the default colours each stored alpha is down to about 0.3 when the 0.7 s are over.
  shieldColor.a -= dt;
  healsColor.a -= dt;
}

// With neither flag the label keeps its own colour; with no label only healText is stored.
void HealsTextPopup::SetupText(const std::string& m_text, bool shield, bool heals) {
  eng::ui::FloatingText* label = textMesh.Get();
  if (label && shield) label->color = shieldColor;
  if (label && heals) label->color = healsColor;
  healText = m_text;
  if (label) label->text = healText;
}

void HealsTextPopup::Reflect(eng::TypeBuilder<HealsTextPopup>& t) {
  t.Field("textMesh", &HealsTextPopup::textMesh)
      .Field("healText", &HealsTextPopup::healText)
      .Field("shieldColor", &HealsTextPopup::shieldColor)
      .Field("healsColor", &HealsTextPopup::healsColor);
}

}  // namespace game
