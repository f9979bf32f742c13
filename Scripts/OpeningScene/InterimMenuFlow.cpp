/*
 * Leads from the menu flow to the next scene, either by a timed or direct NextToMainMenu or by
 * StartGame, which stores the chosen character first.
 */
#include "Scripts/OpeningScene/InterimMenuFlow.hpp"

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"

namespace game {

namespace {
const eng::OperationName kNextToMainMenu{"InterimMenuFlow", "NextToMainMenu"};
}  // namespace

void InterimMenuFlow::Start() {
  if (nextAfter > 0) Invoke(kNextToMainMenu, nextAfter);
}

void InterimMenuFlow::NextToMainMenu() {
  // Drops a timed call still waiting when this one came early, so the timer cannot ask for the
  // menu again.
  CancelInvoke(kNextToMainMenu);
  world().LoadScene(std::string(scenes::kMainMenu));
}

void InterimMenuFlow::StartGame() {
  eng::Prefs().SetString(prefkeys::kCharSelected, characterSelected);
  // A stored 0 leads to kPreparationScene, 1 or more to kBluePortalFirst.
  const bool hasPlayed = eng::Prefs().GetInt(prefkeys::kHasPlayed) > 0;
  world().LoadScene(std::string(hasPlayed ? scenes::kBluePortalFirst : scenes::kPreparationScene));
}

void InterimMenuFlow::Reflect(eng::TypeBuilder<InterimMenuFlow>& t) {
  t.Field("nextAfter", &InterimMenuFlow::nextAfter)
      .Field("characterSelected", &InterimMenuFlow::characterSelected)
      .Op("NextToMainMenu", &InterimMenuFlow::NextToMainMenu)
      .Op("StartGame", &InterimMenuFlow::StartGame);
}

}  // namespace game
