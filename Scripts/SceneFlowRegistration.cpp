/*
 * Enters the scene-flow components in the global registry, the one place to add another component
 * of this group so that it is registered too.
 */
#include "Scripts/SceneFlowRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/OpeningScene/InterimMenuFlow.hpp"
#include "Scripts/OpeningScene/LoadScene.hpp"
#include "Scripts/SpawnManager.hpp"
#include "Scripts/Teleporter.hpp"

namespace game {

void RegisterSceneFlowComponents() {
  auto& registry = eng::Registry::Global();
  registry.Register<LoadScene>();
  registry.Register<SpawnManager>();
  registry.Register<Teleporter>();
  registry.Register<InterimMenuFlow>();
}

}  // namespace game
