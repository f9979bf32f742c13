// Buttons under fingers, keys and scripts: multi-touch, sliding on and off,
// releases that always arrive, focus loss, enlarged touch areas, on-screen
// controls driven by the keyboard and gamepad, and bound handlers.
#include <gmock/gmock.h>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Input/InputBindings.hpp"
#include "Engine/Util/Log.hpp"
#include "UITestSupport.hpp"

namespace {

using eng::Vec2;
using uitest::Counts;

// Most tests inject input inside Frame and then read `counts`, which the fixture's listeners fill
// by button name. The three numbers of a Counts are presses, releases and clicks, and they add up
// over the whole test.
class UIButton : public uitest::UIFixture {};

TEST_F(UIButton, MovingAndJumpingWithTwoFingers) {
  MakeButton("Left", {200, 900}, {120, 120}, /*releaseOnExit=*/true);
  MakeButton("Jump", {1700, 900});

  Frame([&] { input.InjectFingerDown(1, {200, 900}); });
  EXPECT_EQ(counts["Left"], (Counts{1, 0, 0}));
  // These frames inject nothing, so finger 1 is still down. Holding must not count as pressing
  // again.
  for (int i = 0; i < 5; ++i) Frame();  // held still: no repeated presses
  EXPECT_EQ(counts["Left"], (Counts{1, 0, 0}));

  Frame([&] { input.InjectFingerDown(2, {1700, 900}); });
  EXPECT_EQ(counts["Jump"], (Counts{1, 0, 0}));
  Frame();
  Frame([&] { input.InjectFingerUp(2); });
  EXPECT_EQ(counts["Jump"], (Counts{1, 1, 1}));  // the jump's press edge fired once
  EXPECT_EQ(counts["Left"], (Counts{1, 0, 0}));  // and moving went on meanwhile

  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(counts["Left"], (Counts{1, 1, 1}));
}

TEST_F(UIButton, TwoFingersOnOneButtonAreOnePress) {
  eng::ui::Button* b = MakeButton("Attack", {900, 500});
  // Both fingers land in the same frame and still make one press. The button stays down until the
  // last finger leaves, so lifting finger 1 gives neither a release nor a click.
  Frame([&] {
    input.InjectFingerDown(1, {890, 500});
    input.InjectFingerDown(2, {910, 500});
  });
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(counts["Attack"], (Counts{1, 0, 0}));
  Frame([&] { input.InjectFingerUp(2); });
  EXPECT_EQ(counts["Attack"], (Counts{1, 1, 1}));
}

TEST_F(UIButton, FingerSlidesOntoAndOffMovementButtons) {
  MakeButton("Left", {200, 900}, {120, 120}, true);
  MakeButton("Right", {400, 900}, {120, 120}, true);

  // With releaseOnExit set, a button also goes down when a finger that landed elsewhere slides
  // onto it.
  Frame([&] { input.InjectFingerDown(1, {60, 500}); });  // on empty screen
  Frame([&] { input.InjectFingerMove(1, {200, 900}); });
  EXPECT_EQ(counts["Left"], (Counts{1, 0, 0}));
  // One move leaves Left and enters Right, and both changes arrive in the same frame, so there is
  // no frame in which neither direction is held.
  Frame([&] { input.InjectFingerMove(1, {400, 900}); });
  EXPECT_EQ(counts["Left"], (Counts{1, 1, 0}));  // let go on the way out, no click
  EXPECT_EQ(counts["Right"], (Counts{1, 0, 0}));
  Frame([&] { input.InjectFingerMove(1, {400, 500}); });
  EXPECT_EQ(counts["Right"], (Counts{1, 1, 0}));
  // Left and Right were already released when the finger slid off them, so lifting it over empty
  // screen must add nothing.
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(counts["Left"], (Counts{1, 1, 0}));
  EXPECT_EQ(counts["Right"], (Counts{1, 1, 0}));
}

TEST_F(UIButton, OrdinaryButtonClicksOnlyWhenLiftedOverIt) {
  // Without releaseOnExit the button keeps the finger that pressed it. Leaving changes nothing;
  // the place where the finger lifts decides between a click and a bare release.
  MakeButton("Menu", {1000, 500});
  Frame([&] { input.InjectFingerDown(1, {1000, 500}); });
  Frame([&] { input.InjectFingerMove(1, {1000, 200}); });
  EXPECT_EQ(counts["Menu"], (Counts{1, 0, 0}));  // still held off the button
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(counts["Menu"], (Counts{1, 1, 0}));

  Frame([&] { input.InjectFingerDown(1, {1000, 500}); });
  Frame([&] { input.InjectFingerMove(1, {1000, 200}); });
  Frame([&] { input.InjectFingerMove(1, {1010, 505}); });  // back over it
  Frame([&] { input.InjectFingerUp(1); });
  // The totals include the first try: two presses and two releases, but one click, from the finger
  // that came back before lifting.
  EXPECT_EQ(counts["Menu"], (Counts{2, 2, 1}));
}

TEST_F(UIButton, ReleaseReachesAButtonHiddenWhileHeld) {
  eng::ui::Button* left = MakeButton("Left", {200, 900}, {120, 120}, true);
  Frame([&] { input.InjectFingerDown(1, {200, 900}); });
  // Done between frames with the finger still down. The release has to come from the next frame,
  // since the finger's own lift is too late for a control that is gone.
  left->object().SetActive(false);  // the pause menu hides the controls under the finger
  Frame();
  EXPECT_EQ(counts["Left"], (Counts{1, 1, 0}));
  EXPECT_FALSE(left->isPressed());

  // A button that appears under the finger takes nothing from it.
  MakeButton("Resume", {200, 900});
  // Resume lies exactly under the held finger. It sees neither a press now nor a click when the
  // finger lifts, because the touch began before it was there.
  Frame();
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(counts["Resume"], (Counts{0, 0, 0}));
  EXPECT_EQ(counts["Left"], (Counts{1, 1, 0}));

  // The finger has lifted by now, so coming back must not restore the old press.
  left->object().SetActive(true);
  Frame();
  EXPECT_FALSE(left->isPressed());
}

TEST_F(UIButton, ReleaseReachesAButtonMovedOrMadeNonInteractable) {
  eng::ui::Button* menu = MakeButton("Menu", {1000, 500});
  Frame([&] { input.InjectFingerDown(1, {1000, 500}); });
  // Moves the button out from under a finger that stays still. The press lasts until the finger
  // lifts, and then there is a release but no click, as the button is no longer there.
  menu->GetComponent<eng::ui::RectTransform>()->anchoredPosition = {100, 100};
  Frame();
  Frame([&] { input.InjectFingerUp(1); });
  EXPECT_EQ(counts["Menu"], (Counts{1, 1, 0}));

  eng::ui::Button* slide = MakeButton("Slide", {1400, 500});
  Frame([&] { input.InjectFingerDown(2, {1400, 500}); });
  // Unlike moving, this ends the press at the next frame, while the finger is still down. The
  // later lift must not release it a second time.
  slide->SetInteractable(false);
  Frame();
  EXPECT_EQ(counts["Slide"], (Counts{1, 1, 0}));
  Frame([&] { input.InjectFingerUp(2); });
  EXPECT_EQ(counts["Slide"], (Counts{1, 1, 0}));
}

TEST_F(UIButton, FocusLossLetsEverythingGoWithoutClicks) {
  MakeButton("Left", {200, 900}, {120, 120}, true);
  eng::ui::Button* jump = MakeButton("Jump", {1700, 900});
  // Links the button to the Jump control, so the Space key below presses it and focus loss is
  // tested for a key as well as for fingers.
  jump->control = "Jump";
  MakeButton("Attack", {1500, 900});
  Frame([&] {
    input.InjectFingerDown(1, {200, 900});
    input.InjectFingerDown(2, {1500, 900});
    input.InjectKeyDown(eng::KeycodeFromName("Space"));
  });
  EXPECT_EQ(counts["Jump"], (Counts{1, 0, 0}));

  // The fingers are still over their buttons, so an ordinary lift would have clicked. Losing focus
  // must give releases alone.
  Frame([&] { input.InjectFocusLost(); });
  for (const char* name : {"Left", "Jump", "Attack"}) EXPECT_EQ(counts[name], (Counts{1, 1, 0})) << name;
  // No finger or key was ever lifted. One more frame shows that the old input does not press
  // anything again, not even Left, which accepts fingers sliding on.
  Frame();
  for (const char* name : {"Left", "Jump", "Attack"}) EXPECT_EQ(counts[name], (Counts{1, 1, 0})) << name;
}

TEST_F(UIButton, SmallButtonsHaveTouchAreasOf48dp) {
  // At 320 dots per inch one dp is 2 pixels, so the smallest touch area reaches 48 pixels each way
  // from a button's centre.
  ui().SetScreen({kScreenW, kScreenH}, 320);  // 48 dp = 96 pixels
  MakeButton("Small", {500, 500}, {20, 20});
  MakeButton("Near", {560, 500}, {20, 20});
  MakeButton("Big", {800, 500}, {200, 200});
  MakeButton("Tiny", {905, 500}, {10, 10});
  eng::Object* cover = Element("Cover", {500, 800}, {100, 100});  // drawn above Small's area below it
  cover->AddComponent<eng::ui::Image>();
  MakeButton("Under", {500, 880}, {20, 20});
  // Detaching and attaching again makes the cover the last child of the canvas.
  cover->SetParent(nullptr);
  cover->SetParent(canvas);  // now last: drawn above Under

  struct Case {
    Vec2 at;
    const char* expected;  // nullptr: nothing pressed
  };
  // At x 535 the distances are 35 to Small and 25 to Near, so Near wins. At 898 Tiny's centre is
  // nearer, but the point is on Big, which is drawn from 700 to 900. Under's area starts at y 832,
  // so 835 is inside it, but the cover is drawn from 750 to 850.
  const Case cases[] = {
      {{500, 500}, "Small"}, {{460, 500}, "Small"},  // 40 px out: inside its 96 px area
      {{445, 500}, nullptr},                         // 55 px out: outside
      {{525, 500}, "Small"}, {{535, 500}, "Near"},   // where the areas overlap, the nearer centre
      {{898, 500}, "Big"},                           // on Big's drawing: Tiny's nearer centre does not matter
      {{912, 500}, "Tiny"},  {{500, 835}, nullptr},  // the cover blocks Under's enlarged area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    for (auto* b : world.FindObjectsOfType<eng::ui::Button>()) {
      // Listeners hold pointers to entries of `counts`, so they must go before the entries are
      // cleared, both the fixture's and those of the previous case.
      b->onRelease.RemoveAllListeners();  // the fixture's listeners point into `counts`
      b->onClick.RemoveAllListeners();
      b->onPress.RemoveAllListeners();
    }
    counts.clear();
    for (auto* b : world.FindObjectsOfType<eng::ui::Button>()) {
      Counts* n = &counts[b->object().name()];
      b->onPress.Add([n] { ++n->press; });
    }
    Frame([&] { input.InjectClick(c.at); });
    // A second frame lets the injected click come up, so that the next case starts with nothing
    // held.
    Frame();
    int total = 0;
    for (auto& [name, n] : counts) total += n.press;
    if (c.expected) {
      EXPECT_EQ(counts[c.expected].press, 1);
      // The sum over all buttons shows that no neighbour was pressed along with the expected one.
      EXPECT_EQ(total, 1);
    } else {
      EXPECT_EQ(total, 0);
    }
  }
}

TEST_F(UIButton, KeysAndGamepadPressTheirOnScreenControl) {
  eng::ui::Button* jump = MakeButton("Jump", {1700, 900});
  jump->control = "Jump";
  eng::ui::Button* hidden = MakeButton("Attack", {1500, 900});
  hidden->control = "Attack";
  hidden->object().SetActive(false);

  Frame([&] { input.InjectKey("Space"); });
  EXPECT_EQ(counts["Jump"], (Counts{1, 0, 0}));
  Frame();  // the scripted key comes up
  EXPECT_EQ(counts["Jump"], (Counts{1, 1, 1}));

  // The pad's a button drives Jump and its x button drives Attack, whose on-screen button is
  // switched off.
  Frame([&] {
    input.InjectPadButton("a", true);
    input.InjectPadButton("x", true);
  });
  EXPECT_EQ(counts["Jump"], (Counts{2, 1, 1}));
  EXPECT_EQ(counts["Attack"], (Counts{0, 0, 0}));              // an inactive control is not pressed
  EXPECT_TRUE(ui().Relayout().Find(&jump->object())->hidden);  // on-screen controls hide for the gamepad
  // Jump is hidden while the pad is in use, yet letting go still counts as a release and a click.
  Frame([&] { input.InjectPadButton("a", false); });
  EXPECT_EQ(counts["Jump"], (Counts{2, 2, 2}));

  // A touch brings the controls back, and the touch itself lands.
  Frame([&] { input.InjectClick({1700, 900}); });
  EXPECT_FALSE(ui().Relayout().Find(&jump->object())->hidden);
  EXPECT_EQ(counts["Jump"], (Counts{3, 2, 2}));
}

TEST_F(UIButton, TheKeyboardHidesTheOnScreenControlsAndATouchBringsThemBack) {
  eng::ui::Button* right = MakeButton("Right", {300, 900}, {120, 120}, /*releaseOnExit=*/true);
  right->control = "Right";
  eng::ui::Button* menu = MakeButton("Menu", {960, 200});  // no control: never hidden
  // Asks for the layout again on each call, so the answer reflects the latest frame. The button
  // must be part of the layout, because the result of Find is used without a check.
  auto hidden = [&](eng::ui::Button* b) { return ui().Relayout().Find(&b->object())->hidden; };

  Frame();
  EXPECT_FALSE(hidden(right));
  Frame([&] { input.InjectKeyDown(eng::KeycodeFromName("Right")); });
  EXPECT_TRUE(hidden(right));
  EXPECT_FALSE(hidden(menu));
  EXPECT_EQ(counts["Right"], (Counts{1, 0, 0})) << "hidden, it still goes down with its key";
  Frame([&] { input.InjectKeyUp(eng::KeycodeFromName("Right")); });
  EXPECT_EQ(counts["Right"], (Counts{1, 1, 1}));

  // The touch that brings the controls back lands on the control it touches.
  Frame([&] { input.InjectFingerDown(7, {300, 900}); });
  EXPECT_FALSE(hidden(right));
  EXPECT_EQ(counts["Right"], (Counts{2, 1, 1}));
  Frame([&] { input.InjectFingerUp(7); });
  // Mouse input after the touch leaves the controls showing.
  Frame([&] { input.InjectWheel({0, 1}, {960, 540}); });
  EXPECT_FALSE(hidden(right)) << "the mouse drives no control";
}

TEST_F(UIButton, AHoldTypeControlThatAppearsUnderAHeldKeyGoesDown) {
  // A walk held while the controls were away walks as soon as they are back;
  // a button that acts once per press waits for a fresh one.
  eng::ui::Button* left = MakeButton("Left", {300, 900}, {120, 120}, /*releaseOnExit=*/true);
  left->control = "Left";
  eng::ui::Button* attack = MakeButton("Attack", {1500, 900});
  attack->control = "Attack";
  left->object().SetActive(false);
  attack->object().SetActive(false);

  Frame([&] {
    input.InjectKeyDown(eng::KeycodeFromName("A"));
    input.InjectKeyDown(eng::KeycodeFromName("J"));
  });
  EXPECT_EQ(counts["Left"], (Counts{0, 0, 0}));
  // Both keys have been down since before the buttons appeared. Left goes down at the next frame,
  // while Attack would need its key to be pressed anew.
  left->object().SetActive(true);
  attack->object().SetActive(true);
  Frame();
  EXPECT_EQ(counts["Left"], (Counts{1, 0, 0}));
  EXPECT_EQ(counts["Attack"], (Counts{0, 0, 0}));
  Frame();
  EXPECT_EQ(counts["Left"], (Counts{1, 0, 0})) << "one press while it stays held";

  // Hiding the button ends its press without a click, although the key stays down. When it
  // returns, the held key gives it a second press.
  left->object().SetActive(false);  // the controls go away under the key, and come back
  Frame();
  EXPECT_EQ(counts["Left"], (Counts{1, 1, 0}));
  left->object().SetActive(true);
  Frame();
  EXPECT_EQ(counts["Left"], (Counts{2, 1, 0}));

  // Letting the key go is an ordinary end of a press, so this time a click comes with the release.
  Frame([&] { input.InjectKeyUp(eng::KeycodeFromName("A")); });
  EXPECT_EQ(counts["Left"], (Counts{2, 2, 1}));
  Frame();
  EXPECT_EQ(counts["Left"], (Counts{2, 2, 1})) << "a released key presses nothing";
}

TEST_F(UIButton, ScriptedClickPressesAndReleasesLikeAFinger) {
  MakeButton("Start Button", {960, 540});
  // The last argument is true for down and false for up. The call runs inside Frame, like other
  // injected input, so its effect shows in the same frame.
  Frame([&] { EXPECT_TRUE(eng::ClickUIObject(world, "Start Button", true)); });
  EXPECT_EQ(counts["Start Button"], (Counts{1, 0, 0}));
  Frame([&] { EXPECT_TRUE(eng::ClickUIObject(world, "Start Button", false)); });
  EXPECT_EQ(counts["Start Button"], (Counts{1, 1, 1}));

  // The call reports false when there is nothing to press, whether no object has the name or the
  // object is inactive.
  EXPECT_FALSE(eng::ClickUIObject(world, "No Such Button", true));
  world.Find("Start Button")->SetActive(false);
  EXPECT_FALSE(eng::ClickUIObject(world, "Start Button", true));
}

// Records the bound calls in order.
class UITestRecorder : public eng::Component {
  ENG_COMPONENT(UITestRecorder)
 public:
  // One list shared by all recorders, so a test can read it without finding the component. It
  // outlives a single test and has to be cleared at the start.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  void Note(std::string s) { Lines().push_back(s); }
  // Records hundredths as a whole number, cut off and not rounded, so 0.5 gives "value 50".
  void Value(float v) { Lines().push_back("value " + std::to_string(static_cast<int>(v * 100))); }
  void Ping() { Lines().push_back("ping"); }
  static void Reflect(eng::TypeBuilder<UITestRecorder>& t) {
    // The content finds operations by these names, so they must match the "operation" strings in
    // the JSON exactly.
    t.Op("Note", &UITestRecorder::Note).Op("Value", &UITestRecorder::Value).Op("Ping", &UITestRecorder::Ping);
  }
};

TEST_F(UIButton, ContentBoundHandlersRunBeforeCodeAddedOnes) {
  // The type must be registered before BuildObjects meets its name in the JSON.
  eng::Registry::Global().Register<UITestRecorder>();
  UITestRecorder::Lines().clear();
  // The handlers reach the recorder in two ways: "rec" is the object's id and "recC" the id of the
  // component on it. The Missing entry sits between two good ones to show that a failure does not
  // stop the list.
  eng::Json objects = eng::Json::parse(R"([
    {"name": "Recorder", "id": "rec", "components": [{"type": "UITestRecorder", "id": "recC"}]},
    {"name": "Menu", "components": [
      {"type": "Canvas"},
      {"type": "RectTransform"}],
     "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform",
         "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]}},
        {"type": "Image"},
        {"type": "Button", "fields": {
          "onPress": [{"target": {"ref": "rec"}, "operation": "Note", "argument": "press"}],
          "onClick": [{"target": {"ref": "rec"}, "operation": "Note", "argument": "first"},
                      {"target": {"ref": "rec"}, "operation": "Missing"},
                      {"target": {"ref": "recC"}, "operation": "Ping"}]}}]}]}])");
  std::vector<std::shared_ptr<eng::Object>> staged;
  std::vector<std::string> errors;
  eng::BuildObjects(world, objects, "test", staged, errors);
  // The unknown operation is no error at build time; it comes to light when the click calls it.
  ASSERT_THAT(errors, testing::IsEmpty());
  world.Commit(staged);

  auto* play = world.Find("Play")->GetComponent<eng::ui::Button>();
  play->onClick.Add([] { UITestRecorder::Lines().push_back("code"); });
  // An error is expected below, so it is kept off the console. Clearing the log first makes the
  // count of one belong to this click, and output must be switched on again for the tests that
  // follow.
  eng::SetLogToStderr(false);
  eng::ClearLoggedErrors();
  Frame([&] { input.InjectClick({960, 540}); });
  Frame();
  eng::SetLogToStderr(true);
  // The press is noted in the first frame and the click in the second. Within the click, handlers
  // from the content run in their listed order, and the one added in code comes last.
  EXPECT_THAT(UITestRecorder::Lines(), testing::ElementsAre("press", "first", "ping", "code"));
  ASSERT_EQ(eng::LoggedErrors().size(), 1u);  // the missing operation, named, and the rest still ran
  EXPECT_THAT(eng::LoggedErrors()[0], testing::HasSubstr("Missing"));
}

}  // namespace
