#pragma once
// Losing the window's focus or going to the background pauses play and
// sound, and nothing resumes by itself: a player who comes back finds the
// game where they left it. Pause resumes a game paused this way, at the pace
// it had.
//
// A game that was already paused when the focus went (a death screen) stays
// the game's to resume: only its sound is held, and lets go when the focus
// comes back.
//
// A game with a pause menu of its own takes the pause over with a focus-loss
// handler: on each focus loss (after the controls were released, between
// frames) the handler is called, and when it answers true the game has
// paused itself (its menu is up), so the engine holds only the sound, as for
// a game already paused. An answer of false (no menu can open now: a scene
// change, a menu scene) leaves the pause to the engine as above. The handler
// is the game's to clear (an empty handler) before what it calls goes.
//
// The app feeds it the window's focus events (and the input script's "app"
// actions), then calls AfterEvents once the frame's events are in.
#include <functional>

namespace eng {

using FocusLossHandler = std::function<bool()>;
void SetFocusLossHandler(FocusLossHandler handler);

class Input;
class World;

class FocusPause {
 public:
  void FocusLost(World& world);
  void FocusGained();
  void AfterEvents(World& world, const Input& input);

  bool holdsPlay() const { return holdsPlay_; }

 private:
  bool holdsPlay_ = false;
  bool holdsSound_ = false;
  float resumeTimeScale_ = 1;
};

}  // namespace eng
