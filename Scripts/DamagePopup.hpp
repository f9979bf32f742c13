#pragma once
// The floating number shown for a blow: on enemies in the colour of the blow
// (critical, poison, bleed or plain), on the player, buildings and troops in
// the hurt colour or as "Immune!". It is flung up and a little sideways when
// created and fades out in about 0.77 s, then removes itself.
//
// Each colour gets the outline that stands apart from it most (dark round
// light colours, light round dark ones), so the number reads over a bright
// sky and a dark enemy alike; the outline's width and how long the drawing
// stays opaque while the alpha falls are the label's content.
#include <cstdint>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Rigidbody2D;
namespace ui {
class FloatingText;
}
}  // namespace eng

namespace game {

class PlayerStatsCalculator;

class DamagePopup : public eng::Component {
  ENG_COMPONENT(DamagePopup)
 public:
  static constexpr eng::Color kCritColor{255 / 255.f, 61 / 255.f, 0, 1};
  static constexpr eng::Color kPoisonColor{117 / 255.f, 167 / 255.f, 67 / 255.f, 1};
  static constexpr eng::Color kBleedColor{171 / 255.f, 51 / 255.f, 51 / 255.f, 1};
  static constexpr eng::Color kPlainColor{1, 1, 1, 1};
  static constexpr eng::Color kImmuneColor{240 / 255.f, 214 / 255.f, 158 / 255.f, 1};
  static constexpr eng::Color kPlayerHurtColor{140 / 255.f, 60 / 255.f, 96 / 255.f, 1};
  // Alpha lost per second.
  static constexpr float kFadeRate = 1.3f;
  static constexpr eng::Color kDarkOutline{16 / 255.f, 12 / 255.f, 22 / 255.f, 1};
  static constexpr eng::Color kLightOutline{1, 246 / 255.f, 228 / 255.f, 1};

  // kDarkOutline or kLightOutline, whichever contrasts more with `fill`.
  static eng::Color OutlineFor(eng::Color fill);

  eng::Handle<eng::ui::FloatingText> textMesh;  // its label, on the popup or a child
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  eng::Handle<PlayerStatsCalculator> playerStats;
  std::int32_t damage = 0;  // shown until the creator sets the text
  std::int32_t forceAmount = 0;
  float moveYSpeed = 0;

  void Awake() override;
  void Update() override;

  // A blow on an enemy; the first flag that holds picks the colour.
  void SetText(std::int32_t damageTemp, bool crit, bool poison, bool bleed);
  // Damage taken by the player, a building or a troop.
  void SetTextPlayer(std::int32_t damageTemp, bool immune);

  static void Reflect(eng::TypeBuilder<DamagePopup>& t);

 private:
  void Show(const std::string& text, eng::Color color);

  bool crit = false;
  bool bleed = false;
  bool poison = false;
};

}  // namespace game
