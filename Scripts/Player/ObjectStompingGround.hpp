#pragma once
// Dust where a falling ability effect meets the ground: when something
// tagged "Ground" enters its trigger it leaves one `dustParticle` and four
// `groundSplatter` where it is.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class ObjectStompingGround : public eng::Component {
  ENG_COMPONENT(ObjectStompingGround)
 public:
  static constexpr int kSplatters = 4;

  eng::AssetRef<eng::Template> dustParticle, groundSplatter;

  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<ObjectStompingGround>& t);
};

}  // namespace game
