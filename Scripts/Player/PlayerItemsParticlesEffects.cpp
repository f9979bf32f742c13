#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"

#include "Engine/Core/World.hpp"

namespace game {

void PlayerItemsParticlesEffects::SpawnItemsParticles(const std::string& itemsName, bool onBody, eng::Transform& target,
                                                      std::int32_t amount) {
  Remember({onBody ? Request::Kind::Attached : Request::Kind::Burst, itemsName, target.position(), amount, -1});
  if (!onBody) amountSpawning = amount;
  if (spawnedObjects.size() < itemsParticle.size()) spawnedObjects.resize(itemsParticle.size());
  for (size_t slot = 0; slot < itemsParticle.size(); ++slot) {
    const auto& effect = itemsParticle[slot];
    if (!effect || effect->rootName() != itemsName) continue;
    if (onBody) {
      spawnedObjects[slot] = world().Instantiate(*effect, target.position(), eng::Quat::Identity(), &target.object());
    } else {
      for (std::int32_t i = 0; i < amountSpawning; ++i) world().Instantiate(*effect, target.position());
    }
  }
}

void PlayerItemsParticlesEffects::SetupSpawnedItemsParticlesPosition(eng::Vec3 position, const std::string& itemsName,
                                                                     std::int32_t itemsIndex) {
  Remember({Request::Kind::Move, itemsName, position, 0, itemsIndex});
  if (itemsName.empty() || itemsIndex < 0 || static_cast<size_t>(itemsIndex) >= spawnedObjects.size()) return;
  if (eng::Object* copy = spawnedObjects[static_cast<size_t>(itemsIndex)].Get())
    copy->transform().SetPosition(position);
}

std::int32_t PlayerItemsParticlesEffects::SlotOf(const std::string& itemsName) const {
  for (size_t slot = 0; slot < itemsParticle.size(); ++slot)
    if (itemsParticle[slot] && itemsParticle[slot]->rootName() == itemsName) return static_cast<std::int32_t>(slot);
  return -1;
}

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
