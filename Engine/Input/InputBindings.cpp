/*
 * Keeps the keys and the gamepad button bound to each control, and converts them to and from the
 * names used in preferences. Bindings are held as SDL codes, so look-ups during play involve no
 * text. Names matter only when a binding is set, shown, loaded or saved. Load goes through the
 * same setters as a remap, so stored text and a player's choice meet the same checks.
 */
#include "Engine/Input/InputBindings.hpp"

#include <SDL.h>

#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

// Returns 0 for an empty or unknown name. The text is copied because SDL needs a terminating null,
// which a string_view need not have.
int KeycodeFromName(std::string_view name) {
  if (name.empty()) return 0;
  return SDL_GetKeyFromName(std::string(name).c_str());
}

std::string KeyNameOf(int keycode) {
  if (keycode == 0) return "";
  return SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));  // copied at once: SDL reuses the buffer
}

// Replaces both key slots and the pad button of each control listed. SDLK_UNKNOWN leaves the
// second slot unbound.
void InputBindings::ResetToDefaults() {
  auto set = [&](Control c, SDL_Keycode k1, SDL_Keycode k2, SDL_GameControllerButton pad) {
    keys_[Index(c)] = {static_cast<int>(k1), static_cast<int>(k2)};
    pads_[Index(c)] = pad;
  };
  set(Control::Left, SDLK_LEFT, SDLK_a, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  set(Control::Right, SDLK_RIGHT, SDLK_d, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  set(Control::Jump, SDLK_SPACE, SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_A);
  set(Control::Slide, SDLK_LSHIFT, SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_B);
  set(Control::Attack, SDLK_j, SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_X);
  set(Control::Interact, SDLK_e, SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_Y);
  set(Control::M1, SDLK_k, SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  set(Control::M2, SDLK_l, SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  set(Control::Pause, SDLK_ESCAPE, SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_START);
}

// A slot out of range reads as unbound, so callers need no check of their own.
int InputBindings::Key(Control control, int slot) const {
  if (slot < 0 || slot >= kKeySlots) return kNoKey;
  return keys_[Index(control)][static_cast<std::size_t>(slot)];
}

bool InputBindings::IsBoundKey(Control control, int keycode) const {
  // Unbound slots hold this value too, so without the check "no key" would match any control with
  // a free slot.
  if (keycode == kNoKey) return false;
  for (int k : keys_[Index(control)])
    if (k == keycode) return true;
  return false;
}

// An empty name unbinds the slot, while an unknown one is refused. The code is stored only after
// the checks, so a refusal leaves the old binding as it was.
bool InputBindings::SetKey(Control control, std::string_view keyName, int slot) {
  if (slot < 0 || slot >= kKeySlots) return false;
  int code = kNoKey;
  if (!keyName.empty()) {
    code = KeycodeFromName(keyName);
    if (code == SDLK_UNKNOWN) return false;
  }
  keys_[Index(control)][static_cast<std::size_t>(slot)] = code;
  return true;
}

// Follows the same rule as SetKey: empty unbinds, unknown is refused with the old button kept.
bool InputBindings::SetPadButton(Control control, std::string_view buttonName) {
  int button = kNoPadButton;
  if (!buttonName.empty()) {
    button = SDL_GameControllerGetButtonFromString(std::string(buttonName).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
  }
  pads_[Index(control)] = button;
  return true;
}

std::string InputBindings::KeyName(Control control, int slot) const { return KeyNameOf(Key(control, slot)); }

std::string InputBindings::PadButtonName(Control control) const {
  int b = PadButton(control);
  if (b == kNoPadButton) return "";
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
  // SDL returns null for a button it has no name for, and a std::string cannot be built from null.
  return name ? name : "";
}

// These names are the storage format. Changing one, or a control's name, means choices already
// stored are no longer found.
std::string InputBindings::PrefKey(Control control) { return "Input.Key." + std::string(ControlName(control)); }
std::string InputBindings::PrefAltKey(Control control) { return "Input.AltKey." + std::string(ControlName(control)); }
std::string InputBindings::PrefPad(Control control) { return "Input.Pad." + std::string(ControlName(control)); }

// Lays stored choices over the bindings already present. Entries that are absent or refused leave
// their binding untouched, so a full reload needs ResetToDefaults first.
void InputBindings::Load(const PreferenceStore& store) {
  for (Control c : kAllControls) {
    auto read = [&](const std::string& key, auto apply) {
      if (!store.HasKey(key)) return;
      std::string value = store.GetString(key);
      if (!apply(value)) LogError("Input binding {} = '{}' names no key or button; keeping the default", key, value);
    };
    // An empty primary key is refused here, whereas an empty second key or pad button is a valid
    // choice meaning unbound.
    read(PrefKey(c), [&](const std::string& v) { return !v.empty() && SetKey(c, v, 0); });
    read(PrefAltKey(c), [&](const std::string& v) { return SetKey(c, v, 1); });
    read(PrefPad(c), [&](const std::string& v) { return SetPadButton(c, v); });
  }
}

// Writes all three entries even if only one changed. An unbound second key or pad button is stored
// as empty text, which Load reads back as unbound instead of falling back to a default.
void InputBindings::Save(Control control, PreferenceStore& store) const {
  store.SetString(PrefKey(control), KeyName(control, 0));
  store.SetString(PrefAltKey(control), KeyName(control, 1));
  store.SetString(PrefPad(control), PadButtonName(control));
}

}  // namespace eng
