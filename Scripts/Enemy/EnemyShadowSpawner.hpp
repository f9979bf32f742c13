#pragma once
// A shadow: a dark silhouette that rises, fades in over `durToSpawn` seconds
// and becomes a real enemy of the stage's biome where it stands.
//
// In the nine stages (`sceneIndex` below 6) the biome is the stage's; in a
// late area (`sceneIndex` 6 or more) one of the three at random, from its hard
// pool. The enemy comes from the biome's hard pool past minute 14 or when
// `sceneIndex` is above 3, otherwise from the normal pool before minute 10 and
// the hard pool after. The enemy's index is drawn from the pool the enemy is
// made from: drawn when the shadow starts, and drawn again in the pool used
// at the end if the minute moved it on during the fade. The silhouette shows
// the biome's sprite of that index when its list (which follows the normal
// pool) has one.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Scripts/Enemy/EnemyPools.hpp"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Timer;

class EnemyShadowSpawner : public eng::Component {
  ENG_COMPONENT(EnemyShadowSpawner)
 public:
  static constexpr float kRiseForce = 130;
  static constexpr std::int32_t kLateAreaFrom = 6;   // sceneIndex
  static constexpr std::int32_t kHardAreaAbove = 3;  // sceneIndex
  static constexpr std::int32_t kHardPoolPastMinute = 14;

  // Which pool the enemy comes from: a biome and its normal or hard list.
  struct PoolChoice {
    EnemyPools::Biome biome;
    bool hard;
    bool operator==(const PoolChoice&) const = default;
  };

  // ---- Content ----
  float durToSpawn = 1.5f;
  std::int32_t sceneIndex = 0;
  std::int32_t indexEnemies = 0;

  // ---- Run-time state ----
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Handle<eng::BoxCollider2D> boxCollider;
  eng::Handle<EnemyPools> enemyPools;
  eng::Handle<Timer> timer;
  float alpha = 0;
  bool readyToSpawn = false;
  std::int32_t indexEnemiesBiome = -1;  // 0 Jungle, 1 Desert, 2 Snow; -1 none chosen
  bool drawnHard = false;               // the pool the index was drawn from

  void Start() override;
  void Update() override;

  // The biome of a shadow in `sceneName` (none outside the stages unless late); `lateBiome` is the draw for a late
  // area.
  static std::optional<EnemyPools::Biome> BiomeFor(std::string_view sceneName, std::int32_t sceneIndex,
                                                   EnemyPools::Biome lateBiome);
  // Whether the pool at the end of the fade is the hard one.
  static bool HardAtSpawn(std::int32_t minutes, std::int32_t sceneIndex);

  static void Reflect(eng::TypeBuilder<EnemyShadowSpawner>& t);

 private:
  std::int32_t Minutes() const;
  const std::vector<eng::AssetRef<eng::Template>>* PoolOf(bool hard) const;
  void ShowSilhouette();
  void Spawn();
};

}  // namespace game
