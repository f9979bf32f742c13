/*
 * Fills the labels of a character card from a base stats asset and the bonuses held in the
 * preference store. All of it happens on enable and no value is kept, so a card hidden and shown
 * again picks up changed bonuses. Base and bonus are printed side by side and not added together.
 */
#include "Scripts/MainMenu/ChooseCharacterPlayerStats.hpp"

#include <cstdio>

#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Player/BaseStatContainer.hpp"
#include "Scripts/PrefKeys.hpp"

namespace game {

std::string ChooseCharacterPlayerStats::FloatText(float value) {
  // The longest output of this format, such as "-1.234568E+38", takes 13 characters and the
  // terminator, so 32 bytes cannot truncate it.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", double(value));
  return buffer;
}

void ChooseCharacterPlayerStats::OnEnable() {
  const BaseStatContainer* stats = baseStats.get();
  // Without a stats asset the labels keep whatever text they had.
  if (!stats) return;
  auto& store = eng::Prefs();
  auto bonus = [&store](std::string_view key) { return std::to_string(store.GetInt(key)); };
  auto set = [](const eng::Handle<eng::ui::Text>& label, std::string text) {
    // A label left unassigned is skipped, so a card may carry only some of the five.
    if (eng::ui::Text* t = label.Get()) t->text = std::move(text);
  };
  set(shieldPointText, "Shieldpoint : " + std::to_string(stats->maxShield) + "+" + bonus(prefkeys::kMaxShield) +
                           " (from Upgrade Stats)");
  set(healthPointText,
      "Healthpoint : " + std::to_string(stats->maxHealth) + "+" + bonus(prefkeys::kMaxHP) + " (from Upgrade Stats)");
  set(attackMaxText,
      "Attack Max : " + std::to_string(stats->maxDamage) + "+" + bonus(prefkeys::kAttack) + " (from Upgrade Stats)");
  set(attackSpeedText, "Attack Speed : " + FloatText(stats->delayAttack) + "/s+" + bonus(prefkeys::kAttackSpeed) +
                           "% (from Upgrade Stats)");
  set(movementSpeedText, "Movement Speed: " + FloatText(stats->moveSpeed));
}

void ChooseCharacterPlayerStats::Reflect(eng::TypeBuilder<ChooseCharacterPlayerStats>& t) {
  t.Field("shieldPointText", &ChooseCharacterPlayerStats::shieldPointText)
      .Field("healthPointText", &ChooseCharacterPlayerStats::healthPointText)
      .Field("movementSpeedText", &ChooseCharacterPlayerStats::movementSpeedText)
      .Field("attackSpeedText", &ChooseCharacterPlayerStats::attackSpeedText)
      .Field("attackMaxText", &ChooseCharacterPlayerStats::attackMaxText)
      .Field("baseStats", &ChooseCharacterPlayerStats::baseStats);
}

}  // namespace game
