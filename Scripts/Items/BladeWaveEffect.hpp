#pragma once
// The Blade Wave item's wave: it leaves the character along the way the
// character looks, fades out over half a second and is gone after 0.6 s. It
// cuts through the first enemy it touches and ends on the second. The damage
// is dealt by the enemy's health part, which knows the wave by its tag.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class BladeWaveEffect : public eng::Component {
  ENG_COMPONENT(BladeWaveEffect)
 public:
  static constexpr float kLifetime = 0.6f;
  static constexpr float kSpeed = 2;     // units per second along x
  static constexpr float kFadeRate = 2;  // alpha lost per second
  static constexpr std::int32_t kEnemiesCut = 2;

  // ---- Content ----
  eng::Handle<eng::SpriteRenderer> spriteRenderer;

  // ---- Set by the creator ----
  eng::Vec2 target{};
  eng::Vec2 startPos{};
  bool facingRight = true;
  std::int32_t damage = 0;

  // ---- Run-time state ----
  std::int32_t healthProj = kEnemiesCut;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // Called by the character's attack: where the wave starts (the character),
  // the point one attack range ahead that it heads for, and the facing.
  void SetupTargetBladeWave(eng::Vec2 m_startPos, eng::Vec2 m_target, bool m_facingRight);
  void DestroyWave();

  static void Reflect(eng::TypeBuilder<BladeWaveEffect>& t);

 private:
  bool destroyed_ = false;
};

}  // namespace game
