#pragma once
// The input state of one frame: controls, developer keys, pointers (fingers
// and the mouse), the mouse wheel, and which kind of device was used last.
//
// Each frame, before the world's frame:
//   auto& input = eng::GetInput();
//   input.BeginFrame();                       // last frame's edges go
//   while (SDL_PollEvent(&e)) input.HandleEvent(e);
//   ...scripted input (Inject*)...
//   world.Frame(dt);                          // game code and the UI read it
//
// Game code reads controls:
//   if (eng::GetInput().WasPressed(eng::Control::Jump)) ...
//   int dir = eng::GetInput().RawHorizontal();   // -1, 0 or 1
//
// A control is held while any of its sources holds it: a bound key, a bound
// gamepad button (Left/Right also the left stick past its dead zone), or
// scripted input. Press and release edges last for the frame they happened
// in; a press and a release within one frame show both edges.
//
// Touches and the mouse are pointers. A touch never also arrives as a mouse
// event (the hints that would synthesise one from the other are switched off,
// and stray synthesised events are ignored). The mouse's left button is the
// pointer kMousePointer; fingers get ids of their own from 1 up.
//
// Losing the window's focus releases everything: held controls get their
// release edge, every pointer is lifted.
//
// Devices in use: a key press counts for the keyboard, a button or the stick
// past its dead zone for a gamepad, a finger for touch, a mouse button or the
// wheel for the mouse. Scripted controls and keys count for the device named
// by the setting "Input.Device" ("touch", the default, "keyboard" or
// "gamepad"), which is also the device in use when the game starts; scripted
// clicks are fingers, so they count for touch.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Engine/Input/Control.hpp"
#include "Engine/Input/InputBindings.hpp"
#include "Engine/Input/InputEvent.hpp"
#include "Engine/Math/Vec.hpp"

union SDL_Event;

namespace eng {

class PreferenceStore;

using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = -1;

// A finger, or the mouse while its left button is down, in screen pixels
// (the renderer's output pixels, origin top-left, y down).
struct Pointer {
  PointerId id = 0;
  Vec2 position;
  Vec2 pressPosition;
  bool down = false;  // still touching
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;  // lifted (or cancelled by focus loss) this frame
  bool isMouse = false;
};

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // ---- Devices (windowed runs) ----
  // Sets the hints that keep touch and mouse apart; call before SDL_Init too.
  static void ConfigureHints();
  // Starts the game controller subsystem, loads the mapping database
  // (Settings/gamecontrollerdb.txt under the content root, when present) and
  // opens every gamepad already plugged in.
  bool OpenDevices();
  void CloseDevices();
  int ConnectedGamepads() const;

  // ---- The frame ----
  void BeginFrame();
  void HandleEvent(const SDL_Event& event);
  // Releases every key, button, scripted control and pointer (focus loss).
  void ReleaseAll();
  bool FocusLostThisFrame() const { return focusLost_; }

  // ---- Controls ----
  bool IsHeld(Control c) const { return held_[Index(c)]; }
  bool WasPressed(Control c) const { return pressed_[Index(c)]; }
  bool WasReleased(Control c) const { return released_[Index(c)]; }
  // Right minus Left: -1, 0 or 1.
  int RawHorizontal() const;
  // Fraction of full deflection under which the left stick counts as centred.
  void SetStickDeadZone(float fraction) { stickDeadZone_ = fraction; }
  float stickDeadZone() const { return stickDeadZone_; }

  // The device used last, the mouse included.
  DeviceKind LastDeviceKind() const { return lastDevice_; }
  // The device that drove the controls last: touch, the keyboard or a
  // gamepad (the mouse drives none). The on-screen controls show only for touch.
  DeviceKind ControlDevice() const { return controlDevice_; }
  bool OnScreenControlsInUse() const { return controlDevice_ == DeviceKind::Touch; }

  // ---- Developer keys ----
  // Only reported in developer mode: a stray key must never reach a
  // developer shortcut (some erase progress) in a player's game.
  void SetDeveloperMode(bool on) { developerMode_ = on; }
  bool developerMode() const { return developerMode_; }
  bool KeyPressedThisFrame(int keycode) const;
  bool KeyPressedThisFrame(std::string_view keyName) const;
  bool DevKeyPressed(std::string_view keyName) const { return KeyPressedThisFrame(keyName); }

  // ---- Menu navigation ----
  // Keys and gamepad buttons that went down this frame, in any mode and
  // whatever controls they are bound to: the UI's focus navigation
  // (UI/FocusNavigator.hpp) reads the arrows, Enter and Escape, and the pad's
  // d-pad, A and B, through these. `button` is an SDL game controller button.
  bool KeyWentDown(int keycode) const { return keysPressed_.count(keycode) != 0; }
  bool PadButtonWentDown(int button) const { return padButtonsPressed_.count(button) != 0; }

  // ---- Pointers and the wheel ----
  // Every pointer down this frame or lifted this frame, in the order they first touched.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* FindPointer(PointerId id) const;
  Vec2 mousePosition() const { return mousePosition_; }
  // Wheel notches this frame (y > 0: away from the user, i.e. scroll up).
  Vec2 wheelDelta() const { return wheelDelta_; }

  // ---- Bindings ----
  const InputBindings& bindings() const { return bindings_; }
  // Reads the bindings kept in `store` (over the defaults).
  void LoadBindings(const PreferenceStore& store);
  // The bindings, and the device scripted input stands for ("Input.Device").
  void LoadSettings(const PreferenceStore& store);
  static constexpr const char* kDevicePrefKey = "Input.Device";
  // Remaps and keeps the choice in the current preference store. False, with
  // nothing changed, when the name is not a key / gamepad button.
  bool RemapKey(Control control, std::string_view keyName, int slot = 0);
  bool RemapPadButton(Control control, std::string_view buttonName);
  // Back to the defaults, and the stored choices deleted.
  void ResetBindings();

  // ---- Scripted input (headless runner, tests) ----
  // What scripted controls and keys count as (touch unless set). Setting it
  // also makes it the device in use now. The mouse drives no control, so it
  // is not accepted.
  void SetScriptedDevice(DeviceKind kind);
  DeviceKind scriptedDevice() const { return scriptedDevice_; }
  void InjectControl(Control control, bool down);
  // A key down now and up at the next BeginFrame, as a script presses it.
  // False for an unknown key name.
  bool InjectKey(std::string_view keyName);
  // The keyboard itself: these count as the keyboard in use.
  void InjectKeyDown(int keycode);
  void InjectKeyUp(int keycode);
  void InjectFingerDown(PointerId id, Vec2 position);
  void InjectFingerMove(PointerId id, Vec2 position);
  void InjectFingerUp(PointerId id);
  // A finger down at `position` now and up at the next BeginFrame.
  void InjectClick(Vec2 position, PointerId id = kScriptClickPointer);
  void InjectWheel(Vec2 notches, Vec2 mousePosition);
  // Gamepad input as if from pad `pad` ("a", "start", "dpleft", ...).
  bool InjectPadButton(std::string_view buttonName, bool down, int pad = 0);
  // The left stick's x in -1..1.
  void InjectPadStick(float x, int pad = 0);
  // The pad is unplugged: whatever it held is released.
  void InjectPadDisconnected(int pad = 0) { Apply({InputEvent::Kind::PadGone, -1 - pad, 0, {}, {}}); }
  void InjectFocusLost() { Apply({InputEvent::Kind::ReleaseAll, 0, 0, {}, {}}); }

  static constexpr PointerId kScriptClickPointer = 1'000'000'000;

  // ---- Recording and playback ----
  // Every way into the input above (device events once translated, scripted
  // calls) is applied as one InputEvent (InputEvent.hpp). The listener hears
  // each as it is applied; what BeginFrame does by itself (a tap's release)
  // follows from the events and is not heard. Applying the events a run heard,
  // frame by frame, gives the same input state again.
  void SetEventListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }
  void Apply(const InputEvent& event);
  // While a recording plays back, the devices' own events are dropped: only
  // the recording drives the input.
  void SetDevicesIgnored(bool ignored) { devicesIgnored_ = ignored; }
  bool devicesIgnored() const { return devicesIgnored_; }

 private:
  struct Devices;
  enum Source : std::uint8_t { kKeys = 1, kPad = 2, kScript = 4 };
  static std::size_t Index(Control c) { return static_cast<std::size_t>(c); }

  void HandleMouseEvent(const SDL_Event& e);
  void HandleFingerEvent(const SDL_Event& e);
  void HandleGamepadEvent(const SDL_Event& e);
  void KeyDown(int keycode, bool fromDevice);
  void KeyUp(int keycode);
  void PadButton(std::int64_t pad, int button, bool down);
  void PadStick(std::int64_t pad, float x);
  void PadRemoved(std::int64_t pad);
  void PointerDown(PointerId id, Vec2 position, bool isMouse);
  void PointerMove(PointerId id, Vec2 position);
  void PointerUp(PointerId id);
  // Recomputes every control from its sources and records the edges.
  void Refresh();
  bool PadHolds(Control c) const;
  void Used(DeviceKind kind);

  InputBindings bindings_;
  std::array<bool, kControlCount> held_{};
  std::array<bool, kControlCount> pressed_{};
  std::array<bool, kControlCount> released_{};
  std::array<bool, kControlCount> scripted_{};

  std::unordered_set<int> keysHeld_;
  std::unordered_set<int> keysPressed_;  // this frame
  std::vector<int> scriptedKeysToRelease_;
  struct PadState {
    std::unordered_set<int> buttons;
    float stickX = 0;
  };
  std::map<std::int64_t, PadState> pads_;      // by joystick instance id
  std::unordered_set<int> padButtonsPressed_;  // this frame, any pad
  float stickDeadZone_ = 0.35f;

  std::vector<Pointer> pointers_;
  std::vector<PointerId> pointersToLift_;
  std::map<std::pair<std::int64_t, std::int64_t>, PointerId> fingerIds_;  // (touch device, finger)
  PointerId nextFingerId_ = 1;
  Vec2 mousePosition_;
  Vec2 wheelDelta_;

  DeviceKind lastDevice_ = DeviceKind::Touch;
  DeviceKind controlDevice_ = DeviceKind::Touch;
  DeviceKind scriptedDevice_ = DeviceKind::Touch;
  bool developerMode_ = false;
  bool focusLost_ = false;
  bool devicesIgnored_ = false;
  std::function<void(const InputEvent&)> listener_;
  std::unique_ptr<Devices> devices_;
};

// The input the game reads. The app installs its own; until then (or after
// installing nullptr) a process-wide one stands in.
Input& GetInput();
void SetCurrentInput(Input* input);

}  // namespace eng
