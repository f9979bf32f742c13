#pragma once
// Fading after-images behind a fast or attacking character. The player
// trails while airborne or sliding (not against a wall), except Dual while
// its M2 hides it; on the ground, or against a wall, only while attacking.
// Any other object that carries one trails on every frame.
//
// Each trailing frame is one `MakeGhost` step: the countdown runs down, and
// once spent an after-image is made with the object's current sprite and
// colour, and the countdown starts again. Rashidun's M2 calls `MakeGhost` as
// well, so its countdown runs twice as fast then.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class CharacterAttackStance;
class CharacterController2D;
class PlayerAbilities;
class PlayerMovement;

class PlayerGhostEffect : public eng::Component {
  ENG_COMPONENT(PlayerGhostEffect)
 public:
  // How long an after-image lasts.
  static constexpr float kGhostSeconds = 0.5f;

  // ---- Content ----
  bool ObjectIsPlayer = false;
  float initGhostDelay = 0.05f;
  eng::AssetRef<eng::Template> ghost;
  eng::Handle<CharacterAttackStance> characterAttackStance;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<CharacterController2D> characterController2D;
  eng::Color colorRed{1, 0, 0, 1};
  eng::Color colorGold{1, 0.84f, 0.2f, 1};
  eng::Color colorCrystalPurple{0.72f, 0.4f, 1, 1};

  // ---- Run-time state ----
  float ghostDelay = 0;
  eng::Handle<PlayerAbilities> playerAbilities;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;

  // One after-image step.
  void MakeGhost();
  // The object's own sprite colour: 0 opaque white, 1 red, 2 gold, 3 crystal purple; others change nothing.
  void SetColorSpriteRenderer(int index);
  // Whether this frame leaves a trail.
  bool Trails() const;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<PlayerGhostEffect>& t);
};

}  // namespace game
