#pragma once
// The global sound table ("AudioManager") and the achievements tracker
// ("AchievementsManager") are kept across scene loads, and every scene that
// can begin a run or the menu carries a copy of each so it can be entered
// directly. This keeps exactly one: placed first on the copy's root, when
// created it looks for an earlier object with the same tag and, finding one,
// deactivates its own object at once (so none of the copy's other components
// is created, starts or plays) and destroys it at the end of the frame.
// Lookups by tag or name answer in creation order, so every reference, found
// before or after the copy goes, reads the kept one.
#include "Engine/Core/Component.hpp"

namespace game {

class KeepOneAcrossLoads : public eng::Component {
  ENG_COMPONENT(KeepOneAcrossLoads)
 public:
  bool gaveWay = false;  // run-time: this copy found an earlier one and went

  void Awake() override;

  static void Reflect(eng::TypeBuilder<KeepOneAcrossLoads>& t);
};

}  // namespace game
