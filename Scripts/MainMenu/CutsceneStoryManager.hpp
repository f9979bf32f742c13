#pragma once
// The story before the main menu: pages shown one at a time, each with its
// own next button, changed behind the shared black fade
// (BlackScreenTransition.hpp). The last page's button and the skip button
// lead to "MainMenu".
//
// A next press clicks and fades at once, but changes the page only when the
// last change is at least 1 s old (`delayCanCalled`): a double tap turns one
// page. The change hides the page's button, 0.5 s later the page, and
// `switchDelay` later shows the next one. On the last page the index stays
// where it is, so its next button hides the page and shows it again; only
// NextToMainMenu (fade out, 1 s, load the menu) leaves.
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace eng {
class Animator;
}
namespace eng::ui {
class Button;
}

namespace game {

class AudioManager;

class CutsceneStoryManager : public eng::Component {
  ENG_COMPONENT(CutsceneStoryManager)
 public:
  // ---- Content ----
  std::vector<eng::Handle<eng::Object>> objectsToShow;    // the pages, in order
  std::vector<eng::Handle<eng::ui::Button>> nextButtons;  // one per page
  float switchDelay = 1;
  int startingIndex = 0;
  eng::Handle<eng::Object> skipButton;

  // ---- Run-time state ----
  int currentIndex = 0;
  eng::Handle<eng::Object> fadeInFadeOutEffect;
  eng::Handle<eng::Animator> fo_anim;
  float delayCanCalled = 1;
  eng::Handle<AudioManager> audioManager;  // the cutscene's own table, on this object

  void ShowNextObject();
  void NextToMainMenu();
  // 1 fades in, 2 to black and back, 3 out; other values only show the overlay.
  void SpawningFadeInFadeOut(int index);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<CutsceneStoryManager>& t);

 private:
  eng::Routine ShowNextObjectWithDelay();
  eng::Routine LoadingMainMenu();
  void PlayCue(const char* cue);
};

}  // namespace game
