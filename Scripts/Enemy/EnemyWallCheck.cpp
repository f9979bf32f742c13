#include "Scripts/Enemy/EnemyWallCheck.hpp"

#include "Engine/Physics/Collider2D.hpp"

namespace game {

namespace {
bool IsWall(const eng::Object& o) { return o.CompareTag("Wall") || o.CompareTag("DamagingObstacle"); }
}  // namespace

void EnemyWallCheck::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (IsWall(o)) collideWall = true;
  if (o.CompareTag("Ledge")) collideSlope = true;
}

void EnemyWallCheck::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (IsWall(o)) collideWall = false;
  if (o.CompareTag("Ledge")) collideSlope = false;
}

void EnemyWallCheck::Reflect(eng::TypeBuilder<EnemyWallCheck>& t) {
  t.Field("collideWall", &EnemyWallCheck::collideWall).Field("collideSlope", &EnemyWallCheck::collideSlope);
}

}  // namespace game
