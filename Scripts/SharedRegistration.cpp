/*
 * Hands the component kinds of the "Scripts" area to the global registry through one callback.
 * Each kind is named as a template argument, so its header has to be included here along with its
 * Register line.
 */
#include "Scripts/SharedRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/CameraFollows.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/CatapultTrampoline.hpp"
#include "Scripts/CollidePlayerChecker.hpp"
#include "Scripts/DamagePopup.hpp"
#include "Scripts/FloatingText.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/HealsTextPopup.hpp"
#include "Scripts/MainCameraTargeting.hpp"
#include "Scripts/MoneyCoins.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/MoneyPopupText.hpp"
#include "Scripts/SpawnManager.hpp"
#include "Scripts/SpawnObjectsAfterSeconds.hpp"
#include "Scripts/Teleporter.hpp"
#include "Scripts/Timer.hpp"

namespace game {

void RegisterSharedComponents() {
  // The lambda captures nothing and works only on the registry passed to it, so it depends on no
  // local state of this function, whenever the registry runs it.
  eng::Registry::Global().RegisterArea("Scripts", [](eng::Registry& registry) {
    registry.Register<GameManager>();
    registry.Register<MoneyManager>();
    registry.Register<MoneyCoins>();
    registry.Register<MoneyPopupText>();
    registry.Register<Timer>();
    registry.Register<SpawnManager>();
    registry.Register<Teleporter>();
    registry.Register<CameraFollows>();
    registry.Register<CameraShake>();
    registry.Register<MainCameraTargeting>();
    registry.Register<CatapultTrampoline>();
    registry.Register<CollidePlayerChecker>();
    registry.Register<SpawnObjectsAfterSeconds>();
    registry.Register<DamagePopup>();
    registry.Register<FloatingText>();
    registry.Register<HealsTextPopup>();
  });
}

}  // namespace game
