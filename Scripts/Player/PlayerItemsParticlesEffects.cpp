/*
 * Spawns item effects by template name, either as a child copy remembered in a slot or as a burst
 * of loose copies, and later moves or repaints the remembered ones. Slots in spawnedObjects run
 * parallel to itemsParticle, so an index from SlotOf addresses both lists. Every public request is
 * first logged through Remember, and copies with a non-looping particle system are given a timed
 * removal as they are made.
 */
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

namespace game {

void PlayerItemsParticlesEffects::SpawnItemsParticles(const std::string& itemsName, bool onBody, eng::Transform& target,
                                                      std::int32_t amount) {
  Remember({onBody ? Request::Kind::Attached : Request::Kind::Burst, itemsName, target.position(), amount, -1});
  // This field also bounds the burst loop below; a zero or negative amount makes no copies. An
  // attached request leaves the last burst's value in place.
  if (!onBody) amountSpawning = amount;
  // Grows the slot list before it is indexed and never shrinks it, so existing handles keep their
  // positions.
  if (spawnedObjects.size() < itemsParticle.size()) spawnedObjects.resize(itemsParticle.size());
  // The loop doesn't stop at the first match: templates that share a name all spawn, while SlotOf
  // reports only the first of them.
  for (size_t slot = 0; slot < itemsParticle.size(); ++slot) {
    const auto& effect = itemsParticle[slot];
    if (!effect || effect->rootName() != itemsName) continue;
    if (onBody) {
      eng::Object* copy = world().Instantiate(*effect, target.position(), eng::Quat::Identity(), &target.object());
      spawnedObjects[slot] = copy;
      RemoveOncePlayedOut(copy);
    } else {
      for (std::int32_t i = 0; i < amountSpawning; ++i)
        RemoveOncePlayedOut(world().Instantiate(*effect, target.position()));
    }
  }
}

void PlayerItemsParticlesEffects::SetupSpawnedItemsParticlesPosition(eng::Vec3 position, const std::string& itemsName,
                                                                     std::int32_t itemsIndex) {
  Remember({Request::Kind::Move, itemsName, position, 0, itemsIndex});
  if (eng::Object* copy = AttachedCopy(itemsName, itemsIndex)) copy->transform().SetPosition(position);
}

void PlayerItemsParticlesEffects::ChangeItemsParticlesSprite(const eng::AssetRef<eng::Sprite>& sprite,
                                                             const std::string& itemsName, std::int32_t itemsIndex) {
  Remember({Request::Kind::Resprite, itemsName, {}, 0, itemsIndex});
  eng::Object* copy = AttachedCopy(itemsName, itemsIndex);
  if (!copy) return;
  if (auto* image = copy->GetComponentInChildren<eng::SpriteRenderer>(true)) image->sprite = sprite;
  if (auto* particles = copy->GetComponentInChildren<eng::ParticleSystem>(true)) particles->sprite = sprite;
}

// A null copy, one without a particle system and a looping one are all left without a timed
// removal.
void PlayerItemsParticlesEffects::RemoveOncePlayedOut(eng::Object* copy) {
  if (!copy) return;
  const auto* particles = copy->GetComponentInChildren<eng::ParticleSystem>(true);
  if (!particles || particles->looping) return;
  world().Destroy(copy, PlayedOutSeconds(*particles));
}

// The last emission is the later of the system's duration and its last burst cycle; the longest
// lifetime is then added. A burst at 0.2 s with interval 0.5 and 3 cycles ends at 0.2 + 0.5 * 2 =
// 1.2; with duration 1 and lifetimes 0.4 to 0.8 the result is 1.2 + 0.8 = 2 s. A cycle count of 0
// is treated like 1.
float PlayerItemsParticlesEffects::PlayedOutSeconds(const eng::ParticleSystem& particles) {
  float lastBurst = 0;
  for (const eng::ParticleBurst& burst : particles.bursts)
    lastBurst = std::max(lastBurst, burst.time + burst.interval * static_cast<float>(std::max(burst.cycles - 1, 0)));
  return std::max(particles.duration, lastBurst) + std::max(particles.startLifetime.min, particles.startLifetime.max);
}

// The negative check must precede the cast, since -1 as size_t would become a huge index. The name
// only has to be non-empty; it isn't compared with the slot's template.
eng::Object* PlayerItemsParticlesEffects::AttachedCopy(const std::string& itemsName, std::int32_t itemsIndex) const {
  if (itemsName.empty() || itemsIndex < 0 || static_cast<size_t>(itemsIndex) >= spawnedObjects.size()) return nullptr;
  return spawnedObjects[static_cast<size_t>(itemsIndex)].Get();
}

// Empty template entries are skipped. The -1 for no match can be passed on as an index, because
// AttachedCopy turns it into nullptr.
std::int32_t PlayerItemsParticlesEffects::SlotOf(const std::string& itemsName) const {
  for (size_t slot = 0; slot < itemsParticle.size(); ++slot)
    if (itemsParticle[slot] && itemsParticle[slot]->rootName() == itemsName) return static_cast<std::int32_t>(slot);
  return -1;
}

// Adding first and then dropping the front keeps the newest 64 requests: the 65th pushes out the
// oldest.
void PlayerItemsParticlesEffects::Remember(Request request) {
  recentRequests.push_back(std::move(request));
  if (recentRequests.size() > kRequestsKept) recentRequests.pop_front();
}

void PlayerItemsParticlesEffects::Reflect(eng::TypeBuilder<PlayerItemsParticlesEffects>& t) {
  t.Field("itemsParticle", &PlayerItemsParticlesEffects::itemsParticle)
      .Field("spawnedObjects", &PlayerItemsParticlesEffects::spawnedObjects)
      .Field("amountSpawning", &PlayerItemsParticlesEffects::amountSpawning);
}

}  // namespace game
