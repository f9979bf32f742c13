/*
 * Advances the run clock once per frame and mirrors it into the HUD. Update first derives from the
 * active scene whether the clock stands still, then adds the frame's time, rolls over full minutes
 * and redraws the digits. An empty word has two uses here: from StoppedSceneWord it means that the
 * clock runs, and in ShowDifficultyWord it leaves the label alone.
 */
#include "Scripts/Timer.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/SceneNames.hpp"

namespace game {

namespace {
constexpr float kSecondsPerMinute = 60;
// Developer speed-up: doubles the game's pace and jumps close to the next minute.
constexpr std::string_view kFastForwardKey = "M";
constexpr float kFastForwardTimeScale = 2;
constexpr float kFastForwardSeconds = 55;
}  // namespace

// Only the minutes where the word changes are listed. Minute 4 gives an empty word, so "HARD"
// stays on the label until minute 6.
std::string_view Timer::DifficultyWordAt(std::int32_t minutes) {
  if (minutes >= 15) return "RRRRAAAAAAAAAAA!!!!!!";
  switch (minutes) {
    case 0:
    case 1:
    case 2:
    case 3:
      return "HARD";
    case 6:
      return "VERY HARD";
    case 9:
      return "INSANE!";
    case 12:
      return "IMPOSSIBLE!";
    default:
      return {};
  }
}

std::string_view Timer::StoppedSceneWord(std::string_view sceneName) {
  if (sceneName == scenes::kPreparationScene) return "The Village";
  if (scenes::IsHideout(sceneName)) return "Merchants Hideout";
  return {};
}

std::string Timer::ClockDigits(std::int32_t value) {
  std::string digits = std::to_string(value);
  return value < 10 ? "0" + digits : digits;
}

void Timer::Awake() {
  if (difficultyFill) difficultyFill->SetFillAmount(0);
}

void Timer::Update() {
  sceneActive = world().activeSceneName();

  std::string_view stoppedWord = StoppedSceneWord(sceneActive);
  timerStop = !stoppedWord.empty();
  ShowDifficultyWord(timerStop ? stoppedWord : DifficultyWordAt(timerMinutesCounter));

  // Handled before the stop check, so it also takes effect in a stopped scene. Setting 55 leaves 5
  // counted seconds to the next minute.
  if (eng::GetInput().DevKeyPressed(kFastForwardKey)) {
    world().SetTimeScale(kFastForwardTimeScale);
    timerCounterSeconds = kFastForwardSeconds;
  }

  if (timerStop) {
    // A minute that completed on the last frame before a hideout must not
    // keep signalling through the whole stay: prices and spawners would rise
    // on every frame of it.
    minutesIncrementing = false;
    return;
  }

  float dt = world().time().deltaTime;
  timerCounterSeconds += dt;
  // The bar does not restart with the minutes: each full minute adds 60 * 0.0009 = 0.054.
  if (difficultyFill && difficultyFill->fillAmount() <= 1)
    difficultyFill->SetFillAmount(difficultyFill->fillAmount() + dt * kFillPerSecond);

  if (timerCounterSeconds >= kSecondsPerMinute) {
    timerMinutesCounter += 1;
    minutesIncrementing = true;
    // The call at the top of this update used the old count, so the new word is shown here to
    // appear on the same frame as the signal.
    ShowDifficultyWord(DifficultyWordAt(timerMinutesCounter));
    // The remainder is dropped: 60.01 becomes 0, not 0.01.
    timerCounterSeconds = 0;
  } else {
    minutesIncrementing = false;
  }

  ShowClock();
}

void Timer::ShowDifficultyWord(std::string_view word) {
  if (!word.empty() && textDifficulty) textDifficulty->text = std::string(word);
}

void Timer::ShowClock() {
  if (textMeshMinutes) textMeshMinutes->text = ClockDigits(timerMinutesCounter);
  // The cast truncates, so 59.9 shows as "59" and the field does not reach "60".
  if (textMeshSeconds) textMeshSeconds->text = ClockDigits(static_cast<std::int32_t>(timerCounterSeconds));
}

void Timer::Reflect(eng::TypeBuilder<Timer>& t) {
  t.Field("textMeshMinutes", &Timer::textMeshMinutes)
      .Field("textMeshSeconds", &Timer::textMeshSeconds)
      .Field("textDifficulty", &Timer::textDifficulty)
      .Field("difficultyFill", &Timer::difficultyFill)
      .State("timerCounterSeconds", &Timer::timerCounterSeconds)
      .State("timerMinutesCounter", &Timer::timerMinutesCounter)
      .State("minutesIncrementing", &Timer::minutesIncrementing)
      .State("timerStop", &Timer::timerStop)
      .State("sceneActive", &Timer::sceneActive);
}

}  // namespace game
