#pragma once
// Drops falling crystals near the player: every `delaySpawn` seconds (drawn
// afresh each time in [minInitDelaySpawn, maxInitDelaySpawn]) a
// `crystalSpawner` copy appears at the player's x, give or take 2, and 5
// above the spawner's own height, and falls. Place the spawner above the
// stage's highest ground: a crystal lands on the first ground under it.
//
// It switches itself off in the village, and once the stage's boss fight has
// been won.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class EnemyCrystalSpawner : public eng::Component {
  ENG_COMPONENT(EnemyCrystalSpawner)
 public:
  eng::AssetRef<eng::Template> crystalSpawner;  // the falling crystal
  float minInitDelaySpawn = 20;
  float maxInitDelaySpawn = 35;

  float delaySpawn = 0;
  eng::Handle<eng::Object> playerPos;               // the object tagged "Player"
  eng::Handle<eng::Component> crystalPortalBosses;  // the stage's boss portal, or none

  static constexpr float kDropSpread = 2;
  static constexpr float kDropHeight = 5;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<EnemyCrystalSpawner>& t);

 private:
  void DrawDelay();
};

}  // namespace game
