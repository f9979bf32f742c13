/*
 * Turns a scene name and the minute of the run into a list of enemy templates and draws one of
 * them. DrawFor asks PoolFor, which gets the biome from BiomeOfStage and passes it to Pool with
 * the hard flag; a scene without a biome ends the chain with null. The lists are handed out by
 * reference or pointer into this component, so they must not be kept beyond its life.
 */
#include "Scripts/Enemy/EnemyPools.hpp"

#include "Engine/Util/Random.hpp"
#include "Scripts/SceneNames.hpp"

namespace game {

std::optional<EnemyPools::Biome> EnemyPools::BiomeOfStage(std::string_view sceneName) {
  if (scenes::IsJungleStage(sceneName)) return Biome::Jungle;
  if (scenes::IsDesertStage(sceneName)) return Biome::Desert;
  if (scenes::IsSnowStage(sceneName)) return Biome::Snow;
  return std::nullopt;
}

const std::vector<eng::AssetRef<eng::Template>>& EnemyPools::Pool(Biome biome, bool hard) const {
  switch (biome) {
    case Biome::Jungle:
      return hard ? enemiesForestHard : enemiesForest;
    case Biome::Desert:
      return hard ? enemieDesertHard : enemieDesert;
    // Snow leaves the switch for the final return, which gives every path a list to refer to.
    case Biome::Snow:
      break;
  }
  return hard ? enemieSnowHard : enemieSnow;
}

const std::vector<eng::AssetRef<eng::Template>>* EnemyPools::PoolFor(std::string_view sceneName,
                                                                     std::int32_t minutes) const {
  const std::optional<Biome> biome = BiomeOfStage(sceneName);
  if (!biome) return nullptr;
  // Minute 9 still gives the normal pool, minute 10 the hard one.
  return &Pool(*biome, minutes >= kHardPoolFromMinute);
}

const eng::Template* EnemyPools::DrawFor(std::string_view sceneName, std::int32_t minutes) const {
  const auto* pool = PoolFor(sceneName, minutes);
  if (!pool || pool->empty()) return nullptr;
  // The draw relies on Range leaving out its upper bound: in a pool of 4 the valid indexes are 0
  // to 3.
  const auto& drawn = (*pool)[static_cast<std::size_t>(eng::Rng().Range(0, static_cast<std::int32_t>(pool->size())))];
  return drawn.get();
}

void EnemyPools::Reflect(eng::TypeBuilder<EnemyPools>& t) {
  t.Field("enemiesForest", &EnemyPools::enemiesForest)
      .Field("enemiesForestHard", &EnemyPools::enemiesForestHard)
      .Field("enemieDesert", &EnemyPools::enemieDesert)
      .Field("enemieDesertHard", &EnemyPools::enemieDesertHard)
      .Field("enemieSnow", &EnemyPools::enemieSnow)
      .Field("enemieSnowHard", &EnemyPools::enemieSnowHard)
      .Field("enemiesForestSprite", &EnemyPools::enemiesForestSprite)
      .Field("enemiesDesertSprite", &EnemyPools::enemiesDesertSprite)
      .Field("enemiesSnowSprite", &EnemyPools::enemiesSnowSprite);
}

}  // namespace game
