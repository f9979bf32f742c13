/*
 * Fills a popup's label, throws the popup and fades it away. Awake finds the parts, shows the
 * stored damage and pushes the body; whoever created the popup may then replace the text through
 * SetText or SetTextPlayer. Both end in Show, which sets text, fill and outline together, and
 * Update lowers the fill's alpha until the object is destroyed.
 */
#include "Scripts/DamagePopup.hpp"

#include <cmath>

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr std::int32_t kMinUpForce = 10;
constexpr std::int32_t kMaxUpForce = 20;  // excluded
constexpr float kSideForce = 2;

}  // namespace

void DamagePopup::Awake() {
  if (!textMesh) textMesh = object().GetComponentInChildren<eng::ui::FloatingText>(true);
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  if (eng::Object* body = world().FindWithTag(tags::kPlayerBody))
    playerStats = body->GetComponent<PlayerStatsCalculator>();
  SetText(damage, crit, poison, bleed);
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) {
    // Whole-number bounds leave out the upper one, so this push is 10 to 19.
    body->AddForce({0, static_cast<float>(eng::Rng().Range(kMinUpForce, kMaxUpForce))});
    body->AddForce({eng::Rng().Range(-kSideForce, kSideForce), 0});
  }
}

void DamagePopup::Update() {
  eng::ui::FloatingText* label = textMesh.Get();
  if (!label) return;
  label->color.a -= kFadeRate * eng::Time().deltaTime;
  if (label->color.a <= 0) world().Destroy(&object());
}

void DamagePopup::SetText(std::int32_t damageTemp, bool m_crit, bool m_poison, bool m_bleed) {
  damage = damageTemp;
  crit = m_crit;
  poison = m_poison;
  bleed = m_bleed;
  const std::string number = std::to_string(damage);
  // A blow that is both critical and poisonous shows as critical: 12 reads "12!" in kCritColor.
  if (crit)
    Show(number + "!", kCritColor);
  else if (poison)
    Show(number, kPoisonColor);
  else if (bleed)
    Show(number, kBleedColor);
  else
    Show(number, kPlainColor);
}

void DamagePopup::SetTextPlayer(std::int32_t damageTemp, bool immune) {
  damage = damageTemp;
  if (immune)
    Show("Immune!", kImmuneColor);
  else
    Show(std::to_string(damage), kPlayerHurtColor);
}

eng::Color DamagePopup::OutlineFor(eng::Color fill) {
  // Contrast by relative luminance: the ratio (lighter + 0.05) / (darker + 0.05).
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto luminance = [&](eng::Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); };
  float l = luminance(fill), dark = luminance(kDarkOutline), light = luminance(kLightOutline);
  // White has luminance 1, which gives about 19 against the dark outline and 0.93 against the
  // light one, so it gets the dark. A tie also goes to the dark outline.
  float againstDark = (l + 0.05f) / (dark + 0.05f), againstLight = (light + 0.05f) / (l + 0.05f);
  return againstDark >= againstLight ? kDarkOutline : kLightOutline;
}

void DamagePopup::Show(const std::string& text, eng::Color color) {
  eng::ui::FloatingText* label = textMesh.Get();
  if (!label) return;
  label->text = text;
  // Every colour passed here has alpha 1, so setting the text again restarts the fade.
  label->color = color;
  label->outlineColor = OutlineFor(color);
}

void DamagePopup::Reflect(eng::TypeBuilder<DamagePopup>& t) {
  t.Field("textMesh", &DamagePopup::textMesh)
      .Field("rigidbody2D", &DamagePopup::rigidbody2D)
      .State("damage", &DamagePopup::damage)
      .Field("forceAmount", &DamagePopup::forceAmount)
      .Field("moveYSpeed", &DamagePopup::moveYSpeed);
}

}  // namespace game
