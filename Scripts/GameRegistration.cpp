/*
 * Hands the engine its start-up data: MakeGameSetup fills in the scene names, the checksum objects
 * and a pointer to RegisterGameComponents, which registers the components area by area when it is
 * called. Building the setup therefore registers nothing by itself.
 */
#include "Scripts/GameRegistration.hpp"

#include <string>
#include <vector>

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Object.hpp"
#include "Scripts/Ads/AdsRegistration.hpp"
#include "Scripts/Audios/AudioRegistration.hpp"
#include "Scripts/Blue Portal/BluePortalRegistration.hpp"
#include "Scripts/Buildings Village Mode/BuildingsVillageModeRegistration.hpp"
#include "Scripts/Crystal/CrystalRegistration.hpp"
#include "Scripts/Enemy/EnemyRegistration.hpp"
#include "Scripts/Items/ItemsRegistration.hpp"
#include "Scripts/MainMenu/MainMenuRegistration.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/OpeningScene/OpeningSceneRegistration.hpp"
#include "Scripts/OperationsAnsweredLater.hpp"
#include "Scripts/Player/PlayerRegistration.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/SharedRegistration.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UserInterfaceRegistration.hpp"

namespace game {

void RegisterGameComponents() {
  // Both lists of names that are answered or registered later go to the engine before the first
  // component registers. A new entry belongs in kOperationsAnsweredLater or kKindsRegisteredLater,
  // not here; the loops copy each name into a string that the engine can own.
  std::vector<std::string> answeredLater;
  for (const auto& pending : kOperationsAnsweredLater) answeredLater.emplace_back(pending.operation);
  eng::SetOperationsAnsweredLater(std::move(answeredLater));
  std::vector<std::string> kindsLater;
  for (const auto& pending : kKindsRegisteredLater) kindsLater.emplace_back(pending.kind);
  eng::SetKindsRegisteredLater(std::move(kindsLater));
  RegisterSharedComponents();
  RegisterPlayerComponents();
  RegisterEnemyComponents();
  RegisterItemComponents();
  RegisterCrystalComponents();
  RegisterBluePortalComponents();
  RegisterBuildingsVillageModeComponents();
  RegisterMainMenuComponents();
  RegisterUserInterfaceComponents();
  RegisterAudiosComponents();
  RegisterAdsComponents();
  RegisterOpeningSceneComponents();
}

eng::GameSetup MakeGameSetup() {
  eng::GameSetup setup;
  setup.title = "Shardfall";
  setup.openingScene = std::string(scenes::kOpening);
  setup.runStartScene = std::string(scenes::kBluePortalFirst);
  // Flattens the four scene groups into one list, so a stage added to a group is covered without a
  // change here. Single scenes outside the groups have to be added by hand, as the two below are.
  for (auto list : {scenes::kJungleStages, scenes::kDesertStages, scenes::kSnowStages, scenes::kDungeons})
    for (auto s : list) setup.portalOnlyScenes.emplace_back(s);
  setup.portalOnlyScenes.emplace_back(scenes::kBluePortal);
  setup.portalOnlyScenes.emplace_back(scenes::kVillage);
  setup.registerComponents = RegisterGameComponents;
  // The character and the run's controller hold the health and money a replay's checksum must cover.
  setup.checksumObjects = {std::string(tags::kPlayer), std::string(names::kGameManager)};
  return setup;
}

}  // namespace game
