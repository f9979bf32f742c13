#pragma once
// The character's equipped skin in play. At start it reads the skin index
// stored under "Character-" + `characterName` (0 when unset) and gives the
// character's animator that skin's controller; an index outside `animator`
// plays the first controller (the stored value stays as it is, as in the
// menu's cards and the HUD badge).
//
// The double figure: an animated copy that poses in the character's place
// for the village's night-wave show, playing the character's controller of
// the moment, standing on the ground.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Anim/AnimatorController.hpp"
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace game {

class GameManager;
class PlayerMovement;

class PlayerSkinsManager : public eng::Component {
  ENG_COMPONENT(PlayerSkinsManager)
 public:
  // ---- Content ----
  std::string characterName;                                     // "Dual", "Kyudo", ...
  std::vector<eng::AssetRef<eng::AnimatorController>> animator;  // one per skin, by skin number
  std::vector<std::string> animatorPath;                         // the designer's notes; not read
  eng::AssetRef<eng::Template> dummyAnimator;

  // ---- Run-time state ----
  std::int32_t skinSelectedIndex = 0;
  eng::Handle<eng::Object> spawnedDummyAnimator;
  eng::Handle<GameManager> gameManager;
  eng::Handle<PlayerMovement> playerMovement;

  void SpawnDummyAnimator();
  // The double figure's transform; null while there is none.
  eng::Transform* GetDummyTransform();
  void DestroySpawnedDummyAnimator();

  // The controller skin `skinIndex` plays: an index outside the list reads as the first.
  const eng::AssetRef<eng::AnimatorController>* ControllerForSkin(std::int32_t skinIndex) const;

  void Start() override;

  static void Reflect(eng::TypeBuilder<PlayerSkinsManager>& t);
};

}  // namespace game
