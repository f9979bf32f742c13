#pragma once
// A trigger that counts the enemies standing inside it.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace game {

class AuraCollideEnemies : public eng::Component {
  ENG_COMPONENT(AuraCollideEnemies)
 public:
  // ---- Run-time state ----
  bool collideEnemies = false;  // the latest enemy came in rather than left
  std::int32_t enemiesAmount = 0;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<AuraCollideEnemies>& t);
};

}  // namespace game
