#pragma once
// The creature Shair's M2 summons. It follows the player, hovering a little
// above the player's head: quickly (5 units a second) from at or below the
// player's height, slowly (1) from above. While an enemy is inside its
// trigger it shoots `projectiles` carrying the player's top damage of the
// moment it was summoned, the first shot at once and then one per basic
// attack cooldown. It lives 25 s, counted down on its label, then fades out
// over 2 s and goes, whatever the ability does meanwhile.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
namespace ui {
class FloatingText;
}
}  // namespace eng

namespace game {

class AudioManager;

class PlayerShairM2Devil : public eng::Component {
  ENG_COMPONENT(PlayerShairM2Devil)
 public:
  static constexpr float kAboveThePlayer = 0.2f;
  static constexpr std::int32_t kSpeedFromBelow = 5;  // at or below the player's height
  static constexpr std::int32_t kSpeedFromAbove = 1;
  static constexpr float kFadePerSecond = 0.5f;

  // ---- Content ----
  eng::AssetRef<eng::Template> projectiles;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Handle<eng::ui::FloatingText> lifetimeCounterText;
  float creatureLifetime = 25;
  float colorAlpha = 1;

  // ---- Run-time state ----
  bool collideWithEnemies = false;
  float delayAttack = 0;
  float initDelayAttack = 0;  // the player's basic attack cooldown, taken at start
  eng::Vec2 targetTransform{};
  std::int32_t moveSpeed = kSpeedFromBelow;
  std::int32_t damage = 0;  // the player's top damage at start, kept for life
  eng::Handle<eng::Object> player;
  eng::Handle<AudioManager> audioManager;  // its own

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<PlayerShairM2Devil>& t);

 private:
  void Attack(float dt);
  void Age(float dt);
  void Follow(float dt);
};

}  // namespace game
