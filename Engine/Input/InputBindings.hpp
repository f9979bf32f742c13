#pragma once
// Which keys and gamepad buttons drive each control, and how that choice is
// kept in the preference store.
//
// Defaults:
//   control   keys            gamepad
//   Left      Left, A         d-pad left  (and the left stick)
//   Right     Right, D        d-pad right (and the left stick)
//   Jump      Space           a
//   Slide     Left Shift      b
//   Attack    J               x
//   Interact  E               y
//   M1        K               leftshoulder
//   M2        L               rightshoulder
//   Pause     Escape          start
//
// Preference keys (text values; the game's own keys never start with "Input."):
//   "Input.Key.<Control>"     the main key, by its SDL key name ("Space", "Left Shift", "J")
//   "Input.AltKey.<Control>"  a second key, or "" for none
//   "Input.Pad.<Control>"     the gamepad button, by its SDL name ("a", "start", "dpleft")
// A key that is absent keeps the default; a name that means nothing is logged
// and the default kept. The left stick always moves Left/Right as well.
// ("Input.Device", the device scripted input stands for, is Input's own.)
#include <array>
#include <string>
#include <string_view>

#include "Engine/Input/Control.hpp"

namespace eng {

class PreferenceStore;

class InputBindings {
 public:
  static constexpr int kKeySlots = 2;
  static constexpr int kNoKey = 0;
  static constexpr int kNoPadButton = -1;

  InputBindings() { ResetToDefaults(); }
  void ResetToDefaults();

  // Key codes (SDL keycodes), kNoKey for an empty slot.
  int Key(Control control, int slot) const;
  bool IsBoundKey(Control control, int keycode) const;
  // Gamepad button (SDL game controller button), kNoPadButton for none.
  int PadButton(Control control) const { return pads_[Index(control)]; }

  // False, changing nothing, when the name is not a key (or slot is out of range).
  // An empty name clears the slot.
  bool SetKey(Control control, std::string_view keyName, int slot = 0);
  bool SetPadButton(Control control, std::string_view buttonName);

  std::string KeyName(Control control, int slot) const;
  std::string PadButtonName(Control control) const;

  // Reads whatever the store holds under the keys above.
  void Load(const PreferenceStore& store);
  // Writes all three keys of one control.
  void Save(Control control, PreferenceStore& store) const;

  static std::string PrefKey(Control control);
  static std::string PrefAltKey(Control control);
  static std::string PrefPad(Control control);

 private:
  static std::size_t Index(Control c) { return static_cast<std::size_t>(c); }
  std::array<std::array<int, kKeySlots>, kControlCount> keys_{};
  std::array<int, kControlCount> pads_{};
};

// SDL key names, in both directions; 0 / "" when unknown.
int KeycodeFromName(std::string_view name);
std::string KeyNameOf(int keycode);

}  // namespace eng
