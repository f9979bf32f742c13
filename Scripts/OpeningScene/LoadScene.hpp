#pragma once
// The opening scene's way out: loads the story cutscene and reports that the
// game started. The scene binds NextScene to its tap-to-start button and, so
// the title never waits forever, may also move on by itself after
// `nextSceneAfter` seconds.
#include "Engine/Core/Component.hpp"

namespace game {

class LoadScene : public eng::Component {
  ENG_COMPONENT(LoadScene)
 public:
  float nextSceneAfter = 0;  // seconds until the scene moves on by itself; 0 or less: only when bound

  void Start() override;
  void NextScene();

  static void Reflect(eng::TypeBuilder<LoadScene>& t);
};

}  // namespace game
