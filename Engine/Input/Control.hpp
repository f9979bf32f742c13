#pragma once
// The game's named controls. The keyboard, a gamepad, scripted input and the
// on-screen buttons all drive these same nine.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

enum class Control { Left, Right, Jump, Slide, Attack, Interact, M1, M2, Pause };
inline constexpr std::size_t kControlCount = 9;

inline constexpr std::array<Control, kControlCount> kAllControls = {Control::Left,  Control::Right,  Control::Jump,
                                                                    Control::Slide, Control::Attack, Control::Interact,
                                                                    Control::M1,    Control::M2,     Control::Pause};

// "Left", "Right", "Jump", "Slide", "Attack", "Interact", "M1", "M2", "Pause".
std::string_view ControlName(Control control);
// Exact, case-sensitive match of one of the names above.
std::optional<Control> ControlFromName(std::string_view name);

// A kind of input device. The on-screen controls show while touch is what
// drives the controls and hide while the keyboard or a gamepad does; the next
// touch brings them back. The mouse drives no control, so it changes nothing
// there.
enum class DeviceKind { Touch, Keyboard, Mouse, Gamepad };

// "touch", "keyboard", "mouse", "gamepad".
std::string_view DeviceKindName(DeviceKind kind);
std::optional<DeviceKind> DeviceKindFromName(std::string_view name);

}  // namespace eng
