#pragma once
// What breaks into rewards when its EnemyHealth dies: a crystal person (a
// crystal shard named "Crystal-Pieces" that flies to the player and pays
// crystals), a vase (one reward of its kind; the money vase pays
// min(minutes x 10 + 10, 100)) and a resource crystal (3 to 6 resource
// bundles bursting out, its outline shown while the player is beside it).
// Crystal people and resource crystals pick one look of their list at start.
//
// It breaks once: the flag is set before anything is made, and a vase with
// no background chunk to switch off simply has none.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemyHealth;
class Timer;

class EnemyCrystalPeopleBehaviour : public eng::Component {
  ENG_COMPONENT(EnemyCrystalPeopleBehaviour)
 public:
  static constexpr std::int32_t kMoneyPerMinute = 10;
  static constexpr std::int32_t kMoneyCap = 100;
  static constexpr std::int32_t kMinBundles = 3, kMaxBundles = 7;  // 3 to 6
  static constexpr float kBundleForce = 20;

  // ---- Content ----
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  std::vector<eng::AssetRef<eng::Sprite>> spritesCrystalPlayer, spritesBeforeCrystalPlayer;
  bool vase = false;
  bool destroyableResource = false;
  bool isCrystalNightWave = false;
  std::vector<eng::AssetRef<eng::Template>> rewardsVase;
  eng::AssetRef<eng::Template> crystalSplatter;
  eng::Handle<eng::Object> outlineGameobject;
  eng::AssetRef<eng::Template> destroyedParticles;
  eng::Handle<eng::Component> backgroundChunk;  // a village building's chunk, switched off when a vase breaks

  // ---- Run-time state ----
  std::int32_t indexCrystalPlayer = 0;  // editor value for a vase: its reward
  eng::Handle<EnemyHealth> enemyHealth;
  bool alreadyDead = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // ---- Operations ----
  void ChangeSpritesCrystalPeople();
  void ResetSpritesCrystalPeople();

  // The money vase's coins at a run minute.
  static std::int32_t VaseMoneyAt(std::int32_t minutes);

  static void Reflect(eng::TypeBuilder<EnemyCrystalPeopleBehaviour>& t);

 private:
  void Break();
};

}  // namespace game
