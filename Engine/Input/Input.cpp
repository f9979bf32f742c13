/*
 * Turns SDL events and scripted calls into one per-frame input state of held controls with press
 * and release edges, pointers, wheel movement and the device last used. HandleEvent translates
 * device events, the Inject functions build scripted ones, and both pass through Apply, which
 * tells the listener and then changes the state. Changes to keys, pads or scripted controls end in
 * Refresh, which derives the controls from their sources and records edges. BeginFrame has to run
 * before a frame's events, since it drops the previous frame's edges and then lifts scripted taps.
 * Gamepad handles are kept in Devices, apart from the button and stick state that Apply maintains.
 */
#include "Engine/Input/Input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Engine/Core/Asset.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

// Owns the open SDL controller handles. What the pads hold down is kept separately in pads_, so
// scripted pads work without an entry here.
struct Input::Devices {
  bool started = false;
  std::map<std::int64_t, SDL_GameController*> pads;  // by joystick instance id

  // Takes a device index, which SDL may renumber as pads come and go, and files the handle under
  // its instance id, which stays the same while the pad is connected and is what later events
  // carry.
  void Open(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
      LogError("Gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
      return;
    }
    std::int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (pads.count(id)) {  // already open (the added event repeats what start-up found)
      // SDL counts opens of the same controller, so this gives back only the extra one and the
      // handle in the map stays valid.
      SDL_GameControllerClose(gc);
      return;
    }
    pads[id] = gc;
    const char* name = SDL_GameControllerName(gc);
    Log("Gamepad connected: {}", name ? name : "unnamed");
  }
  // An unknown id is ignored, because a removal can be reported for a pad that was never opened
  // here.
  void Close(std::int64_t id) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    SDL_GameControllerClose(it->second);
    pads.erase(it);
    Log("Gamepad disconnected");
  }
};

namespace {

// Not owned. Whoever installs an Input must install another, or nullptr, before destroying it.
Input* g_current = nullptr;

// Output pixels per window point, and the output size, of the window an event came from.
struct WindowGeometry {
  Vec2 pixelsPerPoint{1, 1};
  Vec2 outputPixels{0, 0};
};

// Mouse events come in window points and touches as fractions of the window, while pointers are
// kept in output pixels. A window 400 points wide with 800 pixels of output gives a factor of 2,
// so a mouse x of 100 becomes 200. Without a usable renderer the window size serves as the output
// size and the factor is 1. An id that finds no window falls back to the one with keyboard focus.
WindowGeometry GeometryOf(Uint32 windowId) {
  WindowGeometry g;
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!window) window = SDL_GetKeyboardFocus();
  if (!window) return g;
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (!renderer || SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0) {
    pw = ww;
    ph = wh;
  }
  // A window with a zero side keeps the factor of 1, which avoids dividing by zero.
  if (ww > 0 && wh > 0) g.pixelsPerPoint = {float(pw) / float(ww), float(ph) / float(wh)};
  g.outputPixels = {float(pw), float(ph)};
  return g;
}

}  // namespace

Input& GetInput() {
  // The fallback keeps its own state: nothing is carried over between it and an installed Input.
  static Input fallback;
  return g_current ? *g_current : fallback;
}
void SetCurrentInput(Input* input) { g_current = input; }

Input::Input() : devices_(std::make_unique<Devices>()) {}
// Defined here because unique_ptr can only destroy Devices where the type is complete.
// CloseDevices returns early if the pads were already closed or never opened.
Input::~Input() { CloseDevices(); }

void Input::ConfigureHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool Input::OpenDevices() {
  // Applied even when the subsystem is already running, so repeated calls still set the hints.
  ConfigureHints();
  if (devices_->started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogError("Gamepads unavailable: {}", SDL_GetError());
    return false;
  }
  // Set before the mappings are read: a missing or unreadable mapping file costs only the extra
  // mappings, and the call still succeeds.
  devices_->started = true;
  std::string mappings = Assets().FullPath("Settings/gamecontrollerdb.txt");
  std::error_code ec;
  // The overload with an error code reports a failed look-up as false instead of throwing.
  if (std::filesystem::exists(mappings, ec)) {
    if (SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
      LogError("Gamepad mappings '{}' could not be read: {}", mappings, SDL_GetError());
  }
  // Runs after the mappings are loaded, since SDL_IsGameController accepts only joysticks that
  // have a mapping.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) devices_->Open(i);
  return true;
}

void Input::CloseDevices() {
  if (!devices_ || !devices_->started) return;
  while (!devices_->pads.empty()) devices_->Close(devices_->pads.begin()->first);
  // The handles are closed first, because they belong to the subsystem that ends here. Each Close
  // erases its entry, which is what ends the loop above.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  devices_->started = false;
}

int Input::ConnectedGamepads() const { return static_cast<int>(devices_->pads.size()); }

// ---- The frame ----

void Input::BeginFrame() {
  pressed_.fill(false);
  released_.fill(false);
  keysPressed_.clear();
  padButtonsPressed_.clear();
  wheelDelta_ = {};
  focusLost_ = false;
  // Pointers lifted last frame have been visible for one whole frame and go now. This must come
  // before the taps are lifted below, or a tap would vanish without anyone seeing its release.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
  for (Pointer& p : pointers_) p.pressedThisFrame = p.releasedThisFrame = false;

  // Scripted taps come up one frame after they went down.
  std::vector<int> keys = std::move(scriptedKeysToRelease_);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly. The edges were
  // reset further up, so the releases made from here on belong to the new frame.
  scriptedKeysToRelease_.clear();
  for (int k : keys) KeyUp(k);
  std::vector<PointerId> lift = std::move(pointersToLift_);
  pointersToLift_.clear();
  for (PointerId id : lift) PointerUp(id);
}

void Input::HandleEvent(const SDL_Event& e) {
  // Only events from SDL stop here. Playback and scripted calls go to Apply directly and still
  // work.
  if (devicesIgnored_) return;
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is dropped before Apply, so it neither reaches the listener nor counts as
      // using the keyboard. The value 1 marks the press as coming from the device.
      if (!e.key.repeat) Apply({Kind::KeyDown, e.key.keysym.sym, 1, {}, {}});
      break;
    case SDL_KEYUP:
      Apply({Kind::KeyUp, e.key.keysym.sym, 0, {}, {}});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      HandleMouseEvent(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFingerEvent(e);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandleGamepadEvent(e);
      break;
    case SDL_WINDOWEVENT:
      // The key-up or finger-up may never arrive once focus is gone, which would leave a control
      // held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Apply({Kind::ReleaseAll, 0, 0, {}, {}});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Apply({Kind::ReleaseAll, 0, 0, {}, {}});
      break;
    default:
      break;
  }
}

// A touch also arrives as a mouse event from SDL; those copies are ignored
// here, so a finger never acts twice.
void Input::HandleMouseEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      WindowGeometry g = GeometryOf(e.button.windowID);
      Vec2 pos{float(e.button.x) * g.pixelsPerPoint.x, float(e.button.y) * g.pixelsPerPoint.y};
      Apply({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, 0, 0, pos, {}});
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      WindowGeometry g = GeometryOf(e.motion.windowID);
      Vec2 pos{float(e.motion.x) * g.pixelsPerPoint.x, float(e.motion.y) * g.pixelsPerPoint.y};
      Apply({InputEvent::Kind::MouseMove, 0, 0, pos, {}});
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With flipped scrolling SDL reports the opposite sign, so a reported -1 becomes 1 and
      // wheelDelta keeps one meaning on every setup.
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Apply({InputEvent::Kind::Wheel, 0, 0, Vec2{e.wheel.preciseX * sign, e.wheel.preciseY * sign}, {}});
      return;
    }
    default:
      return;
  }
}

// Each finger becomes a pointer of its own for as long as it touches.
void Input::HandleFingerEvent(const SDL_Event& e) {
  // Finger coordinates run from 0 to 1 across the window, so 0.5 on an output 800 pixels wide
  // lands at 400.
  WindowGeometry g = GeometryOf(e.tfinger.windowID);
  Vec2 pos{e.tfinger.x * g.outputPixels.x, e.tfinger.y * g.outputPixels.y};
  auto key = std::make_pair(std::int64_t(e.tfinger.touchId), std::int64_t(e.tfinger.fingerId));
  if (e.type == SDL_FINGERDOWN) {
    PointerId id = nextFingerId_++;
    // Ids wrap back to 1 before reaching the scripted click's id, so a real finger never shares
    // it.
    if (nextFingerId_ >= kScriptClickPointer) nextFingerId_ = 1;
    fingerIds_[key] = id;
    Apply({InputEvent::Kind::FingerDown, id, 0, pos, {}});
    return;
  }
  auto it = fingerIds_.find(key);
  if (it == fingerIds_.end()) return;  // a finger that touched before a focus loss
  PointerId id = it->second;
  // The touch ends here, and a later touch with the same SDL finger id gets a new pointer id. The
  // local id is still needed for the two events below.
  if (e.type == SDL_FINGERUP) fingerIds_.erase(it);
  // FingerUp carries no position and PointerMove ignores lifted pointers, so the final position
  // has to be applied before the release.
  Apply({InputEvent::Kind::FingerMove, id, 0, pos, {}});
  if (e.type == SDL_FINGERUP) Apply({InputEvent::Kind::FingerUp, id, 0, {}, {}});
}

void Input::HandleGamepadEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad SDL puts a device index in which; for the other pad events it is the
      // instance id.
      if (devices_->started) devices_->Open(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      devices_->Close(e.cdevice.which);
      // Closing the handle leaves the pad's held buttons and stick in place. This event drops them
      // and lets the listener hear of it.
      Apply({InputEvent::Kind::PadGone, e.cdevice.which, 0, {}, {}});
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Apply({e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp,
             e.cbutton.which,
             e.cbutton.button,
             {},
             {}});
      return;
    case SDL_CONTROLLERAXISMOTION:
      // Only the left stick's horizontal axis is used. The axis reaches -32768, which divided by
      // 32767 falls slightly below -1, hence the clamp.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        Apply({InputEvent::Kind::PadStick,
               e.caxis.which,
               0,
               Vec2{std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f), 0},
               {}});
      return;
    default:
      return;
  }
}

// Empties every source first and refreshes once, so each held control gets a single release edge.
// Presses already recorded this frame stay visible.
void Input::ReleaseAll() {
  keysHeld_.clear();
  scriptedKeysToRelease_.clear();
  for (auto& [id, pad] : pads_) {
    pad.buttons.clear();
    pad.stickX = 0;
  }
  scripted_.fill(false);
  Refresh();
  for (Pointer& p : pointers_)
    if (p.down) {
      p.down = false;
      // The pointer stays in the list until the next BeginFrame so that readers can see it was
      // lifted.
      p.releasedThisFrame = true;
    }
  pointersToLift_.clear();
  // Fingers still on the glass are forgotten: their later moves and lifts find no entry and are
  // ignored until they touch again.
  fingerIds_.clear();
  focusLost_ = true;
}

// ---- Controls ----

int Input::RawHorizontal() const { return (IsHeld(Control::Right) ? 1 : 0) - (IsHeld(Control::Left) ? 1 : 0); }

// True if any pad holds the control by button or stick. The comparison is strict, so with a dead
// zone of 0.35 a stick at exactly 0.35 is still centred, while -0.5 holds Left.
bool Input::PadHolds(Control c) const {
  int button = bindings_.PadButton(c);
  for (const auto& [id, pad] : pads_) {
    if (button != InputBindings::kNoPadButton && pad.buttons.count(button)) return true;
    if (c == Control::Left && pad.stickX < -stickDeadZone_) return true;
    if (c == Control::Right && pad.stickX > stickDeadZone_) return true;
  }
  return false;
}

// Edges come only from a change in the combined state. If a key and a pad both hold Jump, letting
// go of one changes nothing and the release edge comes with the second. Edges are set here and
// never cleared, so a press and release between two BeginFrame calls leave both set with the
// control no longer held.
void Input::Refresh() {
  for (Control c : kAllControls) {
    std::size_t i = Index(c);
    bool byKey = false;
    for (int slot = 0; slot < InputBindings::kKeySlots && !byKey; ++slot) {
      int k = bindings_.Key(c, slot);
      byKey = k != InputBindings::kNoKey && keysHeld_.count(k);
    }
    bool now = byKey || PadHolds(c) || scripted_[i];
    if (now == held_[i]) continue;
    (now ? pressed_ : released_)[i] = true;
    held_[i] = now;
  }
}

// The device is noted even if the key is already held, but such a repeated press gives no new
// edge. Scripted keys pass false because Apply has already credited the device they stand for.
void Input::KeyDown(int keycode, bool fromDevice) {
  if (fromDevice) Used(DeviceKind::Keyboard);
  if (!keysHeld_.insert(keycode).second) return;
  keysPressed_.insert(keycode);
  Refresh();
}

void Input::KeyUp(int keycode) {
  if (keysHeld_.erase(keycode)) Refresh();
}

void Input::PadButton(std::int64_t pad, int button, bool down) {
  // Creates an empty state the first time a pad id is seen, so scripted pads need no set-up.
  PadState& state = pads_[pad];
  if (down) {
    if (state.buttons.insert(button).second) padButtonsPressed_.insert(button);
    Used(DeviceKind::Gamepad);
  } else {
    state.buttons.erase(button);
  }
  Refresh();
}

void Input::PadStick(std::int64_t pad, float x) {
  // Stored even inside the dead zone, since the return to centre is what releases Left or Right.
  // Only a push past the dead zone counts as use, so a drifting stick does not take over from
  // another device.
  pads_[pad].stickX = x;
  if (std::fabs(x) > stickDeadZone_) Used(DeviceKind::Gamepad);
  Refresh();
}

// The mouse changes only the last device. A click therefore does not alter whether on-screen
// controls are in use.
void Input::Used(DeviceKind kind) {
  lastDevice_ = kind;
  if (kind != DeviceKind::Mouse) controlDevice_ = kind;
}

// Dropping the whole entry releases what this pad held, except controls that another source still
// holds.
void Input::PadRemoved(std::int64_t pad) {
  pads_.erase(pad);
  Refresh();
}

// ---- Developer keys ----

bool Input::KeyPressedThisFrame(int keycode) const { return developerMode_ && keysPressed_.count(keycode) != 0; }

bool Input::KeyPressedThisFrame(std::string_view keyName) const {
  // Game code asks every frame; the name's look-up is dear, and most frames press nothing.
  if (!developerMode_ || keysPressed_.empty()) return false;
  // Text with no matching key gives 0, which is never looked up.
  int code = KeycodeFromName(keyName);
  return code != 0 && KeyPressedThisFrame(code);
}

// ---- Pointers ----

const Pointer* Input::FindPointer(PointerId id) const {
  // The result points into the vector, so it must not be kept across a new press or BeginFrame.
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// Touch is credited before the duplicate check. A lifted pointer remains in the list until the
// next BeginFrame, so its id cannot be pressed again before then.
void Input::PointerDown(PointerId id, Vec2 position, bool isMouse) {
  if (!isMouse) Used(DeviceKind::Touch);
  // A second press of the same pointer inside one frame is dropped: the
  // widgets see each pointer once per frame.
  if (FindPointer(id)) return;
  Pointer p;
  p.id = id;
  p.position = p.pressPosition = position;
  p.down = true;
  p.pressedThisFrame = true;
  p.isMouse = isMouse;
  pointers_.push_back(p);
}

void Input::PointerMove(PointerId id, Vec2 position) {
  for (Pointer& p : pointers_)
    if (p.id == id && p.down) p.position = position;
}

void Input::PointerUp(PointerId id) {
  for (Pointer& p : pointers_)
    if (p.id == id && p.down) {
      p.down = false;
      p.releasedThisFrame = true;
    }
}

// ---- Bindings ----

void Input::LoadBindings(const PreferenceStore& store) {
  bindings_.Load(store);
  Refresh();
}

void Input::LoadSettings(const PreferenceStore& store) {
  LoadBindings(store);
  // Without a stored setting the scripted device stays as it was, as it also does when the name is
  // rejected below.
  if (!store.HasKey(kDevicePrefKey)) return;
  const std::string name = store.GetString(kDevicePrefKey);
  const std::optional<DeviceKind> kind = DeviceKindFromName(name);
  if (!kind || *kind == DeviceKind::Mouse) {
    LogError("Setting {}: '{}' is not touch, keyboard or gamepad; scripted input counts as touch", kDevicePrefKey,
             name);
    return;
  }
  SetScriptedDevice(*kind);
}

// Nothing is stored for a rejected name or slot. Refresh makes the change count at once: if the
// old key is held and nothing else holds the control, it gets a release edge now.
bool Input::RemapKey(Control control, std::string_view keyName, int slot) {
  if (!bindings_.SetKey(control, keyName, slot)) return false;
  bindings_.Save(control, Prefs());
  Refresh();
  return true;
}

bool Input::RemapPadButton(Control control, std::string_view buttonName) {
  if (!bindings_.SetPadButton(control, buttonName)) return false;
  bindings_.Save(control, Prefs());
  Refresh();
  return true;
}

// Deletes the stored entries instead of writing the defaults over them, so the next load finds no
// choice and leaves the defaults in place.
void Input::ResetBindings() {
  bindings_.ResetToDefaults();
  for (Control c : kAllControls) {
    Prefs().DeleteKey(InputBindings::PrefKey(c));
    Prefs().DeleteKey(InputBindings::PrefAltKey(c));
    Prefs().DeleteKey(InputBindings::PrefPad(c));
  }
  Refresh();
}

// ---- Scripted input ----

void Input::SetScriptedDevice(DeviceKind kind) {
  // Stopped before Apply so that the listener does not hear an event that would have no effect.
  if (kind == DeviceKind::Mouse) return;
  Apply({InputEvent::Kind::Device, static_cast<std::int64_t>(kind), 0, {}, {}});
}

void Input::InjectControl(Control control, bool down) {
  Apply({InputEvent::Kind::Control, static_cast<std::int64_t>(control), down ? 1 : 0, {}, {}});
}

bool Input::InjectKey(std::string_view keyName) {
  int code = KeycodeFromName(keyName);
  if (code == 0) return false;
  Apply({InputEvent::Kind::ScriptKey, code, 0, {}, {}});
  return true;
}

void Input::InjectKeyDown(int keycode) { Apply({InputEvent::Kind::KeyDown, keycode, 1, {}, {}}); }
void Input::InjectKeyUp(int keycode) { Apply({InputEvent::Kind::KeyUp, keycode, 0, {}, {}}); }

void Input::InjectFingerDown(PointerId id, Vec2 position) {
  Apply({InputEvent::Kind::FingerDown, id, 0, position, {}});
}
void Input::InjectFingerMove(PointerId id, Vec2 position) {
  Apply({InputEvent::Kind::FingerMove, id, 0, position, {}});
}
void Input::InjectFingerUp(PointerId id) { Apply({InputEvent::Kind::FingerUp, id, 0, {}, {}}); }

void Input::InjectClick(Vec2 position, PointerId id) { Apply({InputEvent::Kind::Click, id, 0, position, {}}); }

void Input::InjectWheel(Vec2 notches, Vec2 mousePosition) {
  Apply({InputEvent::Kind::Wheel, 0, 1, notches, mousePosition});
}

// Pad 0 becomes id -1 and pad 1 becomes -2. The same mapping is used for the stick and for
// disconnecting, so all three reach the same pad state.
bool Input::InjectPadButton(std::string_view buttonName, bool down, int pad) {
  int button = SDL_GameControllerGetButtonFromString(std::string(buttonName).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
  // Negative ids never clash with real pads.
  Apply({down ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp, -1 - pad, button, {}, {}});
  return true;
}

void Input::InjectPadStick(float x, int pad) {
  Apply({InputEvent::Kind::PadStick, -1 - pad, 0, Vec2{std::clamp(x, -1.0f, 1.0f), 0}, {}});
}

// ---- Recording and playback ----

void Input::Apply(const InputEvent& e) {
  // Heard before it takes effect, and even if it then changes nothing, such as a move of a lifted
  // pointer. Finger events already carry their assigned id, so playback does not depend on the id
  // counter.
  if (listener_) listener_(e);
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
      KeyDown(int(e.id), e.value != 0);
      return;
    case Kind::KeyUp:
      KeyUp(int(e.id));
      return;
    case Kind::ScriptKey:
      // Credits the configured device, whereas a KeyDown event with a non-zero value credits the
      // keyboard.
      Used(scriptedDevice_);
      KeyDown(int(e.id), false);
      scriptedKeysToRelease_.push_back(int(e.id));
      return;
    case Kind::PadDown:
    case Kind::PadUp:
      PadButton(e.id, e.value, e.kind == Kind::PadDown);
      return;
    case Kind::PadStick:
      // Clamped again because a played-back event comes straight here without passing the callers
      // that limit it.
      PadStick(e.id, std::clamp(e.at.x, -1.0f, 1.0f));
      return;
    case Kind::PadGone:
      PadRemoved(e.id);
      return;
    case Kind::MouseDown:
    case Kind::MouseUp:
      mousePosition_ = e.at;
      Used(DeviceKind::Mouse);
      if (e.kind == Kind::MouseDown)
        PointerDown(kMousePointer, e.at, true);
      else
        PointerUp(kMousePointer);
      return;
    case Kind::MouseMove:
      mousePosition_ = e.at;
      PointerMove(kMousePointer, e.at);
      return;
    case Kind::Wheel:
      // Adds up within the frame: notches of 1 and 0.5 read as 1.5. Only a scripted wheel sets the
      // value and brings a mouse position with it; a device's wheel leaves the position alone.
      wheelDelta_ += e.at;
      if (e.value) mousePosition_ = e.at2;
      Used(DeviceKind::Mouse);
      return;
    case Kind::FingerDown:
      PointerDown(e.id, e.at, false);
      return;
    case Kind::FingerMove:
      PointerMove(e.id, e.at);
      return;
    case Kind::FingerUp:
      PointerUp(e.id);
      return;
    case Kind::Click:
      PointerDown(e.id, e.at, false);
      pointersToLift_.push_back(e.id);
      return;
    case Kind::Control: {
      // The id is used as an array index below, so one outside the known controls is dropped.
      if (e.id < 0 || e.id >= std::int64_t(kControlCount)) return;
      if (e.value) Used(scriptedDevice_);
      scripted_[std::size_t(e.id)] = e.value != 0;
      Refresh();
      return;
    }
    case Kind::Device: {
      auto kind = static_cast<DeviceKind>(e.id);
      // The number may come from a recording, so values outside the accepted range are dropped
      // along with the mouse.
      if (e.id < 0 || e.id > 3 || kind == DeviceKind::Mouse) return;
      scriptedDevice_ = kind;
      Used(kind);
      return;
    }
    case Kind::ReleaseAll:
      ReleaseAll();
      return;
  }
}

}  // namespace eng
