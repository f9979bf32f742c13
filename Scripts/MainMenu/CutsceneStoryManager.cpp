/*
 * Runs a paged story in front of the main menu. Awake finds the black overlay and the sound
 * component, and Start shows the first page and connects the next buttons. From then on each press
 * goes through ShowNextObject, which starts a routine that swaps pages behind the fade. Update
 * only counts down the delay that this routine checks before it accepts a press. Leaving goes
 * through NextToMainMenu, whose routine waits and then loads the menu scene.
 */
#include "Scripts/MainMenu/CutsceneStoryManager.hpp"

#include <algorithm>
#include <string>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/Button.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MainMenu/BlackScreenTransition.hpp"
#include "Scripts/SceneNames.hpp"

namespace game {

namespace {
constexpr float kHideButtonToPage = 0.5f;
constexpr float kNextChangeAfter = 1.0f;
constexpr float kToMainMenuDelay = 1.0f;

void Show(const eng::Handle<eng::Object>& o, bool on) {
  if (eng::Object* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

void CutsceneStoryManager::Awake() {
  if (eng::Object* overlay = BlackScreenTransition::Find(world())) {
    fadeInFadeOutEffect = overlay;
    fo_anim = overlay->GetComponent<eng::Animator>();
  }
  Show(skipButton, true);
  audioManager = GetComponent<AudioManager>();
  // Comes after the overlay lookup, because without a stored overlay this call returns at once and
  // no fade plays.
  SpawningFadeInFadeOut(1);
}

void CutsceneStoryManager::Start() {
  for (int i = 0; i < int(objectsToShow.size()); ++i) Show(objectsToShow[std::size_t(i)], i == startingIndex);
  // The click handlers capture a handle, not a raw pointer, and test it on each press, so a click
  // does nothing once the handle no longer resolves.
  eng::Handle<CutsceneStoryManager> self(this);
  for (const auto& button : nextButtons)
    if (eng::ui::Button* b = button.Get())
      b->onClick.Add([self] {
        if (CutsceneStoryManager* story = self.Get()) story->ShowNextObject();
      });
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping("BGM");
}

void CutsceneStoryManager::Update() {
  // The value may end slightly below zero after the last frame's step, which is why the routine
  // tests for greater than zero and not for equality.
  if (delayCanCalled > 0) delayCanCalled -= eng::Time().deltaTime;
}

void CutsceneStoryManager::PlayCue(const char* cue) {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping(cue);
}

void CutsceneStoryManager::ShowNextObject() {
  PlayCue("Click");
  SpawningFadeInFadeOut(2);
  StartRoutine(ShowNextObjectWithDelay());
}

eng::Routine CutsceneStoryManager::ShowNextObjectWithDelay() {
  if (delayCanCalled > 0) co_return;
  // Set before the first wait, so a press during the change is turned away: one made 0.4 s later
  // finds about 0.6 s left and ends here.
  delayCanCalled = kNextChangeAfter;
  const int count = int(objectsToShow.size());
  if (count == 0) co_return;
  // The empty case has to return first, since std::clamp needs an upper bound that is not below
  // the lower one.
  const int page = std::clamp(currentIndex, 0, count - 1);
  // The button list may be shorter than the page list; a page without a button still turns.
  if (std::size_t(page) < nextButtons.size())
    if (eng::ui::Button* b = nextButtons[std::size_t(page)].Get()) b->object().SetActive(false);
  co_await eng::WaitSeconds{kHideButtonToPage};
  Show(objectsToShow[std::size_t(page)], false);
  co_await eng::WaitSeconds{switchDelay};
  // With three pages index 1 becomes 2, and index 2 is clamped from 3 back to 2.
  currentIndex = std::clamp(currentIndex + 1, 0, count - 1);
  Show(objectsToShow[std::size_t(currentIndex)], true);
}

void CutsceneStoryManager::NextToMainMenu() {
  PlayCue("Click");
  SpawningFadeInFadeOut(3);
  StartRoutine(LoadingMainMenu());
}

eng::Routine CutsceneStoryManager::LoadingMainMenu() {
  co_await eng::WaitSeconds{kToMainMenuDelay};
  world().LoadScene(std::string(scenes::kMainMenu));
}

void CutsceneStoryManager::SpawningFadeInFadeOut(int index) {
  eng::Object* overlay = fadeInFadeOutEffect.Get();
  if (!overlay) return;
  switch (index) {
    case 1:
      BlackScreenTransition::Play(*overlay, BlackScreenTransition::kFadeIn);
      break;
    case 2:
      BlackScreenTransition::Play(*overlay, BlackScreenTransition::kFadeInFadeOut);
      break;
    case 3:
      BlackScreenTransition::Play(*overlay, BlackScreenTransition::kFadeOut);
      break;
    default:
      // No animation trigger is sent here, so the overlay appears in whatever state it has.
      overlay->SetActive(true);
      break;
  }
}

void CutsceneStoryManager::Reflect(eng::TypeBuilder<CutsceneStoryManager>& t) {
  t.Field("objectsToShow", &CutsceneStoryManager::objectsToShow)
      .Field("nextButtons", &CutsceneStoryManager::nextButtons)
      .Field("switchDelay", &CutsceneStoryManager::switchDelay)
      .Field("startingIndex", &CutsceneStoryManager::startingIndex)
      .Field("skipButton", &CutsceneStoryManager::skipButton)
      .State("currentIndex", &CutsceneStoryManager::currentIndex)
      .State("fadeInFadeOutEffect", &CutsceneStoryManager::fadeInFadeOutEffect)
      .State("fo_anim", &CutsceneStoryManager::fo_anim)
      .State("delayCanCalled", &CutsceneStoryManager::delayCanCalled)
      .State("audioManager", &CutsceneStoryManager::audioManager)
      .Op("ShowNextObject", &CutsceneStoryManager::ShowNextObject)
      .Op("NextToMainMenu", &CutsceneStoryManager::NextToMainMenu)
      .Op("SpawningFadeInFadeOut", &CutsceneStoryManager::SpawningFadeInFadeOut);
}

}  // namespace game
