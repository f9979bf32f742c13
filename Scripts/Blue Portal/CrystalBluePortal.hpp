#pragma once
// A blue portal: the door beside a rebuilt crystal portal into the merchants'
// hideout (`doorToBlueArea`), or a way out of the hideout to the next biome
// (`teleportingMerchant`); with neither flag set the way out is taken by
// touch alone. An interactive portal shows its hint while the player stands
// at it.
//
// The way out teleports the player out and, 0.5 s later, loads one of three
// stages drawn from the list that follows the last stage the run left
// (GameManager::lastScene): after a Jungle stage `scene2`, after a Desert one
// `scene3`, after a Snow one `scene1` again; with no stage yet (a run that
// starts in the hideout) `scene1`, and "HasPlayed" becomes 1.
//
// The door fades the screen and, 0.5 s later, loads the hideout
// "Stage-Blue Portal".
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class GameManager;

class CrystalBluePortal : public eng::Component {
  ENG_COMPONENT(CrystalBluePortal)
 public:
  static constexpr float kLeaveAfter = 0.5f;

  // ---- Content ----
  bool doorToBlueArea = false;
  bool teleportingMerchant = false;
  eng::Handle<eng::Object> interractText;
  std::vector<std::string> scene1;  // the first biome's stages
  std::vector<std::string> scene2;
  std::vector<std::string> scene3;

  // ---- Run-time state ----
  eng::Handle<GameManager> gameManager;
  bool collideWithPlayer = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  eng::Routine LoadToBluePortal(float delay);
  eng::Routine LoadToNextSceneBluePortal(float dur);

  // The list the way out draws from after `lastScene`; `firstVisit` is set
  // when no stage has been left yet.
  const std::vector<std::string>& NextSceneList(std::string_view lastScene, bool& firstVisit) const;

  static void Reflect(eng::TypeBuilder<CrystalBluePortal>& t);

 private:
  bool Interactive() const { return doorToBlueArea || teleportingMerchant; }
};

}  // namespace game
