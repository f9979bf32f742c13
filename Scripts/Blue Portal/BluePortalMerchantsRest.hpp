#pragma once
// The hideout's rest spot (the scene object "Merchants-Rest Manager"):
// interacting there ends the run resting. The HUD goes at once and, a second
// later, the game pauses into the end-of-run menu, which reads `resting` to
// show the resting ending and its gold bonus.
//
// A run never rests in the scene it started in: there the spot's trigger is
// switched off when it starts. (Only the hideout reached between biomes
// carries a rest spot; the run-start hideout has none.)
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class GameManager;

class BluePortalMerchantsRest : public eng::Component {
  ENG_COMPONENT(BluePortalMerchantsRest)
 public:
  static constexpr float kRestingDelay = 1;

  // ---- Content ----
  eng::Handle<eng::Object> interractText;

  // ---- Run-time state ----
  eng::Handle<GameManager> gameController;
  bool collideWithPlayer = false;
  bool resting = false;  // read by the end-of-run menu

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<BluePortalMerchantsRest>& t);

 private:
  eng::Routine Resting(float delay);
};

}  // namespace game
