/*
 * Colours an effect sprite in two steps: a constant table maps a character name and skin number to
 * a tint, and the tint then selects one of the component's editable colours. Awake takes this path
 * once, with the stored character and the skin number read from the tagged player. The
 * per-character entry points take it again with a number from the caller and leave skinIndex
 * alone. A lookup that finds nothing ends the path before the sprite is touched.
 */
#include "Scripts/Player/PlayerEffectsColorChanger.hpp"

#include <array>
#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerSkinsManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {

using Tint = PlayerEffectsColorChanger::Tint;
using Row = std::array<std::optional<Tint>, 5>;

struct CharacterTints {
  std::string_view character;
  // The position in the row is the skin number, so reordering entries changes which skin gets
  // which tint.
  Row bySkin;
};

constexpr auto W = Tint::White, G = Tint::Gold, I = Tint::BlueIce, O = Tint::Orange, C = Tint::Crystal, B = Tint::Black;
constexpr std::optional<Tint> kNone;

// A new character needs a row here. Looking up kCharacterDual with skin 2, for example, reads C,
// which ColorOf turns into crystalColor.
const std::array<CharacterTints, 6> kTints = {{
    {names::kCharacterDual, {W, G, C, O, B}},
    {names::kCharacterRashidun, {W, G, C, G, W}},
    {names::kCharacterKyudo, {W, W, G, I, O}},
    {names::kCharacterSojutsu, {W, W, G, G, B}},
    {names::kCharacterFalchion, {W, kNone, kNone, kNone, kNone}},
    {names::kCharacterShair, {W, kNone, kNone, kNone, kNone}},
}};

}  // namespace

std::optional<Tint> PlayerEffectsColorChanger::TintFor(std::string_view characterSelected, int index) {
  // The check comes before the cast below, as -1 turned into std::size_t would be a huge index.
  // The 5 must stay equal to the length of Row.
  if (index < 0 || index >= 5) return kNone;
  for (const CharacterTints& row : kTints)
    if (row.character == characterSelected) return row.bySkin[static_cast<std::size_t>(index)];
  return kNone;
}

void PlayerEffectsColorChanger::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
  // Without a tagged player or a skins manager on it, skinIndex keeps the value it already has, 0
  // by default.
  if (eng::Object* player = world().FindWithTag(tags::kPlayer))
    playerSkinsManager = player->GetComponent<PlayerSkinsManager>();
  if (const PlayerSkinsManager* skins = playerSkinsManager.Get()) skinIndex = skins->skinSelectedIndex;
  const std::string selected = eng::Prefs().GetString(prefkeys::kCharSelected);
  eng::Log("{}", selected);
  Apply(selected, skinIndex);
}

void PlayerEffectsColorChanger::Apply(std::string_view characterSelected, int index) {
  const std::optional<Tint> tint = TintFor(characterSelected, index);
  if (!tint) return;
  if (eng::SpriteRenderer* image = spriteRenderer.Get()) image->color = ColorOf(*tint);
}

// White shares the final return, so a value outside the enum also gives whiteColor. The result
// refers to a member of this component, and Apply copies it into the sprite.
const eng::Color& PlayerEffectsColorChanger::ColorOf(Tint tint) const {
  switch (tint) {
    case Tint::Gold:
      return goldColor;
    case Tint::BlueIce:
      return blueIceColor;
    case Tint::Orange:
      return orangeColor;
    case Tint::Crystal:
      return crystalColor;
    case Tint::Black:
      return blackColor;
    case Tint::White:
      break;
  }
  return whiteColor;
}

// These six fix the character and ignore the stored one. The number goes through the same lookup,
// so FalchionChangingColor(1) finds an empty entry and changes nothing.
void PlayerEffectsColorChanger::DualChangingColor(int index) { Apply(names::kCharacterDual, index); }
void PlayerEffectsColorChanger::RashidunChangingColor(int index) { Apply(names::kCharacterRashidun, index); }
void PlayerEffectsColorChanger::KyudoChangingColor(int index) { Apply(names::kCharacterKyudo, index); }
void PlayerEffectsColorChanger::SojutsuChangingColor(int index) { Apply(names::kCharacterSojutsu, index); }
void PlayerEffectsColorChanger::FalchionChangingColor(int index) { Apply(names::kCharacterFalchion, index); }
void PlayerEffectsColorChanger::ShairChangingColor(int index) { Apply(names::kCharacterShair, index); }

void PlayerEffectsColorChanger::Reflect(eng::TypeBuilder<PlayerEffectsColorChanger>& t) {
  t.Field("spriteRenderer", &PlayerEffectsColorChanger::spriteRenderer)
      .Field("whiteColor", &PlayerEffectsColorChanger::whiteColor)
      .Field("goldColor", &PlayerEffectsColorChanger::goldColor)
      .Field("blueIceColor", &PlayerEffectsColorChanger::blueIceColor)
      .Field("orangeColor", &PlayerEffectsColorChanger::orangeColor)
      .Field("crystalColor", &PlayerEffectsColorChanger::crystalColor)
      .Field("blackColor", &PlayerEffectsColorChanger::blackColor)
      .State("playerSkinsManager", &PlayerEffectsColorChanger::playerSkinsManager)
      .State("skinIndex", &PlayerEffectsColorChanger::skinIndex)
      .Op("DualChangingColor", &PlayerEffectsColorChanger::DualChangingColor)
      .Op("RashidunChangingColor", &PlayerEffectsColorChanger::RashidunChangingColor)
      .Op("KyudoChangingColor", &PlayerEffectsColorChanger::KyudoChangingColor)
      .Op("SojutsuChangingColor", &PlayerEffectsColorChanger::SojutsuChangingColor)
      .Op("FalchionChangingColor", &PlayerEffectsColorChanger::FalchionChangingColor)
      .Op("ShairChangingColor", &PlayerEffectsColorChanger::ShairChangingColor);
}

}  // namespace game
