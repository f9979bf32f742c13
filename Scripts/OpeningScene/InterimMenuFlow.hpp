#pragma once
// Keeps the way from the menu to a run open while the character selection is
// still to come: the selection panel's Start button begins a run with
// `characterSelected`, in the tutorial until a portal has been taken once,
// otherwise in the hideout. (`NextToMainMenu` is no longer bound: the story
// cutscene leads on to the menu by itself.)
#include <string>

#include "Engine/Core/Component.hpp"

namespace game {

class InterimMenuFlow : public eng::Component {
  ENG_COMPONENT(InterimMenuFlow)
 public:
  float nextAfter = 0;  // seconds until NextToMainMenu runs by itself; 0 or less: only when bound
  std::string characterSelected = "Character-Dual";

  void Start() override;
  void NextToMainMenu();
  void StartGame();

  static void Reflect(eng::TypeBuilder<InterimMenuFlow>& t);
};

}  // namespace game
