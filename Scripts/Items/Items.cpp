#include "Scripts/Items/Items.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

namespace game {

void Items::Reflect(eng::TypeBuilder<Items>& t) {
  t.Field("itemDescription", &Items::itemDescription)
      .Field("baseItemsContainer", &Items::baseItemsContainer)
      .Field("itemsImages", &Items::itemsImages)
      .Field("collider", &Items::collider)
      .Field("rb2d", &Items::rb2d)
      .Field("itemsParticles", &Items::itemsParticles)
      .State("collideable", &Items::collideable)
      .Field("collideableCooldown", &Items::collideableCooldown)
      .Field("forceAmount", &Items::forceAmount)
      .Field("common", &Items::common)
      .Field("uncommon", &Items::uncommon)
      .Field("rare", &Items::rare);
}

}  // namespace game
