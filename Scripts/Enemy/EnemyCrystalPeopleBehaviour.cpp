/*
 * Polls an EnemyHealth and, the first time it reads dead, spawns what the object leaves behind.
 * Break picks the outcome from `vase` and `destroyableResource`. indexCrystalPlayer links the
 * parts: it chooses the sprite in both sprite operations and the entry of rewardsVase that is paid
 * out. Start draws it at random unless `vase` is set, in which case the content's value stands.
 * Separately, the trigger contacts switch the outline for a destroyable resource until it breaks.
 */
#include "Scripts/Enemy/EnemyCrystalPeopleBehaviour.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/MoneyCoins.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {
namespace {

constexpr std::string_view kCrystalPieces = "Crystal-Pieces";

// Accepts null and skips an object already in the wanted state, so callers can pass an outline
// that was never set.
void SetActive(eng::Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

// Gives 0 when there is no game controller or it carries no Timer, so a money vase then pays the
// minute-0 amount.
std::int32_t RunMinutes(const eng::World& world) {
  const eng::Object* controller = world.FindWithTag(tags::kGameController);
  const Timer* timer = controller ? controller->GetComponent<Timer>() : nullptr;
  return timer ? timer->timerMinutesCounter : 0;
}

}  // namespace

// Minute 3 gives 40 and minute 9 reaches the cap of 100; minute 20 would come to 210 and is cut to
// 100.
std::int32_t EnemyCrystalPeopleBehaviour::VaseMoneyAt(std::int32_t minutes) {
  return std::min(eng::AddWrap(eng::MulWrap(minutes, kMoneyPerMinute), kMoneyPerMinute), kMoneyCap);
}

void EnemyCrystalPeopleBehaviour::Awake() {
  if (!enemyHealth) enemyHealth = GetComponent<EnemyHealth>();
  if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
}

void EnemyCrystalPeopleBehaviour::Start() {
  if (destroyableResource) SetActive(outlineGameobject.Get(), false);
  if (!vase && !spritesBeforeCrystalPlayer.empty()) {
    // Range leaves out its upper end for whole numbers, so size() is the right bound: a list of 4
    // gives 0 to 3. An empty list never gets here and keeps the index it had.
    indexCrystalPlayer = eng::Rng().Range(0, static_cast<std::int32_t>(spritesBeforeCrystalPlayer.size()));
    ResetSpritesCrystalPeople();
  }
}

void EnemyCrystalPeopleBehaviour::Update() {
  if (alreadyDead) return;
  // Without an EnemyHealth the object never breaks, since nothing else calls Break.
  if (const EnemyHealth* health = enemyHealth.Get(); health && health->isDead) Break();
}

void EnemyCrystalPeopleBehaviour::Break() {
  // First, so nothing below can make it break twice.
  alreadyDead = true;
  const eng::Vec3 at = transform().position();
  // Without `vase` the object leaves at most one shard and Break ends here, so rewardsVase and the
  // bundles below count only when `vase` is set.
  if (!vase) {
    if (crystalSplatter)
      if (eng::Object* shard = world().Instantiate(*crystalSplatter, at)) shard->SetName(std::string(kCrystalPieces));
    return;
  }
  // A negative index is raised to 0 before the cast, which would otherwise turn -1 into a huge
  // number. An index past the end of the list means no reward.
  const auto index = static_cast<std::size_t>(std::max(indexCrystalPlayer, 0));
  const eng::Template* reward = index < rewardsVase.size() ? rewardsVase[index].get() : nullptr;
  if (destroyableResource) {
    const std::int32_t bundles = eng::Rng().Range(kMinBundles, kMaxBundles);
    // The reward is tested in the loop condition, so a missing one spawns neither bundles nor
    // particles.
    for (std::int32_t i = 0; reward && i < bundles; ++i) {
      eng::Object* bundle = world().Instantiate(*reward, at);
      if (destroyedParticles) world().Instantiate(*destroyedParticles, at);
      if (auto* body = bundle ? bundle->GetComponent<eng::Rigidbody2D>() : nullptr) {
        // One push goes up and one goes left or right at even odds, drawn for each bundle, so a
        // burst can scatter to both sides.
        body->AddForce({0, kBundleForce});
        body->AddForce({eng::Rng().Range(0, 2) == 0 ? kBundleForce : -kBundleForce, 0});
      }
      // The bundle's amount (10 to 20 unless a night wave's) is set by the village resources once they exist.
    }
    return;
  }
  // Only entry 0 has its coins set here, from the run's minutes at the moment of breaking; other
  // rewards keep what their template holds.
  if (reward)
    if (eng::Object* copy = world().Instantiate(*reward, at); copy && indexCrystalPlayer == 0)
      if (auto* coins = copy->GetComponentInChildren<MoneyCoins>(true))
        coins->amount = VaseMoneyAt(RunMinutes(world()));
  if (eng::Component* chunk = backgroundChunk.Get()) chunk->SetEnabled(false);
  eng::Log("Vase breaks");
}

void EnemyCrystalPeopleBehaviour::ChangeSpritesCrystalPeople() {
  // A negative index becomes a very large unsigned value and fails the size test, so the sprite is
  // left as it is.
  const auto i = static_cast<std::size_t>(indexCrystalPlayer);
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get(); sprite && i < spritesCrystalPlayer.size())
    sprite->sprite = spritesCrystalPlayer[i];
}

// Start uses this to show the look it has drawn. Both sprite lists are read with the same index,
// so entry i of one must belong to entry i of the other.
void EnemyCrystalPeopleBehaviour::ResetSpritesCrystalPeople() {
  const auto i = static_cast<std::size_t>(indexCrystalPlayer);
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get(); sprite && i < spritesBeforeCrystalPlayer.size())
    sprite->sprite = spritesBeforeCrystalPlayer[i];
}

// Contacts after the break leave the outline as it stands, because both trigger methods test
// alreadyDead.
void EnemyCrystalPeopleBehaviour::OnTriggerEnter2D(eng::Collider2D& other) {
  if (destroyableResource && !alreadyDead && other.object().CompareTag(tags::kPlayer))
    SetActive(outlineGameobject.Get(), true);
}

void EnemyCrystalPeopleBehaviour::OnTriggerExit2D(eng::Collider2D& other) {
  if (destroyableResource && !alreadyDead && other.object().CompareTag(tags::kPlayer))
    SetActive(outlineGameobject.Get(), false);
}

void EnemyCrystalPeopleBehaviour::Reflect(eng::TypeBuilder<EnemyCrystalPeopleBehaviour>& t) {
  t.Field("spriteRenderer", &EnemyCrystalPeopleBehaviour::spriteRenderer)
      .Field("spritesCrystalPlayer", &EnemyCrystalPeopleBehaviour::spritesCrystalPlayer)
      .Field("spritesBeforeCrystalPlayer", &EnemyCrystalPeopleBehaviour::spritesBeforeCrystalPlayer)
      .Field("indexCrystalPlayer", &EnemyCrystalPeopleBehaviour::indexCrystalPlayer)
      .Field("vase", &EnemyCrystalPeopleBehaviour::vase)
      .Field("destroyableResource", &EnemyCrystalPeopleBehaviour::destroyableResource)
      .Field("isCrystalNightWave", &EnemyCrystalPeopleBehaviour::isCrystalNightWave)
      .Field("rewardsVase", &EnemyCrystalPeopleBehaviour::rewardsVase)
      .Field("crystalSplatter", &EnemyCrystalPeopleBehaviour::crystalSplatter)
      .Field("outlineGameobject", &EnemyCrystalPeopleBehaviour::outlineGameobject)
      .Field("destroyedParticles", &EnemyCrystalPeopleBehaviour::destroyedParticles)
      .Field("backgroundChunk", &EnemyCrystalPeopleBehaviour::backgroundChunk)
      .State("enemyHealth", &EnemyCrystalPeopleBehaviour::enemyHealth)
      .State("alreadyDead", &EnemyCrystalPeopleBehaviour::alreadyDead)
      .Op("ChangeSpritesCrystalPeople", &EnemyCrystalPeopleBehaviour::ChangeSpritesCrystalPeople)
      .Op("ResetSpritesCrystalPeople", &EnemyCrystalPeopleBehaviour::ResetSpritesCrystalPeople);
}

}  // namespace game
