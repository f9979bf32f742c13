#pragma once
// Stand-in for the pause menu's screen fades until that menu exists: on the
// gameplay canvas ("CanvasManager"), a black overlay over everything (the
// object tagged "FadeInFadeOut") that portals and the spawn intro fade.
//   FadeIn(delay)        from black to the picture (a scene begins)
//   FadeOut(delay)       from the picture to black, staying black
//   FadeInFadeOut(delay) to black, a moment of black, and back (a portal or
//                        teleporter leaves; the next scene's FadeIn takes over)
// Each starts after `delay` seconds of game time; the fade itself runs on
// the real clock, so a paused game still finishes it. A new fade replaces
// the one running.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace eng::ui {
class Image;
}

namespace game {

class InterimScreenFade : public eng::Component {
  ENG_COMPONENT(InterimScreenFade)
 public:
  // ---- Content ----
  eng::Handle<eng::ui::Image> blackScreen;  // full screen, hidden while clear
  float fadeSeconds = 0.4f;                 // one way
  float holdSeconds = 0.6f;                 // black between the two ways of FadeInFadeOut

  // ---- Run-time state ----
  float alpha = 0;

  void Awake() override;

  void FadeIn(float delay);
  void FadeOut(float delay);
  void FadeInFadeOut(float delay);

  static void Reflect(eng::TypeBuilder<InterimScreenFade>& t);

 private:
  enum class Kind { In, Out, InOut };
  void Begin(Kind kind, float delay);
  eng::Routine Fading(Kind kind, float delay);
  eng::Routine Towards(float target);
  void SetAlpha(float value);

  eng::RoutineId running_{};
  bool hasRunning_ = false;
};

}  // namespace game
