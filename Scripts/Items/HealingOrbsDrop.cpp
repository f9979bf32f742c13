/*
 * Turns one event, a death or an opened chest, into a single batch of orbs. Start looks up the two
 * possible sources, Update polls them each frame, and DropOrbs does the creating and marks the
 * batch as spent.
 */
#include "Scripts/Items/HealingOrbsDrop.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Items/ItemsChest.hpp"

namespace game {

void HealingOrbsDrop::Start() {
  enemyHealth = GetComponent<EnemyHealth>();
  chest = GetComponent<ItemsChest>();
}

// Either source may be absent; a missing one never triggers the drop.
void HealingOrbsDrop::Update() {
  if (dropped) return;
  const EnemyHealth* health = enemyHealth.Get();
  const ItemsChest* box = chest.Get();
  if ((health && health->isDead) || (box && box->opened)) DropOrbs();
}

void HealingOrbsDrop::DropOrbs() {
  if (dropped) return;
  // Set before anything is created, so the batch is given once, whether Update or the named
  // operation asks for it, and even if no orb passes its chance.
  dropped = true;
  eng::Vec3 at = transform().position();
  at.y += kRise;
  // Every orb draws for itself: two at chance 0.5 may give none, one or two. A missing template
  // skips its kind without affecting the other.
  const auto drop = [&](const eng::AssetRef<eng::Template>& orb, std::int32_t count, float chance) {
    if (!orb) return;
    for (std::int32_t i = 0; i < count; ++i)
      if (eng::Rng().Range(0.0f, 1.0f) < chance) world().Instantiate(*orb, at);
  };
  drop(healthOrb, healthOrbs, healthChance);
  drop(shieldOrb, shieldOrbs, shieldChance);
}

void HealingOrbsDrop::Reflect(eng::TypeBuilder<HealingOrbsDrop>& t) {
  t.Field("healthOrb", &HealingOrbsDrop::healthOrb)
      .Field("shieldOrb", &HealingOrbsDrop::shieldOrb)
      .Field("healthOrbs", &HealingOrbsDrop::healthOrbs)
      .Field("shieldOrbs", &HealingOrbsDrop::shieldOrbs)
      .Field("healthChance", &HealingOrbsDrop::healthChance)
      .Field("shieldChance", &HealingOrbsDrop::shieldChance)
      .State("enemyHealth", &HealingOrbsDrop::enemyHealth)
      .State("chest", &HealingOrbsDrop::chest)
      .State("dropped", &HealingOrbsDrop::dropped)
      .Op("DropOrbs", &HealingOrbsDrop::DropOrbs);
}

}  // namespace game
