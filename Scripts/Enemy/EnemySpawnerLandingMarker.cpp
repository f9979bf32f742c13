/*
 * Looks straight down from a falling crystal and keeps a mark on the ground it finds, larger and
 * more opaque as the height shrinks. Awake builds the layer mask that each look in Update uses.
 * Once the crystal's collideGround is set, Update swaps the looks, removes the mark and disables
 * the component.
 */
#include "Scripts/Enemy/EnemySpawnerLandingMarker.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Layers.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Enemy/EnemySpawner.hpp"

namespace game {

namespace {
// What a crystal can land on: the layers of the map's ground, platforms and walls.
constexpr std::string_view kLandingLayers[] = {"Ground", "Platform", "Wall"};
// Start the look a little inside the crystal so a crystal touching down still finds its ground.
constexpr float kLookFromAbove = 0.1f;
// The angle grows by 6 radians a second, so one pulse takes about 1.05 s and changes the size by
// up to 12% either way.
constexpr float kPulsePerSecond = 6;
constexpr float kPulseShare = 0.12f;
}  // namespace

void EnemySpawnerLandingMarker::Awake() {
  if (!enemySpawner) enemySpawner = GetComponent<EnemySpawner>();
  // An unknown layer gives a negative number and is skipped, as shifting by it would be undefined.
  for (std::string_view name : kLandingLayers)
    if (const int layer = eng::NameToLayer(name); layer >= 0) groundMask_ |= 1u << layer;
  if (eng::Object* look = landedLook.Get()) look->SetActive(false);
}

void EnemySpawnerLandingMarker::Update() {
  const EnemySpawner* crystal = enemySpawner.Get();
  if (!crystal || crystal->collideGround) {
    RemoveMarker();
    if (eng::Object* look = fallingLook.Get()) look->SetActive(false);
    if (eng::Object* look = landedLook.Get()) look->SetActive(true);
    // Landing is final, so the swap above runs once and the ray is not cast again.
    SetEnabled(false);
    return;
  }
  const eng::Vec3 at = transform().position();
  // The length grows by the same 0.1 as the start height, so the ray still reaches exactly
  // lookDistance below the crystal.
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({at.x, at.y + kLookFromAbove}, {0, -1},
                                                        lookDistance + kLookFromAbove, groundMask_, false);
  if (!hit) {
    height = 0;
    // The mark is hidden, not destroyed, and shown again once ground is found.
    if (eng::Object* mark = marker.Get()) mark->SetActive(false);
    return;
  }
  // The ray starts above the crystal's position, so a hit may lie slightly higher than it; the
  // height is then 0, not negative.
  height = std::max(0.0f, at.y - hit.point.y);
  if (!marker && landingMarker) {
    marker = world().Instantiate(*landingMarker, {hit.point.x, hit.point.y, at.z});
    if (eng::Object* mark = marker.Get()) markerSprite_ = mark->GetComponentInChildren<eng::SpriteRenderer>(true);
  }
  eng::Object* mark = marker.Get();
  if (!mark) return;
  if (!mark->activeSelf()) mark->SetActive(true);
  // Nearness is 0 at nearHeight or above and 1 at the ground. With nearHeight 6, a height of 3
  // gives 0.5, hence scale 1.0 before the pulse and alpha 0.8. A nearHeight of 0 skips the
  // division.
  const float nearness = nearHeight > 0 ? eng::Clamp01(1 - height / nearHeight) : 1;
  const float pulse = 1 + kPulseShare * std::sin(static_cast<float>(world().time().time) * kPulsePerSecond);
  const float scale = eng::Lerp(minScale, maxScale, nearness) * pulse;
  mark->transform().SetPosition({hit.point.x, hit.point.y, at.z});
  mark->transform().SetLocalScale({scale, scale, 1});
  if (eng::SpriteRenderer* sprite = markerSprite_.Get()) sprite->color.a = eng::Lerp(minAlpha, maxAlpha, nearness);
}

// The mark is not a child of the crystal, so one destroyed in mid-air would otherwise leave it
// behind.
void EnemySpawnerLandingMarker::OnDestroy() { RemoveMarker(); }

void EnemySpawnerLandingMarker::RemoveMarker() {
  if (eng::Object* mark = marker.Get()) world().Destroy(mark);
  // Clearing the handle makes a second call, from OnDestroy after a landing, do nothing.
  marker.Reset();
}

void EnemySpawnerLandingMarker::Reflect(eng::TypeBuilder<EnemySpawnerLandingMarker>& t) {
  t.Field("landingMarker", &EnemySpawnerLandingMarker::landingMarker)
      .Field("enemySpawner", &EnemySpawnerLandingMarker::enemySpawner)
      .Field("fallingLook", &EnemySpawnerLandingMarker::fallingLook)
      .Field("landedLook", &EnemySpawnerLandingMarker::landedLook)
      .Field("lookDistance", &EnemySpawnerLandingMarker::lookDistance)
      .Field("nearHeight", &EnemySpawnerLandingMarker::nearHeight)
      .Field("minScale", &EnemySpawnerLandingMarker::minScale)
      .Field("maxScale", &EnemySpawnerLandingMarker::maxScale)
      .Field("minAlpha", &EnemySpawnerLandingMarker::minAlpha)
      .Field("maxAlpha", &EnemySpawnerLandingMarker::maxAlpha)
      .State("marker", &EnemySpawnerLandingMarker::marker)
      .State("height", &EnemySpawnerLandingMarker::height);
}

}  // namespace game
