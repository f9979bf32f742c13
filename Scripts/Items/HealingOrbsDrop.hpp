#pragma once
// Where healing orbs come from: a drop placed beside the piece that gives
// them. It watches its own object's enemy health (a boss) or chest and, the
// first frame that enemy is dead or that chest is open, creates its orbs at
// the object, each with a chance. Numbers and their reasons: docs/Tuning.md.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class EnemyHealth;
class ItemsChest;

class HealingOrbsDrop : public eng::Component {
  ENG_COMPONENT(HealingOrbsDrop)
 public:
  static constexpr float kRise = 0.5f;  // above the object's position, so the burst clears the floor

  eng::AssetRef<eng::Template> healthOrb, shieldOrb;
  std::int32_t healthOrbs = 1, shieldOrbs = 0;  // how many of each
  float healthChance = 1, shieldChance = 1;     // each orb's chance, 0..1

  eng::Handle<EnemyHealth> enemyHealth;  // same object, found at start
  eng::Handle<ItemsChest> chest;         // same object, found at start
  bool dropped = false;

  void Start() override;
  void Update() override;

  void DropOrbs();

  static void Reflect(eng::TypeBuilder<HealingOrbsDrop>& t);
};

}  // namespace game
