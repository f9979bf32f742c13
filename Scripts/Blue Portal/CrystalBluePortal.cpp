/*
 * Moves the player between stages and the hideout through two delayed routines, one for each
 * direction. The trigger callbacks choose the routine: a portal with a flag set waits for the
 * interaction collider, while one with neither leaves as soon as the player touches it. The way
 * out starts the player's teleport, waits, and then asks NextSceneList for the stages that may
 * follow the last one. Start has to find the game manager first, since the last stage's name is
 * read from it.
 */
#include "Scripts/Blue Portal/CrystalBluePortal.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerInteract.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {
// The screen fade belongs to the pause menu; the canvas answers it by name.
const eng::OperationName kFadeInFadeOut{"UIPauseMenu", "FadeInFadeOut"};
}  // namespace

void CrystalBluePortal::Start() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
}

void CrystalBluePortal::Update() {
  // A touch-only portal does not track the player, so its hint is left as the content set it.
  if (!Interactive()) return;
  if (eng::Object* hint = interractText.Get())
    if (hint->activeSelf() != collideWithPlayer) hint->SetActive(collideWithPlayer);
}

void CrystalBluePortal::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& entering = other.object();
  if (entering.CompareTag(tags::kPlayer)) {
    if (Interactive())
      collideWithPlayer = true;
    else
      StartRoutine(LoadToNextSceneBluePortal(kLeaveAfter));
    return;
  }
  if (!entering.CompareTag(tags::kPlayerInterract)) return;
  // The door is tested first, so a portal with both flags set leads into the hideout.
  if (doorToBlueArea)
    StartRoutine(LoadToBluePortal(kLeaveAfter));
  else if (teleportingMerchant)
    StartRoutine(LoadToNextSceneBluePortal(kLeaveAfter));
}

void CrystalBluePortal::OnTriggerExit2D(eng::Collider2D& other) {
  if (Interactive() && other.object().CompareTag(tags::kPlayer)) collideWithPlayer = false;
}

// Picks a list by the biome of the last stage. Two cases return scene1, after Snow and after a
// name that fits none of the three biomes, and firstVisit tells them apart: it is true just for
// the second.
const std::vector<std::string>& CrystalBluePortal::NextSceneList(std::string_view lastScene, bool& firstVisit) const {
  firstVisit = false;
  if (scenes::IsJungleStage(lastScene)) return scene2;
  if (scenes::IsDesertStage(lastScene)) return scene3;
  if (scenes::IsSnowStage(lastScene)) return scene1;
  firstVisit = true;
  return scene1;
}

eng::Routine CrystalBluePortal::LoadToBluePortal(float delay) {
  if (eng::Object* canvas = world().Find(names::kCanvasManager)) canvas->CallOperation(kFadeInFadeOut, 0.0f, *this);
  co_await eng::WaitSeconds{delay};
  world().LoadScene(std::string(scenes::kBluePortal));
}

eng::Routine CrystalBluePortal::LoadToNextSceneBluePortal(float dur) {
  if (eng::Object* player = world().FindWithTag(tags::kPlayer))
    if (PlayerInteract* interact = player->GetComponent<PlayerInteract>()) interact->Teleporting();
  co_await eng::WaitSeconds{dur};

  // Resolved after the wait, as the manager may have gone in the meantime; without one the name
  // passed on is empty.
  const GameManager* controller = gameManager.Get();
  bool firstVisit = false;
  const std::vector<std::string>& next = NextSceneList(controller ? controller->lastScene : "", firstVisit);
  // Written before the list is checked, so the preference is stored even if no stage can be
  // loaded.
  if (firstVisit) eng::Prefs().SetInt(prefkeys::kHasPlayed, 1);
  if (next.empty()) {
    eng::LogError("CrystalBluePortal: '{}' in '{}' names no next stage", object().name(), world().activeSceneName());
    co_return;
  }
  // The upper bound is excluded: 3 stages give 0, 1 or 2. An empty list has already returned
  // above, as it would leave nothing to draw or index.
  const auto pick = eng::Rng().Range(0, static_cast<std::int32_t>(next.size()));
  world().LoadScene(next[static_cast<std::size_t>(pick)]);
}

void CrystalBluePortal::Reflect(eng::TypeBuilder<CrystalBluePortal>& t) {
  t.Field("doorToBlueArea", &CrystalBluePortal::doorToBlueArea)
      .Field("teleportingMerchant", &CrystalBluePortal::teleportingMerchant)
      .Field("interractText", &CrystalBluePortal::interractText)
      .Field("scene1", &CrystalBluePortal::scene1)
      .Field("scene2", &CrystalBluePortal::scene2)
      .Field("scene3", &CrystalBluePortal::scene3)
      .State("gameManager", &CrystalBluePortal::gameManager)
      .State("collideWithPlayer", &CrystalBluePortal::collideWithPlayer);
}

}  // namespace game
