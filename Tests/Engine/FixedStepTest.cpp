// The physics step's clock: fixed steps of scaled time, carried over from
// frame to frame, at most eight in one frame with the backlog dropped beyond
// that, and a frame never longer than a third of a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.hpp"

namespace {

class StepCounter : public eng::Component {
  ENG_COMPONENT(StepCounter)
 public:
  int steps = 0;
  float stepDeltaTime = -1;  // deltaTime as a step saw it
  void FixedUpdate() override {
    ++steps;
    stepDeltaTime = eng::Time().deltaTime;
  }
  static void Reflect(eng::TypeBuilder<StepCounter>&) {}
};

// Frames of `seconds` each, `count` of them.
std::vector<float> Frames(float seconds, int count) { return std::vector<float>(static_cast<size_t>(count), seconds); }

TEST(FixedStep, StepsFollowScaledTimeCappedAndClamped) {
  struct Row {
    const char* name;
    float timeScale;
    std::vector<float> frames;       // unscaled frame times, one frame each
    std::vector<int> stepsPerFrame;  // physics steps each frame runs (empty: only the total is checked)
    int totalSteps;
    double gameTime;  // the scaled clock after the frames
  };
  const float third = 1.0f / 3.0f;
  const std::vector<Row> rows = {
      {"one step per step-long frame", 1, {0.02f, 0.02f, 0.02f}, {1, 1, 1}, 3, 0.06},
      {"a part-step is carried to the next frame", 1, {0.05f, 0.05f, 0.01f}, {2, 3, 0}, 5, 0.11},
      {"short frames wait for a whole step", 1, {0.008f, 0.008f, 0.008f}, {0, 0, 1}, 1, 0.024},
      {"a second of sixtieths keeps the pace", 1, Frames(1.0f / 60, 60), {}, 50, 1},
      {"eight steps fit in one frame", 1, {0.16f, 0.01f}, {8, 0}, 8, 0.17},
      {"beyond eight the backlog is dropped", 1, {0.3f, 0.02f}, {8, 1}, 9, 0.32},
      {"a frame is clamped to a third of a second", 0.25f, {1.0f}, {4}, 4, third * 0.25},
      {"a negative frame counts as none", 1, {-0.5f, 0.02f}, {0, 1}, 1, 0.02},
      {"time scale 2 runs twice the steps", 2, {0.02f, 0.02f, 0.01f}, {2, 2, 1}, 5, 0.1},
      {"a second of sixtieths at time scale 2", 2, Frames(1.0f / 60, 60), {}, 100, 2},
      {"time scale 2 is capped like any other", 2, {0.1f, 0.02f}, {8, 2}, 10, 0.24},
      {"time scale 0 runs none", 0, {0.02f, third}, {0, 0}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::World world;
    eng::SetCurrentWorld(&world);
    auto* counter = world.CreateObject("Counter")->AddComponent<StepCounter>();
    world.SetTimeScale(row.timeScale);
    for (size_t i = 0; i < row.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      const int before = counter->steps;
      world.Frame(row.frames[i]);
      if (i < row.stepsPerFrame.size()) {
        EXPECT_EQ(counter->steps - before, row.stepsPerFrame[i]);
      }
    }
    EXPECT_EQ(counter->steps, row.totalSteps);
    EXPECT_NEAR(world.time().time, row.gameTime, 1e-5);
    if (counter->steps > 0) {
      EXPECT_FLOAT_EQ(counter->stepDeltaTime, world.time().fixedDeltaTime);
    }
    world.Clear();
    eng::SetCurrentWorld(nullptr);
  }
}

}  // namespace
