#pragma once
// The enemy templates each biome's spawners draw from, on the gameplay
// controller's object beside the run timer: a normal and a hard pool per
// biome, and the silhouettes of the normal templates by the same index (the
// shadows that fade in before an enemy appears).
//
// A stage's spawners take the normal pool of its biome before minute
// kHardPoolFromMinute and the hard pool from then on; outside the nine
// stages there is no pool, so spawners there create nothing.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace game {

class EnemyPools : public eng::Component {
  ENG_COMPONENT(EnemyPools)
 public:
  enum class Biome { Jungle, Desert, Snow };

  std::vector<eng::AssetRef<eng::Template>> enemiesForest, enemiesForestHard;
  std::vector<eng::AssetRef<eng::Template>> enemieDesert, enemieDesertHard;
  std::vector<eng::AssetRef<eng::Template>> enemieSnow, enemieSnowHard;
  std::vector<eng::AssetRef<eng::Sprite>> enemiesForestSprite, enemiesDesertSprite, enemiesSnowSprite;

  static constexpr std::int32_t kHardPoolFromMinute = 10;

  // The biome of one of the nine stages; none for any other scene.
  static std::optional<Biome> BiomeOfStage(std::string_view sceneName);
  const std::vector<eng::AssetRef<eng::Template>>& Pool(Biome biome, bool hard) const;
  // The pool a spawner in `sceneName` draws from at `minutes` into the run; null outside the stages.
  const std::vector<eng::AssetRef<eng::Template>>* PoolFor(std::string_view sceneName, std::int32_t minutes) const;
  // A uniformly drawn template of that pool; null when there is none to draw.
  const eng::Template* DrawFor(std::string_view sceneName, std::int32_t minutes) const;

  static void Reflect(eng::TypeBuilder<EnemyPools>& t);
};

}  // namespace game
