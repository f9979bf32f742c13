#pragma once
// A crystal shard: it bursts out where it is made, and after 1 s steers like
// a homing missile at the player (at the tutorial portal's "PortalCore" in
// "PreparationScene"). It pops where it meets its target: a puff and "SFX-Pop"
// on the player, then it hangs invisible and goes 1.5 s later.
//
// A shard named "Crystal-Pieces" (one from a broken crystal person) is worth
// crystals: it pays them once, as it pops on the player, through the stats
// holder's crystal award. The holder's own by-name award passes shards by, so
// a shard touched during its burst pays nothing, and popping switches its
// trigger off, so walking back through the empty shard pays nothing again.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

namespace game {

class AudioManager;

class CrystalSplatter : public eng::Component {
  ENG_COMPONENT(CrystalSplatter)
 public:
  static constexpr float kBurst = 2;            // force drawn in [-2, 2], up and towards -x
  static constexpr float kAimAfter = 1;         // seconds of burst before it homes
  static constexpr float kGoneAfterPop = 1.5f;  // seconds
  static constexpr float kPuffBelow = 0.3f;     // the puff under the player's position

  // ---- Content ----
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  eng::AssetRef<eng::Template> popParticles;
  float speed = 8;
  float rotateSpeed = 700;

  // ---- Run-time state ----
  eng::Handle<AudioManager> audioManager;  // its own: cue "SFX-Pop"
  eng::Handle<eng::Object> target;
  bool aiming = false;
  bool popped = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<CrystalSplatter>& t);

 private:
  eng::Routine Aiming();
  void Pop(bool onPlayer);
};

}  // namespace game
