#pragma once
// A short-lived launcher (the Crossbow's, the Stone Cannon's...) that fires
// its projectile when its animation reaches the release frame. The animation
// calls ChangingDirection() on a launcher that was turned to look right and
// SpawningProjectiles() on the release frame; the launcher goes 2 s after it
// was made whether it fired or not.
//
//   - A crossbow launcher pushes its arrow along the way it looks and lets the
//     arrow fly for 1 s; the other kinds' projectiles steer or fall on their
//     own.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class ItemsProjectilesSpawner : public eng::Component {
  ENG_COMPONENT(ItemsProjectilesSpawner)
 public:
  static constexpr float kLifetime = 2;           // the launcher's own
  static constexpr float kCrossbowForce = 100;    // along the facing
  static constexpr float kCrossbowArrowTime = 1;  // the arrow's flight

  // ---- Content ----
  eng::AssetRef<eng::Template> projectilesPrefabs;
  bool crossbow = false, stoneCannon = false, shuriken = false, boomerang = false, demonicBook = false;

  // ---- Run-time state ----
  bool facingRight = false;

  void Awake() override;

  // Animation actions.
  void SpawningProjectiles();
  void ChangingDirection();
  void DestroyingObjects(eng::Object& proj, float delay);

  static void Reflect(eng::TypeBuilder<ItemsProjectilesSpawner>& t);
};

}  // namespace game
