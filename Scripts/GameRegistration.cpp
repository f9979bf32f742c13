#include "Scripts/GameRegistration.hpp"

namespace game {

void RegisterGameComponents() {}

eng::GameSetup MakeGameSetup() {
  eng::GameSetup setup;
  setup.title = "Shardfall";
  setup.openingScene = "Opening";
  setup.runStartScene = "Stage-Blue Portal First";
  setup.portalOnlyScenes = {"Stage1-1", "Stage1-2", "Stage1-3", "Stage2-1", "Stage2-2", "Stage2-3",
                            "Stage3-1", "Stage3-2", "Stage3-3", "Stage-Blue Portal", "Stage-Village-Jungle",
                            "Stage-Jungle-1", "Stage-Desert-1", "Stage-Snow-1"};
  setup.registerComponents = RegisterGameComponents;
  return setup;
}

}  // namespace game
