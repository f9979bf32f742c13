#pragma once
// The trail of after-images a fast enemy leaves: every frame while
// `calledItSelf` is set, and on each `MakeGhost()` (a teleporter's dash), one
// `ghost` copy every `initGhostDelay` seconds showing the enemy's current
// sprite, tinted for a fire or ice hitter, gone after 0.5 s.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemyGhostEffect : public eng::Component {
  ENG_COMPONENT(EnemyGhostEffect)
 public:
  static constexpr float kGhostLife = 0.5f;

  eng::AssetRef<eng::Template> ghost;
  float initGhostDelay = 0.05f;
  bool calledItSelf = false;
  bool fireHitbox = false;
  bool iceHitbox = false;
  eng::Color fireColor{1, 0.45f, 0.2f, 0.7f};
  eng::Color iceColor{0.5f, 0.8f, 1, 0.7f};
  eng::Handle<eng::SpriteRenderer> spriteRenderer;  // the enemy's; found when absent

  float ghostDelay = 0;

  void Update() override;
  void MakeGhost();

  static void Reflect(eng::TypeBuilder<EnemyGhostEffect>& t);
};

}  // namespace game
