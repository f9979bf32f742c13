#pragma once
// Scatters a stage's chests, capsules or items over its spawn points when the
// stage starts: template i (after a shuffle of the templates) gets entry i of
// `amountToSpawn` copies, each on a point not yet taken; once every point has
// been taken they all become free again. The taken points are shared by all
// the templates of one manager, so a stage's templates fill different points
// before any point is used twice.
//
// Spawn points come from `spawnPoints` and from every ItemsSpawnPoint marker
// of the scene that names this manager (or, naming none, finds it as the
// scene's only one). Points must be distinct: the content check refuses two
// entries of the same object or two points at one place. At run time a point
// listed twice counts once, so the draw always ends.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class ItemsPositionPoolManager : public eng::Component {
  ENG_COMPONENT(ItemsPositionPoolManager)
 public:
  static constexpr const char* kSetUpError = "Spawn points, object, or number of objects are not set correctly.";

  // ---- Content ----
  std::vector<eng::Handle<eng::Object>> spawnPoints;
  std::vector<eng::AssetRef<eng::Template>> allObjectsToSpawned;
  std::vector<std::int32_t> amountToSpawn;  // entry i: copies of template i (after the shuffle); missing: 0

  // ---- Run time ----
  std::vector<eng::Handle<eng::Object>> usedSpawnPoints;

  void Start() override;

  // Adds a point (a marker joining at creation); a point already listed is not added again.
  void AddSpawnPoint(eng::Object& point);
  // Fisher-Yates from the end: for i from the last index down to 1, swap i with a uniform j in [0, i].
  template <typename T>
  static void ShuffleArray(std::vector<T>& array);
  void SpawnObjects(const eng::AssetRef<eng::Template>& objectToSpawn, std::int32_t numberOfObjects);

  static void Reflect(eng::TypeBuilder<ItemsPositionPoolManager>& t);

 private:
  std::vector<eng::Object*> FreePoints() const;
  eng::Object* DrawFreePoint();
  bool IsUsed(const eng::Object& point) const;
};

}  // namespace game
