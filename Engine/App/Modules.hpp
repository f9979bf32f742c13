#pragma once
// Glue between the app and the engine's modules: one place that knows every
// module's set-up and tear-down.
#include <functional>
#include <optional>
#include <string>

#include "Engine/Math/Vec.hpp"

namespace eng {

class World;

struct ModuleConfig {
  bool headless = false;
  bool developerMode = false;
  int width = 1280;
  int height = 720;
  std::string title;
};

void RegisterEngineComponents();
// Installs the engine's systems into a world and opens devices (window, audio).
bool StartEngineModules(World& world, const ModuleConfig& config);
void StopEngineModules(World& world);

// One pass of the platform's events; false when the window was closed.
bool PumpPlatformEvents(World& world);
void BeginInputFrame();
void RenderWorld(World& world);
// The refresh rate of the display the window is on, in Hz (0 when unknown or headless).
int DisplayRefreshRate();
bool SaveScreenshot(World& world, const std::string& path, int width, int height);
// Focus loss: pause audio, release input. Returns true when focus was lost this pump.
bool FocusLostThisFrame();

// Scripted input reaches the input module and UI through these.
void ScriptControl(const std::string& control, bool down);
bool ScriptClick(World& world, const std::string& objectName, bool down);
void ScriptKey(const std::string& key);
// An input script's "app" action, as the platform's event would arrive (the
// window's own focus events arrive through it too).
void ScriptAppEvent(World& world, const std::string& event);
// Hears every app event as it is applied (the recorder).
void SetAppEventListener(std::function<void(const std::string&)> listener);
// While a recording plays back, the devices and the window's focus events are
// not applied: the recording's own stand in for them.
void SetPlatformPlayback(bool playback);

}  // namespace eng
