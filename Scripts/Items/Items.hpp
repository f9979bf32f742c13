#pragma once
// An item lying in the world. Its rarity flags choose the pickup cue, and its
// definition names it; the stats holder applies its effect on contact. The
// fly-out, the pickup window and the pickup presentation join it with the
// item pool.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Scripts/Items/BaseItemsContainer.hpp"

namespace eng {
class SpriteRenderer;
class Collider2D;
class Rigidbody2D;
class ParticleSystem;
}  // namespace eng

namespace game {

class Items : public eng::Component {
  ENG_COMPONENT(Items)
 public:
  eng::AssetRef<eng::Template> itemDescription;  // the description popup
  eng::AssetRef<BaseItemsContainer> baseItemsContainer;
  eng::Handle<eng::SpriteRenderer> itemsImages;
  eng::Handle<eng::Collider2D> collider;  // the pickup trigger
  eng::Handle<eng::Rigidbody2D> rb2d;
  eng::Handle<eng::ParticleSystem> itemsParticles;  // sparkles around the item
  bool collideable = false;                         // the pickup window is open
  float collideableCooldown = 2;                    // seconds before it opens
  float forceAmount = 150;                          // upward push when created
  bool common = false;
  bool uncommon = false;
  bool rare = false;

  static void Reflect(eng::TypeBuilder<Items>& t);
};

}  // namespace game
