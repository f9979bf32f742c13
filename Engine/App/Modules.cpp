#include "Engine/App/Modules.hpp"

#include <SDL.h>

#include "Engine/Content/Content.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"

// Module wiring. Each engine module contributes its registration, its systems
// and its devices here, in the order the frame needs them.

namespace eng {
namespace {
bool g_focusLost = false;
bool g_headless = true;
}  // namespace

void RegisterEngineComponents() { RegisterContentComponents(); }

bool StartEngineModules(World& world, const ModuleConfig& config) {
  g_headless = config.headless;
  if (!InitContent(Assets().contentRoot())) return false;
  InstallContent(world);
  if (!config.headless) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      LogError("SDL could not start: {}", SDL_GetError());
      return false;
    }
  }
  return true;
}

void StopEngineModules(World& /*world*/) {
  if (!g_headless) SDL_Quit();
}

bool PumpPlatformEvents(World& /*world*/) {
  g_focusLost = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) g_focusLost = true;
  }
  return true;
}

void BeginInputFrame() {}
void RenderWorld(World& /*world*/) {}
bool SaveScreenshot(World& /*world*/, const std::string& /*path*/, int /*width*/, int /*height*/) { return false; }
bool FocusLostThisFrame() { return g_focusLost; }

void ScriptControl(const std::string& /*control*/, bool /*down*/) {}
bool ScriptClick(World& /*world*/, const std::string& /*objectName*/, bool /*down*/) { return false; }
void ScriptKey(const std::string& /*key*/) {}

}  // namespace eng
