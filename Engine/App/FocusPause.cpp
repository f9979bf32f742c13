#include "Engine/App/FocusPause.hpp"

#include <utility>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"

namespace eng {
namespace {

FocusLossHandler& Handler() {
  static FocusLossHandler handler;
  return handler;
}

}  // namespace

void SetFocusLossHandler(FocusLossHandler handler) { Handler() = std::move(handler); }

void FocusPause::FocusLost(World& world) {
  // A copy: the handler may replace itself while it runs.
  const FocusLossHandler handler = Handler();
  const bool gamePausedItself = !holdsPlay_ && handler && handler();
  if (!gamePausedItself && !holdsPlay_ && world.time().timeScale > 0) {
    holdsPlay_ = true;
    resumeTimeScale_ = world.time().timeScale;
    world.SetTimeScale(0);
  }
  holdsSound_ = true;
  PauseAll();
}

void FocusPause::FocusGained() {
  // Play held by focus loss waits for the player; a game paused on its own only had its sound held.
  if (holdsSound_ && !holdsPlay_) {
    holdsSound_ = false;
    ResumeAll();
  }
}

void FocusPause::AfterEvents(World& world, const Input& input) {
  if (!holdsPlay_ || !input.WasPressed(Control::Pause)) return;
  holdsPlay_ = false;
  holdsSound_ = false;
  world.SetTimeScale(resumeTimeScale_);
  ResumeAll();
}

}  // namespace eng
