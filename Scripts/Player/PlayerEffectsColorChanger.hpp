#pragma once
// Tints an effect to match the player's skin. When the effect is created it
// reads the skin the player's skins manager chose and the character stored
// under "CharSelected", and colours its sprite from the table below; a dash,
// a skin number above 4 or below 0, and any other character leave the sprite
// as it is.
//
//   character | 0     | 1     | 2       | 3        | 4
//   Dual      | white | gold  | crystal | orange   | black
//   Rashidun  | white | gold  | crystal | gold     | white
//   Kyudo     | white | white | gold    | blue ice | orange
//   Sojutsu   | white | white | gold    | gold     | black
//   Falchion  | white | -     | -       | -        | -
//   Shair     | white | -     | -       | -        | -
#include <optional>
#include <string_view>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class PlayerSkinsManager;

class PlayerEffectsColorChanger : public eng::Component {
  ENG_COMPONENT(PlayerEffectsColorChanger)
 public:
  enum class Tint { White, Gold, BlueIce, Orange, Crystal, Black };
  // The table's entry; nothing for a dash, an unknown character or a skin outside 0..4.
  static std::optional<Tint> TintFor(std::string_view characterSelected, int skinIndex);

  // ---- Content ----
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Color whiteColor{1, 1, 1, 1};
  eng::Color goldColor{1, 0.84f, 0.25f, 1};
  eng::Color blueIceColor{0.55f, 0.85f, 1, 1};
  eng::Color orangeColor{1, 0.55f, 0.15f, 1};
  eng::Color crystalColor{0.75f, 0.45f, 1, 1};
  eng::Color blackColor{0.12f, 0.1f, 0.14f, 1};

  // ---- Run-time state ----
  eng::Handle<PlayerSkinsManager> playerSkinsManager;
  int skinIndex = 0;

  void DualChangingColor(int index);
  void RashidunChangingColor(int index);
  void KyudoChangingColor(int index);
  void SojutsuChangingColor(int index);
  void FalchionChangingColor(int index);
  void ShairChangingColor(int index);

  void Awake() override;

  static void Reflect(eng::TypeBuilder<PlayerEffectsColorChanger>& t);

 private:
  void Apply(std::string_view characterSelected, int index);
  const eng::Color& ColorOf(Tint tint) const;
};

}  // namespace game
