#pragma once
// Stand-in for the pause menu's death screen until that menu exists: the
// "Dead Panel" of the gameplay canvas, opened by the character's death
// sequence, with one button that leaves the run for the main menu the way
// the pause menu will (the run's analytics, its keys cleared, the music
// stopped, the player and the canvas destroyed after the menu scene loads).
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace game {

class InterimDeadMenu : public eng::Component {
  ENG_COMPONENT(InterimDeadMenu)
 public:
  float mainMenuDelay = 1;  // seconds from the click to the menu scene
  bool leaving = false;     // a second click while leaving does nothing

  // The panel's main-menu button.
  void YesMainMenu();

  static void Reflect(eng::TypeBuilder<InterimDeadMenu>& t);

 private:
  eng::Routine LoadMainMenu(float delay);
};

}  // namespace game
