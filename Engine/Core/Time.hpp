#pragma once
// The clocks. Each piece of the engine says which clock drives it:
//  - frame updates, timed routines, delayed calls and delayed destroys run on
//    scaled time (stand still at time scale 0);
//  - the physics step runs on scaled time in fixed steps of `fixedDeltaTime`;
//  - UI, fades and input run on unscaled time.
#include <cstdint>

namespace eng {

struct TimeState {
  float deltaTime = 0;          // scaled; equals fixedDeltaTime inside a physics step
  float unscaledDeltaTime = 0;  // real frame time (fixed in headless runs)
  double time = 0;              // scaled game clock
  double unscaledTime = 0;      // unscaled game clock
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;                   // 0 pauses, 1 is normal, 2 the developer speed-up
  float maximumDeltaTime = 1.0f / 3.0f;  // catch-up clamp for one frame
  int64_t frameCount = 0;
  bool inFixedStep = false;
  // How far scaled time has run past the last physics step, as a share of a
  // step (0..1), after this frame's steps: drawing places bodies that far
  // between their last two step poses. Nothing in the simulation reads it.
  float fixedStepFraction = 0;
};

// The current world's clocks.
const TimeState& Time();
void SetTimeScale(float scale);

}  // namespace eng
