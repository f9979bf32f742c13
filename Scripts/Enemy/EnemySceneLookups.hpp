#pragma once
// The pieces of a scene that every enemy asks for when it starts, looked up
// once per scene instead of once per enemy: a horde arriving together would
// otherwise search the whole world for each of its members.
//
// The answers hold until the next scene load. A piece that has gone since
// (destroyed) is looked up again; one that a scene lacks stays absent until
// the next load, as the scene's own content is all there is to find.
#include <cstddef>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/World.hpp"

namespace eng {
class Component;
}

namespace game {

class EnemySceneLookups : public eng::WorldSystem {
 public:
  explicit EnemySceneLookups(eng::World& world) : world_(world) {}

  // The lookups of `world`, made on first use.
  static EnemySceneLookups& Of(eng::World& world);

  // The boss portal ("CrystalPortalBosses" on the object named "Crystal-Portal"), or null.
  eng::Component* CrystalPortalBosses();

 private:
  void Refresh();

  eng::World& world_;
  std::size_t scene_ = static_cast<std::size_t>(-1);  // scenes loaded when last looked
  bool portalSearched_ = false;
  bool portalFound_ = false;
  eng::Handle<eng::Component> portal_;
};

}  // namespace game
