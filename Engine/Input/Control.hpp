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

// What the player touched last. While a gamepad is in use the on-screen
// controls hide; the next touch brings them back.
enum class DeviceKind { Touch, KeyboardMouse, Gamepad };

}  // namespace eng
