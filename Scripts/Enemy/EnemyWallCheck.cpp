/*
 * Turns trigger contacts into two flags, one for walls and damaging obstacles and one for ledges,
 * raised on entry and lowered on exit for other code to read.
 */
#include "Scripts/Enemy/EnemyWallCheck.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// Entry and exit share this test, so whatever raises collideWall can also lower it.
bool IsWall(const eng::Object& o) { return o.CompareTag(tags::kWall) || o.CompareTag(tags::kDamagingObstacle); }
}  // namespace

void EnemyWallCheck::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (IsWall(o)) collideWall = true;
  if (o.CompareTag(tags::kLedge)) collideSlope = true;
}

void EnemyWallCheck::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (IsWall(o)) collideWall = false;
  if (o.CompareTag(tags::kLedge)) collideSlope = false;
}

void EnemyWallCheck::Reflect(eng::TypeBuilder<EnemyWallCheck>& t) {
  t.State("collideWall", &EnemyWallCheck::collideWall).State("collideSlope", &EnemyWallCheck::collideSlope);
}

}  // namespace game
