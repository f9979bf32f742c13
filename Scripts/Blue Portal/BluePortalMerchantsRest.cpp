#include "Scripts/Blue Portal/BluePortalMerchantsRest.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {
// Until the pause menu's end-of-run menu exists, the rest ends on the plain
// dead panel the character's death opens (names::kDeadPanel).

eng::Object* FindOnCanvas(const eng::World& world, std::string_view name) {
  const eng::Object* canvas = world.Find(names::kCanvasManager);
  return canvas ? canvas->FindDescendant(name) : nullptr;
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
  const bool show = collideWithPlayer && !resting;
  if (hint->activeSelf() != show) hint->SetActive(show);
}

void BluePortalMerchantsRest::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& entering = other.object();
  if (entering.CompareTag(tags::kPlayer)) {
    collideWithPlayer = true;
    return;
  }
  if (!entering.CompareTag(tags::kPlayerInterract) || resting) return;
  resting = true;
  StartRoutine(Resting(kRestingDelay));
}

void BluePortalMerchantsRest::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.object().CompareTag(tags::kPlayer)) collideWithPlayer = false;
}

eng::Routine BluePortalMerchantsRest::Resting(float delay) {
  if (eng::Object* hud = FindOnCanvas(world(), names::kHud)) hud->SetActive(false);
  co_await eng::WaitSeconds{delay};
  world().SetTimeScale(0);
  if (eng::Object* panel = FindOnCanvas(world(), names::kDeadPanel)) panel->SetActive(true);
}

void BluePortalMerchantsRest::Reflect(eng::TypeBuilder<BluePortalMerchantsRest>& t) {
  t.Field("interractText", &BluePortalMerchantsRest::interractText)
      .State("gameController", &BluePortalMerchantsRest::gameController)
      .State("collideWithPlayer", &BluePortalMerchantsRest::collideWithPlayer)
      .State("resting", &BluePortalMerchantsRest::resting);
}

}  // namespace game
