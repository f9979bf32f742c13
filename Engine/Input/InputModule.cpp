/*
 * Starts and stops the app's one Input object: hints come before devices are opened, and held
 * input is released before they are closed.
 */
#include "Engine/Input/InputModule.hpp"

#include "Engine/Prefs/PreferenceStore.hpp"

namespace eng {

void RegisterInputComponents() {}

void StartInput(bool openDevices, bool developerMode) {
  Input& input = GetInput();
  Input::ConfigureHints();
  if (openDevices) input.OpenDevices();
  input.LoadSettings(Prefs());
  input.SetDeveloperMode(developerMode);
}

void StopInput() {
  Input& input = GetInput();
  input.ReleaseAll();
  input.CloseDevices();
}

}  // namespace eng
