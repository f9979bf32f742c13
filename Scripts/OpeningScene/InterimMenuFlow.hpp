#pragma once
// Keeps the way from the title to a run open while the story pages and the
// character selection are still to come: in the cutscene it leads on to the
// main menu (by itself after `nextAfter` seconds, or on a bound tap), and in
// the main menu its Start button begins a run with `characterSelected`, in
// the tutorial until a portal has been taken once, otherwise in the hideout.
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
