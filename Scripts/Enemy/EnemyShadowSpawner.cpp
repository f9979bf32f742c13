/*
 * Fades a shadow in and puts an enemy in its place. Start finds the pools and the run timer on the
 * game controller, picks a biome and draws an index; Update raises the alpha and, once it is full,
 * calls Spawn and destroys the shadow. The hard or normal choice is made twice, at start and at
 * spawn, and drawnHard remembers the first so that Spawn can tell whether the index still fits. A
 * missing controller, biome or pool gives no enemy, but the shadow still ends.
 */
#include "Scripts/Enemy/EnemyShadowSpawner.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {

std::optional<EnemyPools::Biome> EnemyShadowSpawner::BiomeFor(std::string_view sceneName, std::int32_t sceneIndex,
                                                              EnemyPools::Biome lateBiome) {
  // A late area is decided by its index alone; the scene name is not looked at.
  if (sceneIndex >= kLateAreaFrom) return lateBiome;
  return EnemyPools::BiomeOfStage(sceneName);
}

bool EnemyShadowSpawner::HardAtSpawn(std::int32_t minutes, std::int32_t sceneIndex) {
  // The area can force the hard pool at any time: sceneIndex 4 gives it at minute 0, while
  // sceneIndex 2 gives the normal pool at minute 9 and the hard one at minute 10.
  if (minutes > kHardPoolPastMinute || sceneIndex > kHardAreaAbove) return true;
  return minutes >= EnemyPools::kHardPoolFromMinute;
}

std::int32_t EnemyShadowSpawner::Minutes() const {
  const Timer* clock = timer.Get();
  // Without a timer the run counts as minute 0, which leaves the hard choice to sceneIndex.
  return clock ? clock->timerMinutesCounter : 0;
}

const std::vector<eng::AssetRef<eng::Template>>* EnemyShadowSpawner::PoolOf(bool hard) const {
  const EnemyPools* pools = enemyPools.Get();
  // The -1 of an unchosen biome must stop here, before the cast to Biome.
  if (!pools || indexEnemiesBiome < 0) return nullptr;
  return &pools->Pool(static_cast<EnemyPools::Biome>(indexEnemiesBiome), hard);
}

void EnemyShadowSpawner::Start() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  boxCollider = GetComponent<eng::BoxCollider2D>();
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) {
    enemyPools = controller->GetComponent<EnemyPools>();
    timer = controller->GetComponent<Timer>();
  }
  if (auto* body = GetComponent<eng::Rigidbody2D>()) body->AddForce({0, kRiseForce});
  if (eng::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(false);
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color.a = 0;

  // Drawn for every shadow, even where BiomeFor ignores it; making it conditional would shift the
  // random draws that follow. The numbers 0 to 2 match the order of the Biome values.
  const auto late = static_cast<EnemyPools::Biome>(eng::Rng().Range(0, 3));
  const std::optional<EnemyPools::Biome> biome = BiomeFor(world().activeSceneName(), sceneIndex, late);
  // indexEnemiesBiome stays -1 here, which makes Spawn return without an enemy when the fade ends.
  if (!biome) return;  // outside the stages: nothing to become
  indexEnemiesBiome = static_cast<std::int32_t>(*biome);
  // The pool the enemy would come from if it came now: drawing from any other
  // gives an index the enemy's pool may not hold.
  drawnHard = HardAtSpawn(Minutes(), sceneIndex);
  const auto* pool = PoolOf(drawnHard);
  // -1 marks that nothing could be drawn: ShowSilhouette then leaves the sprite alone, and Spawn
  // draws again if it finds a pool with entries.
  indexEnemies = pool && !pool->empty() ? eng::Rng().Range(0, static_cast<std::int32_t>(pool->size())) : -1;
  ShowSilhouette();
}

void EnemyShadowSpawner::ShowSilhouette() {
  const EnemyPools* pools = enemyPools.Get();
  eng::SpriteRenderer* sprite = spriteRenderer.Get();
  if (!pools || !sprite || indexEnemies < 0) return;
  const std::vector<eng::AssetRef<eng::Sprite>>* silhouettes = nullptr;
  switch (static_cast<EnemyPools::Biome>(indexEnemiesBiome)) {
    case EnemyPools::Biome::Jungle:
      silhouettes = &pools->enemiesForestSprite;
      break;
    case EnemyPools::Biome::Desert:
      silhouettes = &pools->enemiesDesertSprite;
      break;
    case EnemyPools::Biome::Snow:
      silhouettes = &pools->enemiesSnowSprite;
      break;
  }
  const auto i = static_cast<std::size_t>(indexEnemies);
  // The silhouettes follow the normal pool: a hard index past their end keeps the plain shadow.
  if (silhouettes && i < silhouettes->size() && (*silhouettes)[i]) sprite->sprite = (*silhouettes)[i];
}

void EnemyShadowSpawner::Update() {
  // Keeps any further update from spawning a second enemy once the fade is done.
  if (readyToSpawn) return;
  // The lower limit prevents a division by zero when durToSpawn is 0. With 1.5 seconds, a frame of
  // 0.03 seconds adds 0.02, so the fade takes about 50 such frames.
  alpha += world().time().deltaTime / std::max(durToSpawn, 0.0001f);
  if (alpha < 1) {
    if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color.a = alpha;
    return;
  }
  alpha = 1;
  readyToSpawn = true;
  if (eng::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(true);
  // Spawn reads this object's position, so it comes before the destruction.
  Spawn();
  world().Destroy(&object());
}

void EnemyShadowSpawner::Spawn() {
  if (indexEnemiesBiome < 0) return;
  // Asked again with the present minute: a shadow begun in minute 9 of an early stage and finished
  // in minute 10 has drawnHard false but hard true, so its index is replaced even if it would fit
  // the new pool's size.
  const bool hard = HardAtSpawn(Minutes(), sceneIndex);
  const auto* pool = PoolOf(hard);
  if (!pool || pool->empty()) return;
  // The minute moved the pool on during the fade: the index is drawn again in the pool it is made from.
  if (hard != drawnHard || indexEnemies < 0 || indexEnemies >= static_cast<std::int32_t>(pool->size()))
    indexEnemies = eng::Rng().Range(0, static_cast<std::int32_t>(pool->size()));
  const eng::Template* enemy = (*pool)[static_cast<std::size_t>(indexEnemies)].get();
  if (!enemy) return;
  world().Instantiate(*enemy, transform().position());
}

void EnemyShadowSpawner::Reflect(eng::TypeBuilder<EnemyShadowSpawner>& t) {
  // indexEnemies is listed as content, yet Start overwrites it as soon as a biome has been chosen.
  t.Field("durToSpawn", &EnemyShadowSpawner::durToSpawn)
      .Field("sceneIndex", &EnemyShadowSpawner::sceneIndex)
      .Field("indexEnemies", &EnemyShadowSpawner::indexEnemies)
      .State("spriteRenderer", &EnemyShadowSpawner::spriteRenderer)
      .State("boxCollider", &EnemyShadowSpawner::boxCollider)
      .State("enemyPools", &EnemyShadowSpawner::enemyPools)
      .State("timer", &EnemyShadowSpawner::timer)
      .State("alpha", &EnemyShadowSpawner::alpha)
      .State("readyToSpawn", &EnemyShadowSpawner::readyToSpawn)
      .State("indexEnemiesBiome", &EnemyShadowSpawner::indexEnemiesBiome)
      .State("drawnHard", &EnemyShadowSpawner::drawnHard);
}

}  // namespace game
