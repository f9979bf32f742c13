// Controls from keys, gamepad and scripts; edges; developer keys; focus loss;
// remapping kept in the preference store; pointer lifetimes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/Input/Input.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"

namespace {

using eng::Control;
using eng::DeviceKind;
using eng::Input;
using eng::KeycodeFromName;

// Looks the key up by name and holds it until a matching KeyUp. This counts as real keyboard
// input, unlike InjectKey, whose device is the scripted one.
void KeyDown(Input& in, const char* name) { in.InjectKeyDown(KeycodeFromName(name)); }
void KeyUp(Input& in, const char* name) { in.InjectKeyUp(KeycodeFromName(name)); }

// Each row starts from a new Input, so a key left down or an edge from one row cannot colour the
// next.
TEST(Input, DefaultKeysDriveTheirControls) {
  struct Case {
    const char* key;
    Control control;
  };
  const Case cases[] = {{"Left", Control::Left}, {"A", Control::Left},      {"Right", Control::Right},
                        {"D", Control::Right},   {"Space", Control::Jump},  {"Left Shift", Control::Slide},
                        {"J", Control::Attack},  {"E", Control::Interact},  {"K", Control::M1},
                        {"L", Control::M2},      {"Escape", Control::Pause}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Input in;
    in.BeginFrame();
    KeyDown(in, c.key);
    EXPECT_TRUE(in.IsHeld(c.control));
    EXPECT_TRUE(in.WasPressed(c.control));
    // A key must drive its own control and no other, so a default bound twice by mistake fails
    // here.
    for (Control other : eng::kAllControls) {
      if (other != c.control) {
        EXPECT_FALSE(in.IsHeld(other));
      }
    }
    in.BeginFrame();
    EXPECT_TRUE(in.IsHeld(c.control));
    EXPECT_FALSE(in.WasPressed(c.control));  // the edge lasts one frame
    // The release is seen without another BeginFrame: an edge is set when the event is injected
    // and cleared when the next frame begins.
    KeyUp(in, c.key);
    EXPECT_FALSE(in.IsHeld(c.control));
    EXPECT_TRUE(in.WasReleased(c.control));
    EXPECT_EQ(in.LastDeviceKind(), DeviceKind::Keyboard);
  }
}

// A control is held while at least one of its keys is down. Letting go of Left with A still down
// gives neither a release edge nor a gap in the hold.
TEST(Input, TwoKeysOfOneControlReleaseOnlyWhenBothAreUp) {
  Input in;
  KeyDown(in, "Left");
  KeyDown(in, "A");
  in.BeginFrame();
  KeyUp(in, "Left");
  EXPECT_TRUE(in.IsHeld(Control::Left));
  EXPECT_FALSE(in.WasReleased(Control::Left));
  KeyUp(in, "A");
  EXPECT_TRUE(in.WasReleased(Control::Left));
}

TEST(Input, RawHorizontalFromKeysStickAndDpad) {
  Input in;
  EXPECT_EQ(in.RawHorizontal(), 0);
  KeyDown(in, "D");
  EXPECT_EQ(in.RawHorizontal(), 1);
  KeyDown(in, "Left");
  EXPECT_EQ(in.RawHorizontal(), 0);  // both ways at once cancel
  KeyUp(in, "D");
  EXPECT_EQ(in.RawHorizontal(), -1);
  KeyUp(in, "Left");

  // A push of 0.3 must not move the player, and must not make the gamepad the last used device
  // either, or a drifting stick would keep claiming it.
  in.InjectPadStick(0.3f);  // inside the dead zone
  EXPECT_EQ(in.RawHorizontal(), 0);
  EXPECT_NE(in.LastDeviceKind(), DeviceKind::Gamepad);
  in.InjectPadStick(0.8f);
  EXPECT_EQ(in.RawHorizontal(), 1);
  EXPECT_TRUE(in.IsHeld(Control::Right));
  EXPECT_EQ(in.LastDeviceKind(), DeviceKind::Gamepad);
  // The stick jumps from 0.8 to -1.0 without passing the centre, so this one event has to release
  // Right as well as press Left.
  in.InjectPadStick(-1.0f);
  EXPECT_EQ(in.RawHorizontal(), -1);
  EXPECT_TRUE(in.WasReleased(Control::Right));
  // Centres the stick first, so that the 1 read below can come from the d-pad alone.
  in.InjectPadStick(0);
  ASSERT_TRUE(in.InjectPadButton("dpright", true));
  EXPECT_EQ(in.RawHorizontal(), 1);
  // Right already got a release edge when the stick swung left. Starting a new frame clears it, so
  // the release checked below must come from the disconnect.
  in.BeginFrame();
  in.InjectPadDisconnected();  // unplugged mid-move: nothing stays held
  EXPECT_EQ(in.RawHorizontal(), 0);
  EXPECT_TRUE(in.WasReleased(Control::Right));
}

TEST(Input, DefaultGamepadButtons) {
  struct Case {
    const char* button;
    Control control;
  };
  const Case cases[] = {{"a", Control::Jump},      {"b", Control::Slide},         {"x", Control::Attack},
                        {"y", Control::Interact},  {"leftshoulder", Control::M1}, {"rightshoulder", Control::M2},
                        {"start", Control::Pause}, {"dpleft", Control::Left}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Input in;
    in.BeginFrame();
    ASSERT_TRUE(in.InjectPadButton(c.button, true));
    EXPECT_TRUE(in.WasPressed(c.control));
    EXPECT_EQ(in.LastDeviceKind(), DeviceKind::Gamepad);
    in.InjectPadButton(c.button, false);
    EXPECT_TRUE(in.WasReleased(c.control));
    EXPECT_FALSE(in.IsHeld(c.control));
  }
  // An unknown button name is reported by the return value, which is why the rows above assert it.
  Input in;
  EXPECT_FALSE(in.InjectPadButton("nosuchbutton", true));
}

// Edges are recorded apart from the held state. A press and release between two frames leaves
// nothing held, yet code that polls once a frame still sees the tap.
TEST(Input, TapInsideOneFrameShowsBothEdges) {
  Input in;
  in.BeginFrame();
  in.InjectControl(Control::Jump, true);
  in.InjectControl(Control::Jump, false);
  EXPECT_TRUE(in.WasPressed(Control::Jump));
  EXPECT_TRUE(in.WasReleased(Control::Jump));
  EXPECT_FALSE(in.IsHeld(Control::Jump));
}

// InjectKey needs no matching key-up: the next BeginFrame lets the key go, and the release edge
// shows in that second frame.
TEST(Input, ScriptedKeyIsDownForOneFrame) {
  Input in;
  in.BeginFrame();
  ASSERT_TRUE(in.InjectKey("Space"));
  EXPECT_TRUE(in.WasPressed(Control::Jump));
  in.BeginFrame();
  EXPECT_FALSE(in.IsHeld(Control::Jump));
  EXPECT_TRUE(in.WasReleased(Control::Jump));
  EXPECT_FALSE(in.InjectKey("NoSuchKey"));
}

TEST(Input, DeveloperKeysOnlyInDeveloperMode) {
  Input in;
  in.BeginFrame();
  // Pressed while developer mode is off: the key itself is known, but both queries below must deny
  // it.
  in.InjectKey("Delete");
  EXPECT_FALSE(in.DevKeyPressed("Delete"));
  EXPECT_FALSE(in.KeyPressedThisFrame(KeycodeFromName("Delete")));

  in.SetDeveloperMode(true);
  // This frame lets go of the Delete injected before the mode was switched on, so the next
  // injection is a fresh press.
  in.BeginFrame();
  in.InjectKey("Delete");
  EXPECT_TRUE(in.DevKeyPressed("Delete"));
  EXPECT_TRUE(in.KeyPressedThisFrame("delete"));  // key names are not case-sensitive
  EXPECT_FALSE(in.DevKeyPressed("F1"));
  in.BeginFrame();
  EXPECT_FALSE(in.DevKeyPressed("Delete"));  // one report per press
}

// Holds a key, a pad button, a scripted control and a finger at once, since losing focus has to
// let go of all four kinds of input.
TEST(Input, FocusLossReleasesEverything) {
  Input in;
  KeyDown(in, "Right");
  in.InjectPadButton("a", true);
  in.InjectControl(Control::Attack, true);
  in.InjectFingerDown(7, {10, 10});
  // Moves past the frame of the presses, so what follows is tested on input that is held rather
  // than just pressed.
  in.BeginFrame();

  in.InjectFocusLost();
  EXPECT_TRUE(in.FocusLostThisFrame());
  for (Control c : {Control::Right, Control::Jump, Control::Attack}) {
    EXPECT_FALSE(in.IsHeld(c));
    EXPECT_TRUE(in.WasReleased(c));
  }
  // A released pointer stays findable for the rest of its frame, so code that polls can see the
  // lift; the next BeginFrame removes it. The assert guards the dereferences below.
  ASSERT_NE(in.FindPointer(7), nullptr);
  EXPECT_TRUE(in.FindPointer(7)->releasedThisFrame);
  EXPECT_FALSE(in.FindPointer(7)->down);

  in.BeginFrame();
  EXPECT_FALSE(in.FocusLostThisFrame());
  EXPECT_EQ(in.FindPointer(7), nullptr);
  // The key that was held when focus went does not count as held afterwards,
  // and its late key-up changes nothing.
  KeyUp(in, "Right");
  EXPECT_FALSE(in.WasReleased(Control::Right));
}

TEST(Input, PointerLifetimeAndScriptedClick) {
  Input in;
  in.BeginFrame();
  in.InjectClick({100, 50});
  ASSERT_EQ(in.pointers().size(), 1u);
  // A copy, so it keeps the values of the click's first frame.
  const eng::Pointer p = in.pointers()[0];
  EXPECT_TRUE(p.down);
  EXPECT_TRUE(p.pressedThisFrame);
  EXPECT_EQ(p.position, (eng::Vec2{100, 50}));
  EXPECT_EQ(in.LastDeviceKind(), DeviceKind::Touch);

  in.BeginFrame();  // the click comes up one frame later
  ASSERT_EQ(in.pointers().size(), 1u);
  EXPECT_FALSE(in.pointers()[0].down);
  EXPECT_TRUE(in.pointers()[0].releasedThisFrame);
  in.BeginFrame();
  EXPECT_TRUE(in.pointers().empty());

  // Moving a finger changes position but leaves pressPosition where it landed, so a drag can be
  // measured from the two: here (4, 5).
  in.InjectFingerDown(3, {1, 1});
  in.InjectFingerMove(3, {5, 6});
  EXPECT_EQ(in.FindPointer(3)->pressPosition, (eng::Vec2{1, 1}));
  EXPECT_EQ(in.FindPointer(3)->position, (eng::Vec2{5, 6}));
}

TEST(Input, TheOnScreenControlsFollowTheDeviceThatDrivesTheControls) {
  // Keys and a gamepad take over from touch; a finger brings touch back; the
  // mouse drives no control and changes nothing. Scripted controls and keys
  // stand for touch unless told otherwise; scripted clicks are fingers.
  struct Step {
    const char* what;
    std::function<void(Input&)> act;
    DeviceKind expected;
  };
  // The steps run in order on one Input, and each expected device depends on the steps before it.
  // Inserting or moving a row can change what later rows prove.
  const std::vector<Step> steps = {
      {"at the start", [](Input&) {}, DeviceKind::Touch},
      {"a key", [](Input& in) { KeyDown(in, "Right"); }, DeviceKind::Keyboard},
      {"the key's release", [](Input& in) { KeyUp(in, "Right"); }, DeviceKind::Keyboard},
      {"the mouse wheel",
       [](Input& in) {
         // The device was Keyboard before this step and must stay so, although the wheel does
         // count for LastDeviceKind, as the end of the test checks.
         in.InjectWheel({0, 1}, {5, 5});
       },
       DeviceKind::Keyboard},
      {"a finger",
       [](Input& in) {
         in.InjectFingerDown(4, {10, 10});
       },
       DeviceKind::Touch},
      {"the finger's lift", [](Input& in) { in.InjectFingerUp(4); }, DeviceKind::Touch},
      {"a gamepad button", [](Input& in) { in.InjectPadButton("a", true); }, DeviceKind::Gamepad},
      {"a scripted click",
       [](Input& in) {
         in.InjectClick({20, 20});
       },
       DeviceKind::Touch},
      {"another key", [](Input& in) { KeyDown(in, "J"); }, DeviceKind::Keyboard},
      {"a scripted control", [](Input& in) { in.InjectControl(Control::Left, true); }, DeviceKind::Touch},
      {"a key again", [](Input& in) { KeyDown(in, "E"); }, DeviceKind::Keyboard},
      {"a scripted key", [](Input& in) { EXPECT_TRUE(in.InjectKey("Space")); }, DeviceKind::Touch},
      {"scripts standing for the keyboard", [](Input& in) { in.SetScriptedDevice(DeviceKind::Keyboard); },
       DeviceKind::Keyboard},
      {"a finger",
       [](Input& in) {
         in.InjectFingerDown(5, {10, 10});
       },
       DeviceKind::Touch},
      {"a scripted control, now a key", [](Input& in) { in.InjectControl(Control::Jump, true); }, DeviceKind::Keyboard},
      {"a scripted release changes nothing",
       [](Input& in) {
         // Scripts stand for the keyboard by now, so the finger first sets Touch. If a scripted
         // release counted as use, the device would flip back to Keyboard.
         in.InjectFingerDown(6, {10, 10});
         in.InjectControl(Control::Jump, false);
       },
       DeviceKind::Touch},
  };
  Input in;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    in.BeginFrame();
    step.act(in);
    EXPECT_EQ(in.ControlDevice(), step.expected);
    EXPECT_EQ(in.OnScreenControlsInUse(), step.expected == DeviceKind::Touch);
  }
  in.InjectWheel({0, 1}, {5, 5});
  EXPECT_EQ(in.LastDeviceKind(), DeviceKind::Mouse) << "the mouse is still the device used last";
}

// Gives each test its own in-memory store as the current one, because RemapKey and RemapPadButton
// save their changes without being handed a store.
class InputRemap : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.OpenInMemory();
    eng::SetCurrentPreferenceStore(&store_);
    // The error log is shared between tests, so it is emptied here for the error counts below to
    // start from zero.
    eng::ClearLoggedErrors();
  }
  void TearDown() override {
    // Clears the global pointer while store_ is still alive; the member is destroyed after
    // TearDown.
    eng::SetCurrentPreferenceStore(nullptr);
    eng::SetLogToStderr(true);
  }
  eng::PreferenceStore store_;
};

TEST_F(InputRemap, RemapIsKeptInTheStoreAndReadBack) {
  {
    // This Input lives in its own block, so the fresh one below can learn the new bindings from
    // the store alone.
    Input in;
    ASSERT_TRUE(in.RemapKey(Control::Jump, "W"));
    // The last argument picks the key slot: 1 is the second key, saved under AltKey, which is "A"
    // by default for Left. An empty name unbinds the slot.
    ASSERT_TRUE(in.RemapKey(Control::Left, "", 1));  // no second key for Left
    ASSERT_TRUE(in.RemapPadButton(Control::Attack, "rightshoulder"));
    // A refused remap returns false and changes nothing: the store still holds "W" for Jump.
    EXPECT_FALSE(in.RemapKey(Control::Jump, "NoSuchKey"));
    EXPECT_EQ(store_.GetString("Input.Key.Jump"), "W");
    EXPECT_EQ(store_.GetString("Input.AltKey.Left"), "");
    EXPECT_EQ(store_.GetString("Input.Pad.Attack"), "rightshoulder");
  }
  Input fresh;
  fresh.LoadBindings(store_);
  KeyDown(fresh, "Space");
  EXPECT_FALSE(fresh.IsHeld(Control::Jump));
  KeyDown(fresh, "W");
  EXPECT_TRUE(fresh.IsHeld(Control::Jump));
  // Stays down until the end of the test, which the check after ResetBindings relies on.
  KeyDown(fresh, "A");
  EXPECT_FALSE(fresh.IsHeld(Control::Left));
  // One button may drive two controls: it is now Attack's by remapping and still M2's by default,
  // so a single press holds both.
  fresh.InjectPadButton("rightshoulder", true);
  EXPECT_TRUE(fresh.IsHeld(Control::Attack));
  EXPECT_TRUE(fresh.IsHeld(Control::M2));  // the default is not taken away by remapping another control

  // Resetting also deletes the saved entries, so a later load finds the defaults again. Which keys
  // are down is kept apart from the bindings, so the held "A" takes effect at once.
  fresh.ResetBindings();
  EXPECT_FALSE(store_.HasKey("Input.Key.Jump"));
  EXPECT_TRUE(fresh.IsHeld(Control::Left));  // "A" is bound again and still held
}

TEST_F(InputRemap, NonsenseInTheStoreKeepsTheDefault) {
  // The errors are expected, so they are kept off stderr; TearDown turns the output back on.
  eng::SetLogToStderr(false);
  store_.SetString("Input.Key.Jump", "Flux Capacitor");
  store_.SetInt("Input.Key.Slide", 3);  // not text: reads as "", which names no key
  Input in;
  in.LoadBindings(store_);
  // One error for each bad entry. An empty name is an error for a control's first key, though it
  // is a valid way to leave the second slot unbound.
  EXPECT_EQ(eng::LoggedErrors().size(), 2u);
  KeyDown(in, "Space");
  KeyDown(in, "Left Shift");
  EXPECT_TRUE(in.IsHeld(Control::Jump));
  EXPECT_TRUE(in.IsHeld(Control::Slide));
}

TEST_F(InputRemap, TheDeviceSettingNamesWhatScriptedInputStandsFor) {
  eng::SetLogToStderr(false);
  struct Case {
    const char* stored;  // nullptr: not set
    DeviceKind expected;
    // Errors logged by the load: one for a value that cannot be used, which then falls back to
    // Touch, and none for an unset one.
    std::size_t errors;
  };
  const std::vector<Case> cases = {
      {nullptr, DeviceKind::Touch, 0},     {"touch", DeviceKind::Touch, 0}, {"keyboard", DeviceKind::Keyboard, 0},
      {"gamepad", DeviceKind::Gamepad, 0}, {"mouse", DeviceKind::Touch, 1},  // the mouse drives no control
      {"Keyboard!", DeviceKind::Touch, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "unset");
    eng::ClearLoggedErrors();
    // Removes the previous row's value, so that a nullptr row really finds the setting missing.
    store_.DeleteKey(Input::kDevicePrefKey);
    if (c.stored) store_.SetString(Input::kDevicePrefKey, c.stored);
    Input in;
    in.LoadSettings(store_);
    EXPECT_EQ(in.scriptedDevice(), c.expected);
    EXPECT_EQ(in.ControlDevice(), c.expected) << "the game starts with that device in use";
    EXPECT_EQ(eng::LoggedErrors().size(), c.errors);
  }
}

}  // namespace
