/*
 * Moves one overlay's alpha between clear and black with nested routines. The public calls all go
 * through Begin, which stops the running fade and starts Fading; that awaits Towards for each leg,
 * and every step lands in SetAlpha. The alpha persists between fades, so a new fade-out continues
 * from wherever the last one stopped.
 */
#include "Scripts/User Interface/InterimScreenFade.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"

namespace game {

void InterimScreenFade::Awake() { SetAlpha(0); }

void InterimScreenFade::FadeIn(float delay) { Begin(Kind::In, delay); }
void InterimScreenFade::FadeOut(float delay) { Begin(Kind::Out, delay); }
void InterimScreenFade::FadeInFadeOut(float delay) { Begin(Kind::InOut, delay); }

void InterimScreenFade::Begin(Kind kind, float delay) {
  // running_ means something only while hasRunning_ is true; Fading clears the flag when it
  // finishes.
  if (hasRunning_) StopRoutine(running_);
  running_ = StartRoutine(Fading(kind, delay));
  hasRunning_ = true;
}

eng::Routine InterimScreenFade::Fading(Kind kind, float delay) {
  if (delay > 0) co_await eng::WaitSeconds{delay};
  if (kind == Kind::In) {
    // The jump to black comes after the delay, so until then the overlay stays as it was.
    SetAlpha(1);
    co_await Towards(0);
  } else {
    co_await Towards(1);
    if (kind == Kind::InOut) {
      co_await eng::WaitRealSeconds{holdSeconds};
      co_await Towards(0);
    }
  }
  hasRunning_ = false;
}

eng::Routine InterimScreenFade::Towards(float target) {
  const float rate = fadeSeconds > 0 ? 1 / fadeSeconds : 1e9f;
  // Exact comparison ends the loop because min and max clamp the last step onto the target. At 0.4
  // s the rate is 2.5, so a 0.1 s frame moves alpha by 0.25.
  while (alpha != target) {
    co_await eng::NextFrame();
    const float step = rate * world().time().unscaledDeltaTime;
    SetAlpha(target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step));
  }
}

void InterimScreenFade::SetAlpha(float value) {
  alpha = value;
  eng::ui::Image* overlay = blackScreen.Get();
  // alpha is already stored, so a fade still finishes without an overlay.
  if (!overlay) return;
  overlay->color.a = value;
  const bool shown = value > 0;
  if (overlay->object().activeSelf() != shown) overlay->object().SetActive(shown);
}

void InterimScreenFade::Reflect(eng::TypeBuilder<InterimScreenFade>& t) {
  t.Field("blackScreen", &InterimScreenFade::blackScreen)
      .Field("fadeSeconds", &InterimScreenFade::fadeSeconds)
      .Field("holdSeconds", &InterimScreenFade::holdSeconds)
      .State("alpha", &InterimScreenFade::alpha)
      .Op("FadeIn", &InterimScreenFade::FadeIn)
      .Op("FadeOut", &InterimScreenFade::FadeOut)
      .Op("FadeInFadeOut", &InterimScreenFade::FadeInFadeOut);
}

}  // namespace game
