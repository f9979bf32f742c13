/*
 * Hands the marker's own object to a position pool as the marker wakes, so the pool has to be
 * findable by then.
 */
#include "Scripts/Items/ItemsSpawnPoint.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Items/ItemsPositionPoolManager.hpp"

namespace game {

void ItemsSpawnPoint::Awake() {
  ItemsPositionPoolManager* pool = nullptr;
  // The scene is searched only when the handle gives no object; a named object without a pool
  // component ends in the error below.
  if (eng::Object* named = positionPool.Get())
    pool = named->GetComponent<ItemsPositionPoolManager>();
  else
    pool = world().FindObjectOfType<ItemsPositionPoolManager>(true);
  if (!pool) {
    eng::LogError("Item spawn point '{}': no position pool to join", object().name());
    return;
  }
  pool->AddSpawnPoint(object());
}

void ItemsSpawnPoint::Reflect(eng::TypeBuilder<ItemsSpawnPoint>& t) {
  t.Field("positionPool", &ItemsSpawnPoint::positionPool);
}

}  // namespace game
