/*
 * Passes the player's interaction with a portal on to the GameManager that Start finds on the
 * controller object. A crystal portal lets it through only once the fight on the same object is
 * won.
 */
#include "Scripts/Crystal/CrystalPortalSaveLastScene.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void CrystalPortalSaveLastScene::Start() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
}

void CrystalPortalSaveLastScene::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kPlayerInterract)) return;
  if (crystalPortal) {
    // Looked up at each contact; a crystal portal with no fight component saves nothing.
    const CrystalPortalBosses* fight = GetComponent<CrystalPortalBosses>();
    if (!fight || !fight->fightingBossDone) return;
  }
  if (GameManager* controller = gameManager.Get()) controller->SetupLastSceneName();
}

void CrystalPortalSaveLastScene::Reflect(eng::TypeBuilder<CrystalPortalSaveLastScene>& t) {
  t.Field("crystalPortal", &CrystalPortalSaveLastScene::crystalPortal)
      .State("gameManager", &CrystalPortalSaveLastScene::gameManager);
}

}  // namespace game
