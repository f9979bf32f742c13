/*
 * Converts controls and device kinds to their names and back: an enum value indexes a name table
 * directly, and a linear search of the same table leads back to the value.
 */
#include "Engine/Input/Control.hpp"

namespace eng {
namespace {
// Must follow the order of Control and kAllControls. A missing name still compiles, leaving an
// empty entry at the end.
constexpr std::array<std::string_view, kControlCount> kNames = {"Left",     "Right", "Jump", "Slide", "Attack",
                                                                "Interact", "M1",    "M2",   "Pause"};
constexpr std::array<DeviceKind, 4> kDeviceKinds = {DeviceKind::Touch, DeviceKind::Keyboard, DeviceKind::Mouse,
                                                    DeviceKind::Gamepad};
// Read both by enum value and in step with kDeviceKinds, so all three orders must agree: Mouse is
// 2 in each.
constexpr std::array<std::string_view, 4> kDeviceNames = {"touch", "keyboard", "mouse", "gamepad"};
}  // namespace

std::string_view ControlName(Control control) { return kNames[static_cast<std::size_t>(control)]; }

std::optional<Control> ControlFromName(std::string_view name) {
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (kNames[i] == name) return kAllControls[i];
  return std::nullopt;
}

std::string_view DeviceKindName(DeviceKind kind) { return kDeviceNames[static_cast<std::size_t>(kind)]; }

// The match is exact and case-sensitive; "Touch" or an empty name gives nullopt.
std::optional<DeviceKind> DeviceKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kDeviceKinds.size(); ++i)
    if (kDeviceNames[i] == name) return kDeviceKinds[i];
  return std::nullopt;
}

}  // namespace eng
