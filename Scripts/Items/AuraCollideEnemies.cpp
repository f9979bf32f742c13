/*
 * Keeps a running count of enemy-tagged colliders in the trigger: entering adds one, leaving takes
 * one off, and other tags are ignored both ways.
 */
#include "Scripts/Items/AuraCollideEnemies.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void AuraCollideEnemies::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kEnemies)) return;
  collideEnemies = true;
  enemiesAmount += 1;
}

// Two in and one out leaves the flag false but enemiesAmount at 1.
void AuraCollideEnemies::OnTriggerExit2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kEnemies)) return;
  collideEnemies = false;
  enemiesAmount -= 1;
}

void AuraCollideEnemies::Reflect(eng::TypeBuilder<AuraCollideEnemies>& t) {
  t.State("collideEnemies", &AuraCollideEnemies::collideEnemies)
      .State("enemiesAmount", &AuraCollideEnemies::enemiesAmount);
}

}  // namespace game
