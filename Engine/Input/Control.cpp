#include "Engine/Input/Control.hpp"

namespace eng {
namespace {
constexpr std::array<std::string_view, kControlCount> kNames = {"Left",     "Right", "Jump", "Slide", "Attack",
                                                                "Interact", "M1",    "M2",   "Pause"};
}

std::string_view ControlName(Control control) { return kNames[static_cast<std::size_t>(control)]; }

std::optional<Control> ControlFromName(std::string_view name) {
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (kNames[i] == name) return kAllControls[i];
  return std::nullopt;
}

}  // namespace eng
