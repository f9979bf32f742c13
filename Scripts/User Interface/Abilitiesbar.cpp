/*
 * Shows the cooldowns and icons of the two ability buttons. Update finds the player's abilities
 * when it has none, sets the icons on the first find, then passes each button's values to
 * ShowCooldown. The abilities are only read here; the sweep's own fill amount carries the
 * animation from one frame to the next.
 */
#include "Scripts/User Interface/Abilitiesbar.hpp"

#include <array>
#include <string>
#include <utility>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/HudNumberFormats.hpp"

namespace game {

void Abilitiesbar::Start() {
  for (eng::ui::Image* sweep : {imageDelayM1.Get(), imageDelayM2.Get()})
    if (sweep) sweep->SetFillAmount(0);
}

size_t Abilitiesbar::CharacterIconIndex(std::string_view characterName) {
  // The position in this list is the index into both icon arrays, so the arrays in content must
  // keep the same order. Moving a name here would give characters each other's icons.
  static constexpr std::array<std::string_view, 6> kIconOrder = {
      names::kCharacterDual,  names::kCharacterRashidun, names::kCharacterSojutsu,
      names::kCharacterKyudo, names::kCharacterFalchion, names::kCharacterShair,
  };
  for (size_t i = 0; i < kIconOrder.size(); ++i)
    if (kIconOrder[i] == characterName) return i;
  return kNoCharacter;
}

void Abilitiesbar::ShowCharacterIcons(std::string_view characterName) {
  // Set before the lookup, so a name with no icons is not tried again by Update and the images
  // keep what they show.
  iconsShown = true;
  const size_t index = CharacterIconIndex(characterName);
  if (index == kNoCharacter) return;
  const std::pair<eng::ui::Image*, const std::vector<eng::AssetRef<eng::Sprite>>*> buttons[] = {
      {abilitiesImagesM1.Get(), &M1abilitiesImageArray},
      {abilitiesImagesM2.Get(), &M2abilitiesImageArray},
  };
  // An icon array shorter than the name list is allowed; its button then keeps its current sprite.
  for (const auto& [image, icons] : buttons)
    if (image && index < icons->size()) image->sprite = (*icons)[index];
}

void Abilitiesbar::Update() {
  // The HUD outlives the character it shows, and may start before one exists.
  if (!playerAbilities)
    if (const eng::Object* player = world().FindWithTag(tags::kPlayer)) {
      // If the player has no such component yet, the handle stays empty and the search repeats on
      // the next frame.
      playerAbilities = player->GetComponent<PlayerAbilities>();
      if (!iconsShown) ShowCharacterIcons(player->name());
    }
  const PlayerAbilities* abilities = playerAbilities.Get();
  if (!abilities) return;
  ShowCooldown(abilities->delayM1, abilities->initDelayM1, cooldownM1, imageDelayM1.Get(), cooldownTextM1.Get());
  ShowCooldown(abilities->delayM2, abilities->initDelayM2, cooldownM2, imageDelayM2.Get(), cooldownTextM2.Get());
}

void Abilitiesbar::ShowCooldown(float delay, float initDelay, float& shown, eng::ui::Image* sweep,
                                eng::ui::Text* label) const {
  // Overwritten from the ability's own delay on each call, so the subtraction below does not add
  // up over frames; it only takes this frame's time off the displayed value.
  shown = delay;
  const float fill = sweep ? sweep->fillAmount() : 0;
  // A fill of 0 with time remaining marks a cooldown that has just begun. That frame goes to the
  // next branch, which fills the sweep to 1, and draining starts a frame later. With an initDelay
  // of 4 s and a 0.1 s frame, each step takes off 0.1 / 4 = 0.025.
  if (shown > 0 && fill != 0) {
    shown -= eng::Time().deltaTime;
    if (sweep && initDelay > 0) sweep->SetFillAmount(fill - eng::Time().deltaTime / initDelay);
    if (label) label->color = visibleColor;
  } else if (shown > 0) {
    if (sweep) sweep->SetFillAmount(1);
  } else {
    // Also lifts a delay that has run below zero, so the label is not given a negative number.
    shown = 0;
    if (sweep) sweep->SetFillAmount(0);
    if (label) label->color = invisibleColor;
  }
  if (label) {
    std::string seconds = hudtext::WholeSeconds(shown);
    // The text is assigned only when the whole second changes, not on every frame.
    if (label->text != seconds) label->text = std::move(seconds);
  }
}

void Abilitiesbar::Reflect(eng::TypeBuilder<Abilitiesbar>& t) {
  t.Field("imageDelayM1", &Abilitiesbar::imageDelayM1)
      .Field("imageDelayM2", &Abilitiesbar::imageDelayM2)
      .Field("cooldownTextM1", &Abilitiesbar::cooldownTextM1)
      .Field("cooldownTextM2", &Abilitiesbar::cooldownTextM2)
      .Field("abilitiesImagesM1", &Abilitiesbar::abilitiesImagesM1)
      .Field("abilitiesImagesM2", &Abilitiesbar::abilitiesImagesM2)
      .Field("M1abilitiesImageArray", &Abilitiesbar::M1abilitiesImageArray)
      .Field("M2abilitiesImageArray", &Abilitiesbar::M2abilitiesImageArray)
      .Field("invisibleColor", &Abilitiesbar::invisibleColor)
      .Field("visibleColor", &Abilitiesbar::visibleColor)
      .State("playerAbilities", &Abilitiesbar::playerAbilities)
      .State("cooldownM1", &Abilitiesbar::cooldownM1)
      .State("cooldownM2", &Abilitiesbar::cooldownM2);
}

}  // namespace game
