/*
 * Polls the player's PlayerHealth each frame and copies it into the canvas widgets; the health
 * side pushes nothing here. Start looks the player up and sets the head badge, and Update repeats
 * the lookup until it has a PlayerHealth. The badge is not revisited after Start, so the selected
 * character's name and its stored skin must be in place by then.
 */
#include "Scripts/User Interface/Healthbar.hpp"

#include <string_view>
#include <utility>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void Healthbar::Start() {
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  SetupHeadBadge();
}

// Compares the controller's characterSelectedName with "Character-" plus each short name, so
// "Character-Kyudo" takes the Kyudo list. With no controller, no badge image or no match, the
// image keeps the sprite it has.
void Healthbar::SetupHeadBadge() {
  eng::Object* controllerObject = world().FindWithTag(tags::kGameController);
  GameManager* controller = controllerObject ? controllerObject->GetComponent<GameManager>() : nullptr;
  eng::ui::Image* badge = headIcons.Get();
  if (!controller || !badge) return;
  const std::pair<std::string_view, const std::vector<eng::AssetRef<eng::Sprite>>*> badges[] = {
      {"Dual", &dualBadgeSprites},   {"Rashidun", &rashidunBadgeSprites}, {"Sojutsu", &sojutsuBadgeSprites},
      {"Kyudo", &kyudoBadgeSprites}, {"Falchion", &falchionBadgeSprites}, {"Shair", &shairBadgeSprites},
  };
  for (const auto& [shortName, sprites] : badges) {
    if (controller->characterSelectedName != "Character-" + std::string(shortName)) continue;
    // Besides leaving the content's picture, this guarantees that index 0 below exists.
    if (sprites->empty()) return;
    // A stale or edited store may hold a skin the content has no badge for: it
    // reads as the default skin here, and the stored value stays as it is.
    const std::int32_t skin = eng::Prefs().GetInt(prefkeys::EquippedSkinKey(shortName));
    // With three sprites, a stored 2 gives index 2, while 3 or -1 gives 0.
    const size_t index = skin >= 0 && static_cast<size_t>(skin) < sprites->size() ? static_cast<size_t>(skin) : 0;
    badge->sprite = (*sprites)[index];
    return;
  }
}

void Healthbar::Update() {
  // The character may be created after the canvas starts.
  if (!playerHealth)
    if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  const PlayerHealth* health = playerHealth.Get();
  // Until a player is found, the widgets keep what they last showed.
  if (!health) return;
  if (eng::ui::Image* fill = healthFill.Get()) fill->SetFillAmount(health->GetHealthValue());
  if (eng::ui::Text* label = textMesh.Get()) {
    std::string shown = std::to_string(health->currentHealth) + " / " + std::to_string(health->maxHealth);
    // Assigned only on a change, since this runs every frame and the numbers seldom move.
    if (label->text != shown) label->text = std::move(shown);
  }
  if (eng::Object* overlay = immuneFill.Get(); overlay && overlay->activeSelf() != health->immune)
    overlay->SetActive(health->immune);
}

void Healthbar::Reflect(eng::TypeBuilder<Healthbar>& t) {
  t.State("playerHealth", &Healthbar::playerHealth)
      .Field("healthFill", &Healthbar::healthFill)
      .Field("headIcons", &Healthbar::headIcons)
      .Field("immuneFill", &Healthbar::immuneFill)
      .Field("textMesh", &Healthbar::textMesh)
      .Field("dualBadgeSprites", &Healthbar::dualBadgeSprites)
      .Field("rashidunBadgeSprites", &Healthbar::rashidunBadgeSprites)
      .Field("sojutsuBadgeSprites", &Healthbar::sojutsuBadgeSprites)
      .Field("kyudoBadgeSprites", &Healthbar::kyudoBadgeSprites)
      .Field("falchionBadgeSprites", &Healthbar::falchionBadgeSprites)
      .Field("shairBadgeSprites", &Healthbar::shairBadgeSprites);
}

}  // namespace game
