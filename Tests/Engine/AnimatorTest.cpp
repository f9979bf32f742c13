// The animator: transitions, triggers, events, time, controller swaps and
// what it shows on the sprite renderer, on the controllers in Tests/Data/Anim.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Anim/Animation.hpp"
#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Log.hpp"

namespace {

using eng::Animator;
using eng::AnimatorController;

// Receives the fixtures' animation events.
class EventProbe : public eng::Component {
  ENG_COMPONENT(EventProbe)
 public:
  // Arguments of the Say events in the order they fired, which lets tests check order as well as
  // number.
  std::vector<std::string> heard;
  int steps = 0;
  // Holds the sum of the arguments and not a count, so one Hit event with argument 7 gives 7.
  int hits = 0;
  // Called while the animator is still delivering the event, so a test can change the animator in
  // the middle of its step.
  std::function<void(const std::string&)> onSay;
  void Step() { ++steps; }
  void Hit(int amount) { hits += amount; }
  void Say(std::string what) {
    heard.push_back(what);
    if (onSay) onSay(what);
  }
  // Controllers name operations by these strings, so they have to match the "operation" values in
  // the test data.
  static void Reflect(eng::TypeBuilder<EventProbe>& t) {
    t.Op("Step", &EventProbe::Step).Op("Hit", &EventProbe::Hit).Op("Say", &EventProbe::Say);
  }
};

// Builds animated objects in a world of its own and steps it by hand, so a test decides exactly
// how much time passes between two checks.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = eng::Assets().contentRoot();
    eng::Assets().SetContentRoot(std::string(SHARDFALL_TEST_DATA) + "/Anim");
    eng::RegisterRenderAssetLoaders();
    eng::RegisterAnimationAssetLoaders();
    // Component types are registered before any test builds objects, because scene content refers
    // to them by type name.
    eng::RegisterAnimationComponents();
    eng::Registry::Global().Register<EventProbe>();
    eng::SetCurrentWorld(&world);
    eng::InstallAnimation(world);
  }
  void TearDown() override {
    // Objects go first, while their world is still the current one, and the pointer is reset
    // because the world member dies soon after.
    world.Clear();
    eng::Assets().SetContentRoot(previousRoot_);
    eng::SetCurrentWorld(nullptr);
  }

  // A failed load is reported but does not stop the test, so the caller may receive a null
  // reference.
  eng::AssetRef<AnimatorController> Controller(const std::string& name) {
    std::string error;
    auto c = eng::Assets().Load<AnimatorController>("Animations/" + name + ".controller.json", error);
    EXPECT_TRUE(c) << error;
    return c;
  }
  // The renderer and probe members are overwritten on each call and describe the newest object. A
  // test with two animators has to save the first probe before making the second.
  Animator* Make(const std::string& controller, const std::string& name = "Hero") {
    eng::Object* o = world.CreateObject(name);
    renderer = o->AddComponent<eng::SpriteRenderer>();
    probe = o->AddComponent<EventProbe>();
    auto* a = o->AddComponent<Animator>();
    a->SetController(Controller(controller));
    return a;
  }
  // Runs whole frames until the given time is covered, rounding up: 0.25 s is 15 frames at 60 fps,
  // and 0.07 s becomes 5. The small tolerance keeps accumulated rounding error from adding one
  // frame too many.
  void Run(double seconds, float dt = 1.0f / 60) {
    for (double t = 0; t < seconds - 1e-6; t += dt) world.Frame(dt);
  }
  std::string State(const Animator* a) const { return a->GetCurrentAnimatorStateInfo().name; }
  // No sprite reads as an empty string, so a missing frame fails a comparison instead of
  // dereferencing null.
  std::string Shown() const { return renderer->sprite ? renderer->sprite->frameName : ""; }

  eng::World world;
  eng::SpriteRenderer* renderer = nullptr;
  EventProbe* probe = nullptr;

 private:
  std::string previousRoot_;
};

// Two frames at 4 fps make a pass of 0.5 s, so each quarter second moves the clip one frame along
// and the second one wraps it. The step event at 0.25 s is crossed once on the way.
TEST_F(AnimatorTest, ShowsTheEntryClipAndLoopsItsFrames) {
  Animator* a = Make("Hero");
  EXPECT_EQ(State(a), "Idle");
  world.Frame(1.0f / 60);
  EXPECT_EQ(Shown(), "idle_0");
  Run(0.25);  // 4 fps
  EXPECT_EQ(Shown(), "idle_1");
  Run(0.25);
  EXPECT_EQ(Shown(), "idle_0");
  EXPECT_EQ(probe->steps, 1) << "the event on frame 1 fires once per pass";
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0, 0.05);
}

// A parameter change has no effect until the next frame evaluates the conditions. Combo starts at
// 1 in this controller, so setting it to 2 is what satisfies the comparison.
TEST_F(AnimatorTest, ConditionsMoveBetweenStatesInBothDirections) {
  Animator* a = Make("Hero");
  world.Frame(1.0f / 60);
  a->SetFloat("Speed", 3);
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Run");
  EXPECT_EQ(Shown(), "idle_1") << "the new state shows its first frame at once";
  a->SetFloat("Speed", 0);
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Idle");

  // An int compared with Equals.
  a->SetInteger("Combo", 2);
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Hit");
}

// GetBool also reads triggers, which makes it possible to see that taking the transition clears
// the flag. The half second spent back in Idle would show a second jump if it did not.
TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  Animator* a = Make("Hero");
  world.Frame(1.0f / 60);
  a->SetTrigger("Jump");
  EXPECT_TRUE(a->GetBool("Jump"));
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Jump");
  EXPECT_FALSE(a->GetBool("Jump"));
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"jump"}));
  Run(0.55);  // exit time 1 on a 0.5 s state
  EXPECT_EQ(State(a), "Idle");
  Run(0.5);
  EXPECT_EQ(State(a), "Idle") << "one trigger, one jump";
  EXPECT_EQ(probe->heard.size(), 1u);

  // A trigger that no transition can take yet waits: Idle -> Jump also needs "isGrounded".
  a->SetBool("isGrounded", false);
  a->SetTrigger("Jump");
  Run(0.5);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_TRUE(a->GetBool("Jump"));
  // The waiting trigger is still set, so fulfilling the other condition is enough and the jump
  // needs no second SetTrigger.
  a->SetBool("isGrounded", true);
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Jump");
  a->ResetTrigger("Jump");
  EXPECT_FALSE(a->GetBool("Jump"));
}

// Both parameters are set before the same frame, so the order of checking decides the outcome. The
// "dead" event heard once proves that the second trigger did not restart the state.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTarget) {
  Animator* a = Make("Hero");
  world.Frame(1.0f / 60);
  a->SetFloat("Speed", 3);
  a->SetTrigger("isDead");  // both Any -> Dead and Idle -> Run pass: Any is checked first
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Dead");
  EXPECT_EQ(Shown(), "hit_1");
  a->SetTrigger("isDead");  // again, while dead: no self transition
  Run(0.5);
  EXPECT_EQ(State(a), "Dead");
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"dead"}));
}

// "isDead" is triggered by one component and set as a bool by another; both
// must work whether the controller declares it as a trigger or as a bool.
TEST_F(AnimatorTest, TriggersAndBoolsAreInterchangeableBySetter) {
  struct Case {
    const char* controller;
    bool viaTrigger;
    bool stillSetAfterwards;  // only a declared trigger is consumed
  };
  // Hero declares the parameter as a trigger and HeroSkin as a bool. Under Hero it is cleared by
  // the transition even when set through SetBool, and under HeroSkin it stays set even when set
  // through SetTrigger.
  for (const Case& c : std::vector<Case>{
           {"Hero", true, false}, {"Hero", false, false}, {"HeroSkin", true, true}, {"HeroSkin", false, true}}) {
    SCOPED_TRACE(std::string(c.controller) + (c.viaTrigger ? " SetTrigger" : " SetBool"));
    Animator* a = Make(c.controller);
    world.Frame(1.0f / 60);
    if (c.viaTrigger)
      a->SetTrigger("isDead");
    else
      a->SetBool("isDead", true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(State(a), "Dead");
    EXPECT_EQ(a->GetBool("isDead"), c.stillSetAfterwards);
    // ResetTrigger also works on the parameter declared as a bool, which after the transition is
    // still true.
    a->ResetTrigger("isDead");
    EXPECT_FALSE(a->GetBool("isDead"));
    world.Destroy(&a->object());
    world.Frame(1.0f / 60);
  }
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingAtAnyPace) {
  struct Case {
    const char* what;
    float speed;
    float dt;
    double seconds;
  };
  // 3.2 passes of a 1 s loop with events at 0, 0.5 and 1.
  for (const Case& c : std::vector<Case>{
           {"60 fps", 1, 1.0f / 60, 3.2}, {"speed 2", 2, 1.0f / 60, 1.6}, {"slow frames", 1, 0.3f, 3.4}}) {
    SCOPED_TRACE(c.what);
    Animator* a = Make("Pulse");
    a->speed = c.speed;
    // Raised to 1 so that a frame of 0.3 s stays well below the limit on a single time step.
    world.mutableTime().maximumDeltaTime = 1;
    Run(c.seconds, c.dt);
    std::map<std::string, int> count;
    // Events are counted by name. The starts fall at 0, 1, 2 and 3 s and the ends at 1, 2 and 3 s,
    // hence four against three.
    for (const auto& h : probe->heard) ++count[h];
    EXPECT_EQ(count["start"], 4) << "at entry and at each of the three wraps";
    EXPECT_EQ(count["middle"], 3);
    EXPECT_EQ(count["end"], 3);
    EXPECT_EQ(probe->heard[0], "start");
    EXPECT_EQ(probe->heard[2], "end");
    EXPECT_EQ(probe->heard[3], "start") << "the end of a pass comes before the start of the next";
    world.Destroy(&a->object());
    world.Frame(1.0f / 60);
  }
}

TEST_F(AnimatorTest, OneFrameCanSpanSeveralPassesOfAShortLoop) {
  Animator* a = Make("Pulse");
  world.Frame(1.0f / 60);
  // Entering the state has already fired "start", so the list is emptied to leave just the events
  // of the one long frame.
  probe->heard.clear();
  a->speed = 10;  // 0.3 s of frame time = 3 passes
  world.Frame(0.3f);
  EXPECT_EQ(std::count(probe->heard.begin(), probe->heard.end(), "middle"), 3);
}

// With an exit time of 0.75 on a 1 s loop, the condition set at about 0.8 has missed the first
// crossing. At about 1.3 the state is unchanged, and by 1.8 the crossing at 1.75 has been taken.
TEST_F(AnimatorTest, ExitTimeBelowOneLeavesALoopOnlyWhenCrossedWithTheConditionHolding) {
  Animator* a = Make("Pulse");
  Run(0.8);
  a->SetBool("Leave", true);  // 0.75 has just gone by: wait for the next pass
  Run(0.5);
  EXPECT_EQ(State(a), "Pulse");
  Run(0.5);  // crosses 1.75
  EXPECT_EQ(State(a), "Once");
  Run(3);
  EXPECT_EQ(std::count(probe->heard.begin(), probe->heard.end(), "once"), 1) << "a clip played once fires once";
  // Normalized time keeps growing after a clip that does not loop has ended, so a value above 1
  // does not mean that its events fire again.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 2.9f);
}

// The first 0.2 s stop short of the event and frame change at 0.25 s. With speed 0 the clip stays
// there, yet a trigger still moves the animator on, because conditions are checked without time
// passing.
TEST_F(AnimatorTest, SpeedZeroFreezesFramesAndEventsButNotConditions) {
  Animator* a = Make("Hero");
  Run(0.2);
  a->speed = 0;
  Run(2);
  EXPECT_EQ(Shown(), "idle_0");
  EXPECT_EQ(probe->steps, 0);
  a->SetTrigger("Jump");
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Jump");
  Run(2);
  EXPECT_EQ(State(a), "Jump") << "no time passes, so no exit time is reached";
  a->speed = 1;
  // Jump lasts 0.5 s, so 0.6 s at normal speed is enough to reach its exit time.
  Run(0.6);
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, UpdateModeChoosesTheClock) {
  Animator* scaled = Make("Hero", "Scaled");
  // Saved now because the next Make points the member at the second object's probe.
  EventProbe* scaledProbe = probe;
  Animator* unscaled = Make("Hero", "Unscaled");
  unscaled->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
  // With the world's scale at 0, the first animator stands still while the other plays a full
  // second, crossing the event at 0.25 s and again at 0.75 s.
  world.SetTimeScale(0);
  Run(1);
  EXPECT_EQ(scaledProbe->steps, 0);
  EXPECT_EQ(probe->steps, 2);
  EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

// Play only records a request, and the next frame enters the state. Afterwards the usual rules
// apply, so Hit runs its course and leaves for Idle by itself.
TEST_F(AnimatorTest, PlayStartsAStateFromItsBeginningThisFrame) {
  Animator* a = Make("Hero");
  Run(0.1);
  a->Play("Hit");
  EXPECT_EQ(State(a), "Idle") << "taken at the next animation step";
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Hit");
  EXPECT_EQ(Shown(), "hit_0");
  Run(0.07);  // speed 2 at 8 fps: frame 1 after 1/16 s
  EXPECT_EQ(probe->hits, 7);
  EXPECT_EQ(Shown(), "hit_1");
  Run(0.1);
  EXPECT_EQ(State(a), "Idle");

  eng::SetLogToStderr(false);
  eng::ClearLoggedErrors();
  // The controller has no such state. Asking twice gives one logged error, so a repeated mistake
  // does not flood the log.
  a->Play("Fly");
  a->Play("Fly");
  eng::SetLogToStderr(true);
  EXPECT_EQ(eng::LoggedErrors().size(), 1u);
}

// On a swap, parameters are matched by name and keep their value if both types belong to the same
// family. Int and float are one family, while bool is another. Otherwise the new controller's
// default applies. The results are visible at once, without a frame in between.
TEST_F(AnimatorTest, SwappingControllersKeepsSharedParametersAndTheStateByName) {
  Animator* a = Make("Hero");
  world.Frame(1.0f / 60);
  a->SetFloat("Speed", 3);
  a->SetInteger("Combo", 5);
  world.Frame(1.0f / 60);
  ASSERT_EQ(State(a), "Run");

  a->SetController(Controller("HeroSkin"));
  EXPECT_EQ(State(a), "Run") << "the skin has a Run state too";
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 3);
  EXPECT_FLOAT_EQ(a->GetFloat("Combo"), 5) << "int to float: same family";
  EXPECT_TRUE(a->GetBool("Glow")) << "only in the skin: its default";
  EXPECT_EQ(a->GetInteger("isGrounded"), 0) << "bool to int: other family, default";

  // Speed 0 would send Run back to Idle, but that takes a frame. The state read right after the
  // swap therefore still shows what was carried over.
  a->SetFloat("Speed", 0);
  a->SetController(Controller("Hero"));  // back: Run exists, so the state carries on
  EXPECT_EQ(State(a), "Run");
  EXPECT_TRUE(a->GetBool("isGrounded")) << "the skin's int did not carry over: default";
  world.Frame(1.0f / 60);
  EXPECT_EQ(State(a), "Idle");

  a->SetController(Controller("Pulse"));
  EXPECT_EQ(State(a), "Pulse") << "no state of that name: the entry state";
}

TEST_F(AnimatorTest, AnEventHandlerThatSwapsTheControllerEndsTheStep) {
  Animator* a = Make("Pulse");
  // Loaded ahead of time and captured by reference, so the handler does nothing but the swap while
  // the event is being delivered.
  auto skin = Controller("HeroSkin");
  probe->onSay = [&](const std::string& what) {
    if (what == "start") a->SetController(skin);
  };
  // The handler replaces the controller during the first step, so nothing further from Pulse may
  // be fired. The skin has no state of that name and begins at its entry state, and another half
  // second adds no event.
  world.Frame(1.0f / 60);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"start"}));
  EXPECT_EQ(State(a), "Stand");
  Run(0.5);
  EXPECT_EQ(probe->heard.size(), 1u);
}

// Switching the object off and on again returns the animator to its entry state and default
// parameters unless keepStateOnDisable is set. No frame runs in between, so the state read is the
// one left by the toggle itself.
TEST_F(AnimatorTest, DisablingResetsUnlessAskedToKeepTheState) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keep" : "reset");
    Animator* a = Make("Hero");
    a->keepStateOnDisable = keep;
    a->SetBool("isGrounded", false);
    a->SetFloat("Speed", 3);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    ASSERT_EQ(State(a), "Run");
    a->object().SetActive(false);
    a->object().SetActive(true);
    EXPECT_EQ(State(a), keep ? "Run" : "Idle");
    // The default is true and the test set it to false, so a reset gives true and keeping gives
    // false.
    EXPECT_EQ(a->GetBool("isGrounded"), !keep);
    world.Destroy(&a->object());
    world.Frame(1.0f / 60);
  }
}

TEST_F(AnimatorTest, UnknownParametersAndOtherFamiliesAreIgnoredAndLoggedOnce) {
  Animator* a = Make("Hero");
  eng::SetLogToStderr(false);
  eng::ClearLoggedErrors();
  // Three rounds of two bad calls yield two errors, one for the unknown name and one for setting a
  // number on a trigger. The trigger must remain unset afterwards.
  for (int i = 0; i < 3; ++i) {
    a->SetBool("isFlying", true);
    a->SetFloat("Jump", 1);
  }
  eng::SetLogToStderr(true);
  EXPECT_EQ(eng::LoggedErrors().size(), 2u);
  EXPECT_FALSE(a->GetBool("Jump"));

  // An animator without a controller has no parameters to check against, so setting one is ignored
  // silently and the error count stays at two.
  Animator* bare = world.CreateObject("Bare")->AddComponent<Animator>();
  bare->SetTrigger("Jump");  // no controller: nothing to say
  world.Frame(1.0f / 60);
  EXPECT_EQ(eng::LoggedErrors().size(), 2u);
}

TEST_F(AnimatorTest, TheStateDumpShowsParametersAndContentCanPresetThem) {
  Animator* a = Make("Hero");
  a->SetTrigger("Jump");
  a->SetFloat("Speed", 1.5f);
  // No frame has run since SetTrigger, so the trigger has not been used up and is written as true.
  // Parameters that were never set appear with their defaults.
  eng::Json fields = eng::WriteComponentFields(*a);
  EXPECT_EQ(fields["controller"], "Animations/Hero.controller.json");
  EXPECT_EQ(fields["parameters"], eng::Json::parse(R"({"Speed": 1.5, "isGrounded": true, "Jump": true,
                                                       "isDead": false, "Combo": 1})"));
  EXPECT_EQ(fields["state"], "Idle");

  eng::Json scene = eng::Json::parse(R"([{"name": "Boss", "components": [
      {"type": "EventProbe"},
      {"type": "Animator", "fields": {"controller": "Animations/Hero.controller.json", "updateMode": "UnscaledTime",
                                      "parameters": {"Combo": 2, "isGrounded": false}}}]}])");
  std::vector<std::shared_ptr<eng::Object>> staged;
  std::vector<std::string> errors;
  // Objects are first built in a staging list with their errors collected, and Commit puts them
  // into the world. Checking the errors in between means a faulty scene never gets that far.
  eng::BuildObjects(world, scene, "test", staged, errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  world.Commit(staged);
  auto* boss = world.Find("Boss")->GetComponent<Animator>();
  EXPECT_EQ(boss->updateMode, eng::AnimatorUpdateMode::UnscaledTime);
  EXPECT_FALSE(boss->GetBool("isGrounded"));
  world.Frame(1.0f / 60);
  // The preset Combo of 2 is in place before the first frame and takes the boss straight from Idle
  // to Hit, just as SetInteger would.
  EXPECT_EQ(State(boss), "Hit");
}

TEST_F(AnimatorTest, EventArgumentsThatDoNotFitTheOperationAreSkippedAndLogged) {
  std::string error;
  // The controller is built from inline JSON and loads without complaint, since argument types are
  // checked against the operation when the event fires, not when the file is read.
  auto c = AnimatorController::FromJson(eng::Json::parse(R"({"states": [{"name": "S", "length": 1,
      "events": [{"time": 0, "operation": "Hit", "argument": "lots"},
                 {"time": 0, "operation": "Hit", "argument": 2.9},
                 {"time": 0, "operation": "Say", "argument": 3}]}]})"),
                                        error);
  ASSERT_TRUE(c) << error;
  // The object has no sprite renderer, which the animator does not need in order to fire events.
  eng::Object* o = world.CreateObject("Target");
  probe = o->AddComponent<EventProbe>();
  auto* a = o->AddComponent<Animator>();
  a->SetController(c);
  eng::SetLogToStderr(false);
  eng::ClearLoggedErrors();
  world.Frame(1.0f / 60);
  eng::SetLogToStderr(true);
  // The text for an int operation and the number for a string operation are skipped, each with one
  // error. The 2.9 is accepted and adds 2, so the total comes from that event alone.
  EXPECT_EQ(probe->hits, 2) << "a number for an int operation is truncated";
  EXPECT_TRUE(probe->heard.empty());
  EXPECT_EQ(eng::LoggedErrors().size(), 2u);
}

}  // namespace
