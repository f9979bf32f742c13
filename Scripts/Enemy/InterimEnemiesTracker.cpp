/*
 * Steers an object along a curve to its target and destroys it on arrival, on timeout or once the
 * target is gone. Each frame makes these checks first, then turns the heading by a limited angle
 * and steps along it, so heading carries the path from frame to frame.
 */
#include "Scripts/Enemy/InterimEnemiesTracker.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Core/World.hpp"

namespace game {

namespace {
constexpr float kDegreesToRadians = 3.14159265f / 180;
// Aim a little above the enemy's feet, at its body.
constexpr float kAimHeight = 0.8f;
}  // namespace

void InterimEnemiesTracker::Update() {
  const float dt = world().time().deltaTime;
  durToDestroy -= dt;
  const eng::Object* enemy = target.Get();
  if (!enemy || durToDestroy < 0) {
    world().Destroy(&object());
    return;
  }
  const eng::Vec3 at = transform().position();
  const eng::Vec3 goal3 = enemy->transform().position();
  const eng::Vec2 toGoal{goal3.x - at.x, goal3.y + kAimHeight - at.y};
  if (toGoal.Length() <= reachDistance) {
    world().Destroy(&object());
    return;
  }
  // Turn the heading towards the goal by at most rotateSpeed this frame.
  const eng::Vec2 wanted = toGoal.Normalized();
  const float current = std::atan2(heading.y, heading.x);
  // The raw difference can be nearly a full turn: from 170 to -170 degrees it is -340, which the
  // loops bring to 20, the short way round.
  float turn = std::atan2(wanted.y, wanted.x) - current;
  while (turn > 3.14159265f) turn -= 2 * 3.14159265f;
  while (turn < -3.14159265f) turn += 2 * 3.14159265f;
  // At 900 degrees per second and a 0.02 s frame the limit is 18 degrees.
  const float maxTurn = rotateSpeed * kDegreesToRadians * dt;
  const float angle = current + std::clamp(turn, -maxTurn, maxTurn);
  heading = {std::cos(angle), std::sin(angle)};
  transform().SetPosition({at.x + heading.x * speed * dt, at.y + heading.y * speed * dt, at.z});
}

void InterimEnemiesTracker::Reflect(eng::TypeBuilder<InterimEnemiesTracker>& t) {
  t.Field("speed", &InterimEnemiesTracker::speed)
      .Field("rotateSpeed", &InterimEnemiesTracker::rotateSpeed)
      .Field("durToDestroy", &InterimEnemiesTracker::durToDestroy)
      .Field("reachDistance", &InterimEnemiesTracker::reachDistance)
      .State("target", &InterimEnemiesTracker::target)
      .State("heading", &InterimEnemiesTracker::heading);
}

}  // namespace game
