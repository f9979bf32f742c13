#pragma once
// A loose orb particle: bursts out like a healing orb; one marked
// expSplatter vanishes when it touches the ground or a wall.
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Collider2D;
struct Collision2D;
class Rigidbody2D;
}  // namespace eng

namespace game {

class OrbsParticles : public eng::Component {
  ENG_COMPONENT(OrbsParticles)
 public:
  bool expSplatter = false;     // vanish on ground
  bool healthSplatter = false;  // a health orb's sparkle
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  eng::Vec3 targetPlayer{0, 0, 0};
  bool canCollide = true;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

  static void Reflect(eng::TypeBuilder<OrbsParticles>& t);

 private:
  void Touched(const eng::Object& other);
};

}  // namespace game
