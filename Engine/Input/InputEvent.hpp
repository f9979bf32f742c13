#pragma once
// One piece of input as it reaches the game from outside: a device event once
// translated (a key by its key code, a pointer in output pixels, a gamepad
// button), or a scripted call (a held control, a tapped key, a click). Every
// way into Input goes through Input::Apply, so a run's input is exactly the
// list of these it applied between frames, and applying the same list again,
// frame by frame, gives the same input state (the replays rely on it).
//
// The text form is one line, "<kind> <fields>", with floats written so they
// read back to the same bits:
//   keydown 1073741906 1      key code, from a device (1) or a script (0)
//   keyup 1073741906
//   scriptkey 32              a key tapped by a script (down now, up next frame)
//   paddown -1 0 / padup -1 0 pad, button
//   padstick -1 -0.75         pad, the left stick's x
//   padgone -1
//   mousedown 640 360 / mouseup 640 360 / mousemove 640 360
//   wheel 0 1 [640 360]       notches, and the mouse position when a script gave it
//   fingerdown 3 640 360 / fingermove 3 640 360 / fingerup 3
//   click 1000000000 640 360  a scripted click: down now, up next frame
//   control Jump 1            a scripted control held (1) or let go (0)
//   device keyboard           what scripted controls count as
//   releaseall                the window lost the focus
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Math/Vec.hpp"

namespace eng {

struct InputEvent {
  enum class Kind : std::uint8_t {
    KeyDown,
    KeyUp,
    ScriptKey,
    PadDown,
    PadUp,
    PadStick,
    PadGone,
    MouseDown,
    MouseUp,
    MouseMove,
    Wheel,
    FingerDown,
    FingerMove,
    FingerUp,
    Click,
    Control,
    Device,
    ReleaseAll,
  };
  Kind kind = Kind::ReleaseAll;
  std::int64_t id = 0;  // key code, pad, pointer, control or device kind (as its enum's number)
  int value = 0;        // pad button; 1/0 for a control held or a key from a device; 1 when a wheel has `at2`
  Vec2 at;              // position in output pixels; a stick's x in at.x; a wheel's notches
  Vec2 at2;             // a scripted wheel's mouse position

  bool operator==(const InputEvent&) const = default;
};

// One line, as above.
std::string InputEventText(const InputEvent& event);
// The event a line of that form names; nullopt with `error` set otherwise.
std::optional<InputEvent> ParseInputEvent(std::string_view line, std::string& error);

}  // namespace eng
