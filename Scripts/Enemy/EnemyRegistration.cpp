#include "Scripts/Enemy/EnemyRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

namespace game {

void RegisterEnemyComponents() {
  auto& registry = eng::Registry::Global();
  // Health, damage numbers and status effects.
  registry.Register<EnemyHealth>();
  registry.Register<EnemyStatus>();
  // Behaviour, sensors and hit colliders.
  registry.Register<EnemyBehaviour>();
  registry.Register<EnemyBodyCollider>();
  registry.Register<EnemyWeaponCollider>();
}

}  // namespace game
