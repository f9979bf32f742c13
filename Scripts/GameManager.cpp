#include "Scripts/GameManager.hpp"

#include "Scripts/Items/ItemsMerchant.hpp"

namespace game {

void GameManager::Reflect(eng::TypeBuilder<GameManager>& t) {
  t.Field("merchantSpawned", &GameManager::merchantSpawned)
      .Field("merchantItemsMerchant", &GameManager::merchantItemsMerchant)
      .Field("sceneName", &GameManager::sceneName);
}

}  // namespace game
