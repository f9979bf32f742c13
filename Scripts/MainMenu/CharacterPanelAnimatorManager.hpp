#pragma once
// Each character card animates in the skin equipped for its character: every
// frame, card k's animator plays the controller of the character's skin
// index ("Character-Dual" for `dualPanel`, ...). A skin index outside the
// character's list plays its first controller; the stored index is left as
// it is.
#include <vector>

#include "Engine/Anim/AnimatorController.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"

namespace eng {
class Animator;
}

namespace game {

class CharacterPanelAnimatorManager : public eng::Component {
  ENG_COMPONENT(CharacterPanelAnimatorManager)
 public:
  std::vector<eng::AssetRef<eng::AnimatorController>> animDual, animRashidun, animSojutsu, animKyudo, animFalchion,
      animShair;
  eng::Handle<eng::Animator> dualPanel, rashidunPanel, sojutsuPanel, kyudoPanel, falchionPanel, shairPanel;

  void Update() override;

  static void Reflect(eng::TypeBuilder<CharacterPanelAnimatorManager>& t);
};

}  // namespace game
