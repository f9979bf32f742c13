/*
 * Takes the player from the death panel back to the main menu. YesMainMenu locks out repeat
 * clicks, restores the time scale and starts LoadMainMenu, which reports the run, clears its
 * stored counters, waits, and then stops the music, loads the menu scene and destroys the
 * character and canvas. The reporting comes before the wait, while the run's objects can still be
 * looked up.
 */
#include "Scripts/User Interface/InterimDeadMenu.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {

void InterimDeadMenu::YesMainMenu() {
  if (leaving) return;
  // Nothing here sets this back to false, so one instance leaves at most once.
  leaving = true;
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager))
    if (AudioManager* sounds = table->GetComponent<AudioManager>()) sounds->PlayRandomly("SFX-ButtonClick");
  // The dead panel pauses the game; the wait below runs on game time.
  world().SetTimeScale(1);
  // The delay is read from mainMenuDelay at the click; a later change to the field does not affect
  // a wait already started.
  StartRoutine(LoadMainMenu(mainMenuDelay));
}

eng::Routine InterimDeadMenu::LoadMainMenu(float delay) {
  eng::Object* controllerObject = world().FindWithTag(tags::kGameController);
  GameManager* controller = controllerObject ? controllerObject->GetComponent<GameManager>() : nullptr;
  const Timer* timer = controllerObject ? controllerObject->GetComponent<Timer>() : nullptr;
  // Held as a handle because it is used again after the wait, when the object may already be gone.
  // The name is copied now for the same reason, and is empty if there is no player.
  eng::Handle<eng::Object> player = world().FindWithTag(tags::kPlayer);
  const std::string playerName = player ? player->name() : std::string();

  AnalyticsManager& analytics = AnalyticsManager::Instance();
  auto& store = eng::Prefs();
  analytics.IntParameterAnalytics(analyticsnames::kEnemiesKilled, playerName,
                                  store.GetInt(prefkeys::kKillCounterOneStage));
  analytics.IntParameterAnalytics(analyticsnames::kItemsObtained, playerName, store.GetInt(prefkeys::kItemsObtained));
  // Without a controller only this event is skipped; the others still go out, with 0 minutes if
  // there is no timer.
  if (controller)
    analytics.IntParameterAnalytics(analyticsnames::kLastPlacePlayerDead, controller->lastScene,
                                    controller->sceneLoadedCounter);
  analytics.IntParameterAnalytics(analyticsnames::kElapsedGameTime, playerName, timer ? timer->timerMinutesCounter : 0);
  analytics.OneStringParameterAnalytics(std::string(analyticsnames::kPlayerKilledByBossPrefix) +
                                        store.GetString(prefkeys::kPlayerKilledByBoss));
  // Deleted only after the reports above have read them; the other way round, the events would
  // carry the defaults. Clearing them also keeps this run's counts out of the next one.
  store.DeleteKey(prefkeys::kItemsObtained);
  store.DeleteKey(prefkeys::kKillCounterOneStage);
  store.DeleteKey(prefkeys::kPlayerKilledByBoss);

  co_await eng::WaitSeconds{delay};

  if (eng::Object* table = world().FindWithTag(tags::kAudioManager))
    if (AudioManager* sounds = table->GetComponent<AudioManager>())
      for (const char* music : {"BGM-PreparationScene", "BGM-Jungle", "BGM-Desert", "BGM-Snow"})
        sounds->StoppingAudio(music);
  eng::Handle<eng::Object> canvas = controller ? controller->canvasGameplay : eng::Handle<eng::Object>{};
  // The canvas must stay last in this sequence, so the load request and the character's removal
  // are done before the routine loses its owner.
  world().LoadScene(std::string(scenes::kMainMenu));
  if (eng::Object* character = player.Get()) world().Destroy(character);
  // This component lives on the canvas: destroying it ends this routine too.
  if (eng::Object* root = canvas.Get()) world().Destroy(root);
}

void InterimDeadMenu::Reflect(eng::TypeBuilder<InterimDeadMenu>& t) {
  t.Field("mainMenuDelay", &InterimDeadMenu::mainMenuDelay)
      .State("leaving", &InterimDeadMenu::leaving)
      .Op("YesMainMenu", &InterimDeadMenu::YesMainMenu);
}

}  // namespace game
