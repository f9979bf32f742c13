/*
 * Looks up the first object with its own tag and removes its own object when that is a different
 * one.
 */
#include "Scripts/MainMenu/KeepOneAcrossLoads.hpp"

#include "Engine/Core/World.hpp"

namespace game {

void KeepOneAcrossLoads::Awake() {
  eng::Object* first = world().FindWithTag(object().tag());
  // Finding itself means this is the copy to keep.
  if (!first || first == &object()) return;
  gaveWay = true;
  object().SetActive(false);
  world().Destroy(&object());
}

void KeepOneAcrossLoads::Reflect(eng::TypeBuilder<KeepOneAcrossLoads>& t) {
  t.State("gaveWay", &KeepOneAcrossLoads::gaveWay);
}

}  // namespace game
