#pragma once
// Going to the background pauses play and sound, and nothing resumes by
// itself: a player who comes back finds the game where they left it. Pause
// resumes a game paused this way, at the pace it had (the pause menu takes
// this over once it exists).
//
// A game that was already paused when the focus went (a death screen) stays
// the game's to resume: only its sound is held, and lets go when the focus
// comes back.
//
// The app feeds it the window's focus events, then calls AfterEvents once the
// frame's events are in.
namespace eng {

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
