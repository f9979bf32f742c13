#pragma once
// An enemy's aura (a healer's heal aura, a mage's invisibility aura): once
// its enemy is dead the aura's collider goes off, its sparkles hide and it
// fades out over 5 s.
#include "Engine/Core/Component.hpp"

namespace eng {
class Collider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class EnemyHealth;

class EnemyAuras : public eng::Component {
  ENG_COMPONENT(EnemyAuras)
 public:
  static constexpr float kFadeSeconds = 5;

  eng::Handle<eng::SpriteRenderer> aurasSpritesRenderer;
  eng::Handle<eng::Collider2D> aurasCol;
  eng::Handle<eng::Object> sparklingParticles;

  float alphaColor = 1;
  eng::Handle<EnemyHealth> enemyHealth;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<EnemyAuras>& t);
};

}  // namespace game
