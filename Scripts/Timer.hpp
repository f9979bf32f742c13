#pragma once
// The run timer, on the gameplay controller's object: the minutes and seconds
// spent in combat scenes, the difficulty word that hardens as the minutes
// pass, and the difficulty bar. Spawners, portals, merchants and orbs read its
// minute counter and the one-frame signal that a minute has completed; many
// pieces read `sceneActive` to know where the run is.
//
// The clock stands still in the tutorial and in the merchants' hideouts.
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Text;
class Image;
}  // namespace eng::ui

namespace game {

class Timer : public eng::Component {
  ENG_COMPONENT(Timer)
 public:
  eng::Handle<eng::ui::Text> textMeshMinutes;
  eng::Handle<eng::ui::Text> textMeshSeconds;
  eng::Handle<eng::ui::Text> textDifficulty;
  eng::Handle<eng::ui::Image> difficultyFill;  // fills from 0 to 1 over the run

  float timerCounterSeconds = 0;  // seconds into the current minute
  std::int32_t timerMinutesCounter = 0;
  bool minutesIncrementing = false;  // true only on the frame a minute completes
  bool timerStop = false;            // the clock stands still in this scene
  std::string sceneActive;           // the active scene, refreshed every frame

  // How fast the difficulty bar fills, per second of play (full after about 1111 s).
  static constexpr float kFillPerSecond = 0.0009f;

  void Awake() override;
  void Update() override;

  // The word a minute count names; empty for the minutes that keep the word shown before.
  static std::string_view DifficultyWordAt(std::int32_t minutes);
  // The word the clock shows in a scene where it stands still; empty where it runs.
  static std::string_view StoppedSceneWord(std::string_view sceneName);
  // A clock field: decimal, with a leading "0" below ten.
  static std::string ClockDigits(std::int32_t value);

  static void Reflect(eng::TypeBuilder<Timer>& t);

 private:
  void ShowDifficultyWord(std::string_view word);
  void ShowClock();
};

}  // namespace game
