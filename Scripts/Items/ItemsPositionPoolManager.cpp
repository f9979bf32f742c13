/*
 * Scatters copies of the listed templates over spawn points, using every live point once before
 * any is used again. Start shuffles the templates and hands each to SpawnObjects, which draws a
 * point, marks it as used and places a copy there. The used list is shared by all templates, so a
 * later template carries on with the points earlier ones left free.
 */
#include "Scripts/Items/ItemsPositionPoolManager.hpp"

#include <algorithm>
#include <utility>

#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"

namespace game {

template <typename T>
void ItemsPositionPoolManager::ShuffleArray(std::vector<T>& array) {
  // Walks down from the last slot, swapping each with a random slot at or below it. With 3
  // elements i takes 2 and then 1; an empty or single-element list is left untouched.
  for (std::size_t i = array.size(); i-- > 1;) {
    const auto j = static_cast<std::size_t>(eng::Rng().Range(0, static_cast<std::int32_t>(i) + 1));
    std::swap(array[i], array[j]);
  }
}

// The template body lives in this source file, so other files can link only against the element
// type instantiated here.
template void ItemsPositionPoolManager::ShuffleArray(std::vector<eng::AssetRef<eng::Template>>&);

void ItemsPositionPoolManager::Start() {
  // Only the templates are shuffled, not the amounts, so an amount belongs to a slot and may go to
  // any template. A slot without an amount gets 0, which SpawnObjects logs and skips.
  ShuffleArray(allObjectsToSpawned);
  for (std::size_t i = 0; i < allObjectsToSpawned.size(); ++i)
    SpawnObjects(allObjectsToSpawned[i], i < amountToSpawn.size() ? amountToSpawn[i] : 0);
}

void ItemsPositionPoolManager::AddSpawnPoint(eng::Object& point) {
  for (const auto& listed : spawnPoints)
    if (listed.Get() == &point) return;
  spawnPoints.emplace_back(&point);
}

bool ItemsPositionPoolManager::IsUsed(const eng::Object& point) const {
  return std::any_of(usedSpawnPoints.begin(), usedSpawnPoints.end(),
                     [&point](const eng::Handle<eng::Object>& used) { return used.Get() == &point; });
}

std::vector<eng::Object*> ItemsPositionPoolManager::FreePoints() const {
  // Each point once, however often it is listed: a duplicate can never keep the taken list from filling up.
  std::vector<eng::Object*> free;
  for (const auto& listed : spawnPoints) {
    eng::Object* point = listed.Get();
    if (point && !IsUsed(*point) && std::find(free.begin(), free.end(), point) == free.end()) free.push_back(point);
  }
  return free;
}

// Only picks a point; the caller must add it to the used list. Null means that no live point is
// left even after the list is cleared.
eng::Object* ItemsPositionPoolManager::DrawFreePoint() {
  std::vector<eng::Object*> free = FreePoints();
  if (free.empty()) {
    usedSpawnPoints.clear();
    free = FreePoints();
  }
  if (free.empty()) return nullptr;
  return free[static_cast<std::size_t>(eng::Rng().Range(0, static_cast<std::int32_t>(free.size())))];
}

void ItemsPositionPoolManager::SpawnObjects(const eng::AssetRef<eng::Template>& objectToSpawn,
                                            std::int32_t numberOfObjects) {
  const bool anyPoint = std::any_of(spawnPoints.begin(), spawnPoints.end(),
                                    [](const eng::Handle<eng::Object>& point) { return point.Get() != nullptr; });
  if (!anyPoint || !objectToSpawn || numberOfObjects <= 0) {
    eng::LogError("{}", kSetUpError);
    return;
  }
  // With 3 points and 5 copies, the first three land on different points, the list clears, and the
  // last two again differ from each other.
  for (std::int32_t n = 0; n < numberOfObjects; ++n) {
    eng::Object* point = DrawFreePoint();
    if (!point) return;
    usedSpawnPoints.emplace_back(point);
    world().Instantiate(*objectToSpawn, point->transform().position());
    if (FreePoints().empty()) usedSpawnPoints.clear();  // every point taken: all free again
  }
}

void ItemsPositionPoolManager::Reflect(eng::TypeBuilder<ItemsPositionPoolManager>& t) {
  t.Field("spawnPoints", &ItemsPositionPoolManager::spawnPoints)
      .Field("allObjectsToSpawned", &ItemsPositionPoolManager::allObjectsToSpawned)
      .Field("amountToSpawn", &ItemsPositionPoolManager::amountToSpawn)
      .State("usedSpawnPoints", &ItemsPositionPoolManager::usedSpawnPoints);
}

}  // namespace game
