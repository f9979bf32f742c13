#pragma once
// What the enemy sensors count as the player's side and as the enemies' side.
// A sensor never notes the enemy it belongs to (its sensors are bodies of
// their own, so the physics step would report the enemy's own colliders).
#include <string_view>

#include "Engine/Core/Object.hpp"

namespace game::enemy_sensing {

inline bool IsPlayerSide(const eng::Object& o) {
  return o.CompareTag("Player") || o.CompareTag("PlayerBody") || o.CompareTag("Troops");
}
inline bool IsEnemySide(const eng::Object& o) { return o.CompareTag("Enemies") || o.CompareTag("EnemiesBody"); }
// Whether `other` is the sensor's own enemy: the sensor's parent or anything under it.
inline bool IsOwnEnemy(const eng::Object& sensor, const eng::Object& other) {
  const eng::Object* owner = sensor.parent();
  if (!owner) return false;
  return &other == owner || other.IsChildOf(owner);
}

}  // namespace game::enemy_sensing
