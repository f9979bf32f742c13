#pragma once
// The crystal pieces: the chunk a shattered falling crystal leaves. Once it has touched
// the ground it hops every `initDelayMove` seconds so the player notices it;
// the player's body touching it picks it up (the crystals are counted on the
// player's side, by the object's name "Crystal-Pieces"), and it goes with a
// burst of `crystalParticles`.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class Rigidbody2D;
}

namespace game {

class CrystalPieces : public eng::Component {
  ENG_COMPONENT(CrystalPieces)
 public:
  eng::AssetRef<eng::Template> crystalParticles;
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  float initDelayMove = 1.2f;  // seconds between two hops

  bool grounded = false;
  float delayMove = 0;
  bool pickedUp = false;

  static constexpr float kHopForce = 10;
  static constexpr int kPickupParticles = 4;

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<CrystalPieces>& t);
};

}  // namespace game
