/*
 * Turns an interaction at the rest spot into the paused end of a run. The trigger callbacks record
 * whether the player is near and start Resting, while Update derives the hint's visibility from
 * the two flags they set. Resting marks the menu before its wait and opens it afterwards, so the
 * menu already knows the ending when it appears.
 */
#include "Scripts/Blue Portal/BluePortalMerchantsRest.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"

namespace game {
namespace {
UIPauseMenu* PauseMenu(const eng::World& world) {
  eng::Object* canvas = world.Find(names::kCanvasManager);
  return canvas ? canvas->GetComponent<UIPauseMenu>() : nullptr;
}
}  // namespace

void BluePortalMerchantsRest::Start() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameController = controller->GetComponent<GameManager>();
  // The scene counter is already 1 in the scene a run starts in, so the scene
  // itself says whether this is the run's first hideout.
  if (scenes::IsRunStartScene(world().activeSceneName()))
    for (eng::Collider2D* trigger : object().GetComponents<eng::Collider2D>()) trigger->SetEnabled(false);
}

void BluePortalMerchantsRest::Update() {
  eng::Object* hint = interractText.Get();
  if (!hint) return;
  // Beginning to rest hides the hint even though the player is still standing in the trigger.
  const bool show = collideWithPlayer && !resting;
  if (hint->activeSelf() != show) hint->SetActive(show);
}

void BluePortalMerchantsRest::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& entering = other.object();
  if (entering.CompareTag(tags::kPlayer)) {
    collideWithPlayer = true;
    return;
  }
  // The flag is set before the routine starts and is not cleared here, so further interactions
  // during the delay cannot start a second ending.
  if (!entering.CompareTag(tags::kPlayerInterract) || resting) return;
  resting = true;
  StartRoutine(Resting(kRestingDelay));
}

void BluePortalMerchantsRest::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.object().CompareTag(tags::kPlayer)) collideWithPlayer = false;
}

eng::Routine BluePortalMerchantsRest::Resting(float delay) {
  if (UIPauseMenu* menu = PauseMenu(world())) {
    if (eng::Object* hud = menu->HUD.Get()) hud->SetActive(false);
    menu->resting = true;
  }
  co_await eng::WaitSeconds{delay};
  // Looked up again because the canvas may have gone during the wait, and a pointer kept from
  // before it would dangle.
  if (UIPauseMenu* menu = PauseMenu(world())) {
    menu->Pause();
    menu->DeadMenu();
  } else {
    // With no menu to pause the game, stopping time is what still halts play.
    world().SetTimeScale(0);
  }
}

void BluePortalMerchantsRest::Reflect(eng::TypeBuilder<BluePortalMerchantsRest>& t) {
  t.Field("interractText", &BluePortalMerchantsRest::interractText)
      .State("gameController", &BluePortalMerchantsRest::gameController)
      .State("collideWithPlayer", &BluePortalMerchantsRest::collideWithPlayer)
      .State("resting", &BluePortalMerchantsRest::resting);
}

}  // namespace game
