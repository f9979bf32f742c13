#pragma once
// Shows where a falling crystal will land: a mark on the first ground under
// it, which grows and brightens as the crystal comes down and goes when it
// lands, so a player under it has a moment to step aside and to get ready
// for what it releases.
//
// While falling the crystal wears its `fallingLook` (streaks of the fall);
// on landing it takes its `landedLook`.
//
// The mark is an object of its own (a `landingMarker` copy), not a child of
// the crystal: it must stay on the ground while the crystal's body falls.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemySpawner;

class EnemySpawnerLandingMarker : public eng::Component {
  ENG_COMPONENT(EnemySpawnerLandingMarker)
 public:
  eng::AssetRef<eng::Template> landingMarker;  // a flat mark, drawn on the ground
  eng::Handle<EnemySpawner> enemySpawner;      // the crystal's own
  eng::Handle<eng::Object> fallingLook, landedLook;
  float lookDistance = 40;  // how far below the crystal ground is looked for
  float nearHeight = 6;     // from this height on the mark is at its fullest
  float minScale = 0.75f;
  float maxScale = 1.25f;
  float minAlpha = 0.6f;
  float maxAlpha = 1;

  eng::Handle<eng::Object> marker;  // the copy, while the crystal falls
  float height = 0;                 // of the crystal above its landing point; 0 with no ground below

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<EnemySpawnerLandingMarker>& t);

 private:
  void RemoveMarker();
  std::uint32_t groundMask_ = 0;
  eng::Handle<eng::SpriteRenderer> markerSprite_;
};

}  // namespace game
