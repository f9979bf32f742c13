#pragma once
// A charge that blows up `durToExplodes` seconds after it is made, leaves its
// `explosions` copy where it lies and goes 0.5 s later. The blast of a
// player's charge is named after the item and its damage is worked out by
// the enemy it touches; an enemy's charge (both carrying an enemy weapon
// part) hands its weapon damage on to the blast.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class ProjectilesDynamite : public eng::Component {
  ENG_COMPONENT(ProjectilesDynamite)
 public:
  static constexpr float kLingerAfterBlast = 0.5f;

  // ---- Content ----
  float durToExplodes = 0;
  eng::AssetRef<eng::Template> explosions;

  // ---- Run-time state ----
  std::int32_t damage = 0;  // an enemy charge's weapon damage, as handed to its blast

  void Awake() override;
  eng::Routine SpawningExplosions();

  static void Reflect(eng::TypeBuilder<ProjectilesDynamite>& t);
};

}  // namespace game
