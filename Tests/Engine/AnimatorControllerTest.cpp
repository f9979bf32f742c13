// Reading controllers: the three ways to give a state its frames, event
// times by frame, and the content mistakes the loader names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/Animation.hpp"
#include "Engine/Anim/AnimatorController.hpp"
#include "Engine/Core/Json.hpp"

namespace {

using eng::AnimatorController;

// Points the shared asset store at the animation test data, then puts the earlier content root
// back so that other tests in the process keep their own.
class AnimatorControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the root is replaced, as the store would otherwise only return the test folder.
    previousRoot_ = eng::Assets().contentRoot();
    eng::Assets().SetContentRoot(std::string(SHARDFALL_TEST_DATA) + "/Anim");
    eng::RegisterRenderAssetLoaders();
    eng::RegisterAnimationAssetLoaders();
  }
  void TearDown() override { eng::Assets().SetContentRoot(previousRoot_); }

 private:
  std::string previousRoot_;
};

// Loads one controller that covers the different ways to give frames: a clip of a sheet, frame
// names within a sheet, a full sprite path, and no frames at all.
TEST_F(AnimatorControllerTest, ReadsStatesFramesEventsAndTransitions) {
  std::string error;
  auto c = eng::Assets().Load<AnimatorController>("Animations/Hero.controller.json", error);
  ASSERT_TRUE(c) << error;
  // The count is asserted before states are indexed. The entry is itself an index into this list,
  // as are the results of FindState used below.
  ASSERT_EQ(c->states.size(), 5u);
  EXPECT_EQ(c->states[size_t(c->entry)].name, "Idle");

  const auto& idle = c->states[size_t(c->FindState("Idle"))];
  ASSERT_EQ(idle.frames.size(), 2u);
  EXPECT_EQ(idle.frames[1]->frameName, "idle_1");
  EXPECT_FLOAT_EQ(idle.fps, 4);
  // Two frames at 4 fps last 2 / 4 = 0.5 s. The length is derived from the frames here, while the
  // frameless Jump state has the same length without them.
  EXPECT_FLOAT_EQ(idle.length, 0.5f);
  ASSERT_EQ(idle.events.size(), 1u);
  EXPECT_FLOAT_EQ(idle.events[0].time, 0.25f) << "frame 1 at 4 fps";

  const auto& hit = c->states[size_t(c->FindState("Hit"))];
  EXPECT_FALSE(hit.loop) << "taken from the sheet's clip";
  EXPECT_FLOAT_EQ(hit.speed, 2);
  // The argument is optional on an event, so it is dereferenced to reach the number.
  EXPECT_EQ(*hit.events[0].argument, 7);

  const auto& run = c->states[size_t(c->FindState("Run"))];
  EXPECT_EQ(run.frames[0]->frameName, "idle_1") << "frame names of the state's sheet";
  EXPECT_TRUE(run.loop);
  const auto& dead = c->states[size_t(c->FindState("Dead"))];
  EXPECT_EQ(dead.frames[0]->frameName, "hit_1") << "a full sprite path";
  const auto& jump = c->states[size_t(c->FindState("Jump"))];
  EXPECT_TRUE(jump.frames.empty());
  EXPECT_FLOAT_EQ(jump.length, 0.5f);

  ASSERT_EQ(c->transitions.size(), 8u);
  // A transition from any state holds a marker in place of a state index, so code that follows it
  // must test for the marker before indexing.
  EXPECT_EQ(c->transitions[0].from, eng::AnimatorTransition::kAnyState);
  EXPECT_EQ(c->parameters[size_t(c->FindParameter("isGrounded"))].defaultBool, true);
  EXPECT_EQ(c->parameters[size_t(c->FindParameter("Combo"))].defaultInt, 1);
}

// Each entry pairs a broken controller with a piece of text its error must contain, so the loader
// has to name the culprit and not just refuse the file.
TEST_F(AnimatorControllerTest, ContentMistakesAreNamed) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Some cases turn on arithmetic. An event at 1.5 s lies beyond a clip of 1 s, and an event given
  // by frame has no time if the state has no frames. The default 10000000000 is above the int
  // limit of 2147483647, -1e39 is beyond the range of a float, and 1e-30 fps would give one frame
  // a length of 1e30 s.
  const std::vector<Case> cases = {
      {R"({"states": []})", "at least one state"},
      {R"({"parameters": [{"name": "A", "type": "string"}], "states": [{"name": "S"}]})", "parameter 'A'"},
      {R"({"parameters": [{"name": "A", "type": "int", "default": 1.5}], "states": [{"name": "S"}]})", "whole number"},
      {R"({"parameters": [{"name": "A", "type": "bool"}, {"name": "A", "type": "bool"}], "states": [{"name": "S"}]})",
       "twice"},
      {R"({"states": [{"name": "S"}, {"name": "S"}]})", "state 'S': declared twice"},
      {R"({"states": [{"name": "S"}], "entry": "T"})", "entry state 'T'"},
      {R"({"states": [{"name": "S", "sheet": "Sprites/none.sheet.json", "clip": "idle"}]})", "Sprites/none"},
      {R"({"states": [{"name": "S", "sheet": "Sprites/hero.sheet.json", "clip": "fly"}]})", "no clip 'fly'"},
      {R"({"states": [{"name": "S", "sheet": "Sprites/hero.sheet.json", "frames": ["nope"]}]})", "nope"},
      {R"({"states": [{"name": "S", "frames": ["Sprites/hero.sheet.json#idle_0"], "fps": 0}]})", "fps"},
      {R"({"states": [{"name": "S", "length": 1, "events": [{"time": 1.5, "operation": "X"}]}]})", "outside the clip"},
      {R"({"states": [{"name": "S", "length": 1, "events": [{"frame": 0, "operation": "X"}]}]})", "without frames"},
      {R"({"states": [{"name": "S", "length": 1, "events": [{"time": 0}]}]})", "\"operation\""},
      {R"({"states": [{"name": "S", "length": 1, "events": [{"time": 0, "operation": "X", "argument": [1]}]}]})",
       "argument"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T"}]})", "unknown state 'T'"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S",
          "conditions": [{"param": "Q", "mode": "If"}]}]})",
       "unknown parameter 'Q'"},
      {R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "S"}],
          "transitions": [{"from": "Any", "to": "S", "conditions": [{"param": "F", "mode": "If"}]}]})",
       "does not apply to number"},
      {R"({"parameters": [{"name": "B", "type": "trigger"}], "states": [{"name": "S"}],
          "transitions": [{"from": "Any", "to": "S", "conditions": [{"param": "B", "mode": "Greater"}]}]})",
       "does not apply to bool"},
      {R"({"states": [{"name": "Any"}]})", "reserved"},
      // Paths stay under the content root; numbers stay finite and in range.
      {R"({"states": [{"name": "S", "sheet": "/etc/passwd", "clip": "idle"}]})", "not a path under the content"},
      {R"({"states": [{"name": "S", "frames": ["../../x.png"]}]})", "not a path under the content"},
      {R"({"states": [{"name": "S", "length": 1e300}]})", "\"length\" must lie within"},
      {R"({"states": [{"name": "S", "frames": ["Sprites/hero.sheet.json#idle_0"], "fps": 1e-30}]})", "too small"},
      {R"({"parameters": [{"name": "A", "type": "int", "default": 1e15}], "states": [{"name": "S"}]})", "whole number"},
      {R"({"parameters": [{"name": "A", "type": "int", "default": 10000000000}], "states": [{"name": "S"}]})",
       "fits an int"},
      {R"({"parameters": [{"name": "A", "type": "float", "default": -1e39}], "states": [{"name": "S"}]})",
       "\"default\" must be a number within"},
  };
  // A failure prints the JSON and the message received, since the loop gives no other hint about
  // which entry went wrong.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimatorController::FromJson(eng::Json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << "\n  said: " << error;
  }
  // A file that cannot be found follows the same convention as bad content: a null result and a
  // message in the error string.
  std::string error;
  EXPECT_FALSE(eng::Assets().Load<AnimatorController>("Animations/Missing.controller.json", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
