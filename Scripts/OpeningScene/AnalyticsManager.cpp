/*
 * Forwards the game's events to the engine's analytics service through a component that Instance()
 * finds or creates. Start() asks the service to initialize, and the answer arrives in
 * OnServiceAnswered, which tells the listeners and, on success, turns collection on. Instance(),
 * Awake() and OnDestroy() share the static handle `instance`, which counts only while its
 * component belongs to the current world.
 */
#include "Scripts/OpeningScene/AnalyticsManager.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/Util/Log.hpp"

namespace game {

void AnalyticsManager::Reflect(eng::TypeBuilder<AnalyticsManager>& t) {
  t.Op("OneStringParameterAnalytics", &AnalyticsManager::OneStringParameterAnalytics)
      .Op("StartingApplication", &AnalyticsManager::StartingApplication)
      .Op("TutorialScene", &AnalyticsManager::TutorialScene)
      .Op("StartingGameScene", &AnalyticsManager::StartingGameScene);
}

AnalyticsManager& AnalyticsManager::Instance() {
  eng::World& world = eng::CurrentWorld();
  // A wrapper left in another world (tests build several) is not this world's.
  if (AnalyticsManager* known = instance.Get(); known && &known->world() == &world) return *known;
  // Covers a call made before the scene's own wrapper has run Awake: adopting that one avoids
  // creating a second.
  if (auto* found = world.FindObjectOfType<AnalyticsManager>()) {
    instance = found;
    return *found;
  }
  eng::Object* holder = world.CreateObject("AnalyticsManager");
  auto* created = holder->AddComponent<AnalyticsManager>();
  world.DontDestroyOnLoad(holder);
  instance = created;
  return *created;
}

void AnalyticsManager::Awake() {
  AnalyticsManager* known = instance.Get();
  // A second wrapper in the same world leaves the first one known.
  if (!known || &known->world() != &world()) instance = this;
}

void AnalyticsManager::Start() {
  // The answer may come after this component is gone; the handle then yields null and the answer
  // is dropped.
  eng::Handle<AnalyticsManager> self(this);
  eng::Analytics().Initialize([self](const eng::AnalyticsStartResult& result) {
    if (AnalyticsManager* me = self.Get()) me->OnServiceAnswered(result.ok, result.error);
  });
}

void AnalyticsManager::OnDestroy() {
  // A duplicate being destroyed must not clear the handle to the wrapper still in use.
  if (instance.Get() == this) instance.Reset();
}

void AnalyticsManager::OnServiceAnswered(bool ok, const std::string& error) {
  if (!ok) {
    InitializationFailedEvent failure{error};
    for (auto& listener : OnInitializationFailed) listener(failure);
    return;
  }
  for (auto& listener : OnInitialized) listener();
  eng::Analytics().SetCollectionEnabled(true);
  eng::Log("Analytics ready: collection enabled");
}

void AnalyticsManager::OneStringParameterAnalytics(const std::string& text1) { eng::Analytics().LogEvent(text1); }

void AnalyticsManager::IntParameterAnalytics(const std::string& text1, const std::string& text2, int value) {
  eng::Analytics().LogEvent(text1, text2, value);
}

void AnalyticsManager::StartingApplication() { eng::Analytics().LogEvent(eng::analyticsevents::kLogin); }
void AnalyticsManager::TutorialScene() { eng::Analytics().LogEvent(eng::analyticsevents::kTutorialBegin); }
void AnalyticsManager::StartingGameScene() { eng::Analytics().LogEvent(eng::analyticsevents::kLevelStart); }

}  // namespace game
