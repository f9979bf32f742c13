#include "Scripts/OpeningScene/LoadScene.hpp"

#include <string>

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/SceneNames.hpp"

namespace game {

namespace {
const eng::OperationName kNextScene{"LoadScene", "NextScene"};
}  // namespace

void LoadScene::Start() {
  if (nextSceneAfter > 0) Invoke(kNextScene, nextSceneAfter);
}

void LoadScene::NextScene() {
  // A tap before the wait is over leaves now; the wait must not log the start again.
  CancelInvoke(kNextScene);
  world().LoadScene(std::string(scenes::kCutscene));
  AnalyticsManager::Instance().StartingApplication();
}

void LoadScene::Reflect(eng::TypeBuilder<LoadScene>& t) {
  t.Field("nextSceneAfter", &LoadScene::nextSceneAfter).Op("NextScene", &LoadScene::NextScene);
}

}  // namespace game
