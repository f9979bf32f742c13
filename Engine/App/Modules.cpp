/*
 * Starts, feeds and stops the engine around one shared Platform object, which holds the input
 * state, the windowed renderer and the focus pause. StartEngineModules builds it, checks the
 * settings and installs the modules into the world; StopEngineModules takes it down again. In
 * between, PumpPlatformEvents turns SDL events into input, and the Script functions inject the
 * same kinds of input by name. Focus changes from the window and from scripts meet in
 * ScriptAppEvent. PumpPlatformEvents needs a started platform, while the other per-frame functions
 * tolerate its absence.
 */
#include "Engine/App/Modules.hpp"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>

#include "Engine/Anim/Animation.hpp"
#include "Engine/App/Display.hpp"
#include "Engine/App/FocusPause.hpp"
#include "Engine/App/Report.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Content/Content.hpp"
#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/Services/AdsService.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/UI/OpenURL.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/Util/Log.hpp"

// Module wiring: the one place that knows each engine module's set-up, in the
// order the frame needs them.

namespace eng {
namespace {

struct Platform {
  ModuleConfig config;
  std::unique_ptr<Renderer> renderer;  // windowed runs only; headless screenshots make their own
  Input input;
  bool focusLost = false;
  FocusPause focusPause;
  // While set, PumpPlatformEvents drops the window's focus and background events, and the input
  // ignores its devices.
  bool playback = false;
  std::function<void(const std::string&)> appEventListener;
};
// Null before StartEngineModules and after StopEngineModules. The current-input pointer refers
// into this object, so it must be cleared before the object goes.
std::unique_ptr<Platform> g_platform;

}  // namespace

namespace {

// The physics settings as they stand, to put back after the content check has read a content folder's own.
struct PhysicsSettingsSnapshot {
  Vec2 gravity = Physics2D::gravity();
  bool hitTriggers = Physics2D::queriesHitTriggers();
  bool startInColliders = Physics2D::queriesStartInColliders();
  std::array<uint32_t, kLayerCount> collides{};
  PhysicsSettingsSnapshot() {
    for (int i = 0; i < kLayerCount; ++i) collides[size_t(i)] = Physics2D::GetLayerCollisionMask(i);
  }
  void Restore() const {
    Physics2D::SetGravity(gravity);
    Physics2D::SetQueriesHitTriggers(hitTriggers);
    Physics2D::SetQueriesStartInColliders(startInColliders);
    // Bit b of layer a's mask says whether the pair collides: a mask of 5 for layer 0 turns pairs
    // 0-0 and 0-2 on and 0-1 off. Starting at b = a sets each pair once.
    for (int a = 0; a < kLayerCount; ++a)
      for (int b = a; b < kLayerCount; ++b) Physics2D::SetLayerCollision(a, b, (collides[size_t(a)] >> b) & 1u);
  }
};

constexpr const char* kPhysicsSettings = "Settings/Physics.json";
constexpr const char* kSortingLayerSettings = "Settings/SortingLayers.json";

// What start-up reads of the settings beyond the content module's own, the same way the content check reads it.
bool CheckPhysicsSettings(const std::string& path, std::vector<std::string>& errors) {
  // The list may already hold errors from other files, so only growth counts as a failure here.
  // Bad numbers stop the check before the load touches the live physics settings.
  size_t before = errors.size();
  CheckSettingsNumbers(path, errors);
  if (errors.size() != before) return false;
  PhysicsSettingsSnapshot snapshot;
  bool ok = LoadPhysicsSettings(path, errors);
  snapshot.Restore();
  return ok;
}

// Only checks the physics numbers, with no snapshot, because StartEngineModules loads that file
// for real straight afterwards. The sorting layer file is optional and is checked only if it
// exists.
bool CheckStartUpSettings() {
  std::vector<std::string> errors;
  CheckSettingsNumbers(kPhysicsSettings, errors);
  std::error_code ec;
  if (std::filesystem::exists(Assets().FullPath(kSortingLayerSettings), ec))
    CheckSortingLayerSettings(kSortingLayerSettings, errors);
  LogContentErrorLines(errors);
  return errors.empty();
}

}  // namespace

void RegisterEngineComponents() {
  RegisterContentComponents();
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterAnimationComponents();
  RegisterAnimationAssetLoaders();
  RegisterAudioComponents();
  RegisterAudioAssetLoaders();
  RegisterUIComponents();
  RegisterSettingsCheck(kPhysicsSettings, [](const std::string& path, std::vector<std::string>& errors) {
    CheckPhysicsSettings(path, errors);
  });
  SetTileSpriteAssetType(typeid(Sprite));
}

// Returns false at the first step that fails and undoes nothing itself; what was already set up
// stays until StopEngineModules. Settings are checked and loaded before any module is installed
// into the world.
bool StartEngineModules(World& world, const ModuleConfig& config) {
  g_platform = std::make_unique<Platform>();
  g_platform->config = config;
  SetCurrentInput(&g_platform->input);
  g_platform->input.SetDeveloperMode(config.developerMode);
  g_platform->input.LoadSettings(Prefs());
  // A headless run records the web addresses it would open instead of opening them.
  SetOpenURLRecordOnly(config.headless);
  ClearOpenedURLs();
  SetReportSection("openedURLs", [] {
    Json urls = Json::array();
    for (const std::string& url : OpenedURLs()) urls.push_back(url);
    return urls;
  });

  if (!config.headless) {
    Input::ConfigureHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      LogError("SDL could not start: {}", SDL_GetError());
      return false;
    }
    g_platform->renderer = Renderer::CreateWindowed(config.title, config.width, config.height, /*vsync=*/true,
                                                    /*resizable=*/true, /*highDpi=*/true);
    if (!g_platform->renderer) {
      LogError("The game window could not be opened");
      return false;
    }
    g_platform->input.OpenDevices();
    // The call flips the mode rather than setting it, so this counts on the window having opened
    // in windowed mode.
    if (Prefs().GetInt(kFullscreenKey) == 1) g_platform->renderer->ToggleFullscreen();
  }
  InitAudioDevice(/*silent=*/config.headless);
  SetReportSection("audio", [] { return AudioEventsReport(); });

  if (!InitContent(Assets().contentRoot())) return false;
  if (!CheckStartUpSettings()) return false;
  if (!LoadPhysicsSettings(kPhysicsSettings)) return false;
  InstallContent(world);
  InstallPhysics(world);
  InstallAnimation(world);
  InstallRender(world);
  InstallAudio(world);
  InstallAnalytics(world);
  InstallAds(world);
  InstallUI(world);
  // A headless run has no renderer to attach here; SaveScreenshot attaches a temporary one when it
  // needs it.
  if (g_platform->renderer) AttachUIRenderer(world, *g_platform->renderer);
  return true;
}

// The order matters: the UI lets go of the renderer before it is destroyed, and SDL shuts down
// only after the renderer and input are gone. The headless flag is copied out first because the
// config dies with the platform, and a headless run never called SDL_Init here.
void StopEngineModules(World& world) {
  DetachUIRenderer(world);
  ShutdownAudio();
  if (g_platform) {
    g_platform->input.CloseDevices();
    g_platform->renderer.reset();
    bool headless = g_platform->config.headless;
    SetCurrentInput(nullptr);
    g_platform.reset();
    if (!headless) SDL_Quit();
  }
}

void BeginInputFrame() {
  if (g_platform) g_platform->input.BeginFrame();
}

// Returns false as soon as a quit event turns up, leaving later events unread and the focus
// pause's check undone for that frame.
bool PumpPlatformEvents(World& world) {
  Platform& p = *g_platform;
  p.focusLost = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && p.renderer)
      p.renderer->HandleResize();
    // While a recording plays, its own focus events stand in for the window's.
    const char* appEvent = nullptr;
    if (e.type == SDL_WINDOWEVENT && !p.playback) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        appEvent = "focus-lost";
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        appEvent = "focus-gained";
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND && !p.playback) appEvent = "background";
    if (e.type == SDL_APP_DIDENTERFOREGROUND && !p.playback) appEvent = "foreground";
    if (appEvent) {
      // Set for real window events only; a scripted focus loss goes straight to ScriptAppEvent and
      // leaves this flag alone.
      if (std::string_view(appEvent) == "focus-lost" || std::string_view(appEvent) == "background") p.focusLost = true;
      ScriptAppEvent(world, appEvent);
    }
    // Key repeats are skipped, or holding F11 would keep flipping the mode.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && p.renderer) {
      SetFullscreen(!p.renderer->IsFullscreen());
    }
    p.input.HandleEvent(e);
  }
  // Runs after the queue is empty, so a Pause press from anywhere in this frame's events can
  // resume play.
  p.focusPause.AfterEvents(world, p.input);
  return true;
}

bool IsFullscreen() {
  if (g_platform && g_platform->renderer) return g_platform->renderer->IsFullscreen();
  return Prefs().GetInt(kFullscreenKey) == 1;
}

// Stores the choice first, so it is kept even without a window, then toggles only if the window
// differs, since a toggle would otherwise undo the wanted mode.
void SetFullscreen(bool on) {
  Prefs().SetInt(kFullscreenKey, on ? 1 : 0);
  if (g_platform && g_platform->renderer && g_platform->renderer->IsFullscreen() != on)
    g_platform->renderer->ToggleFullscreen();
}

bool FocusLostThisFrame() { return g_platform && g_platform->focusLost; }

// The listener lives in the platform, so it must be set after StartEngineModules; set earlier it
// is dropped, and it goes when the modules stop.
void SetAppEventListener(std::function<void(const std::string&)> listener) {
  if (g_platform) g_platform->appEventListener = std::move(listener);
}

void SetPlatformPlayback(bool playback) {
  if (!g_platform) return;
  g_platform->playback = playback;
  g_platform->input.SetDevicesIgnored(playback);
}

void RenderWorld(World& world) {
  if (g_platform && g_platform->renderer) g_platform->renderer->RenderFrame(world);
}

// Gives 0 when there is no window or SDL cannot tell, so callers must treat 0 as unknown and not
// divide by it.
int DisplayRefreshRate() {
  if (!g_platform || !g_platform->renderer) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// With a window, draws a fresh frame and saves it at the window's own size, ignoring `width` and
// `height`. Without one, those size a renderer that lives for this call only, so the UI has to be
// detached before returning.
bool SaveScreenshot(World& world, const std::string& path, int width, int height) {
  if (g_platform && g_platform->renderer) {
    g_platform->renderer->RenderFrame(world);
    return g_platform->renderer->SaveScreenshotPNG(path);
  }
  auto offscreen = Renderer::CreateOffscreen(width, height);
  if (!offscreen) return false;
  AttachUIRenderer(world, *offscreen);
  offscreen->RenderFrame(world);
  bool saved = offscreen->SaveScreenshotPNG(path);
  DetachUIRenderer(world);
  return saved;
}

// An unknown control name is ignored without a message, unlike an unknown key in ScriptKey.
void ScriptControl(const std::string& control, bool down) {
  if (auto c = ControlFromName(control); c && g_platform) g_platform->input.InjectControl(*c, down);
}

bool ScriptClick(World& world, const std::string& objectName, bool down) {
  return ClickUIObject(world, objectName, down);
}

void ScriptKey(const std::string& key) {
  if (g_platform && !g_platform->input.InjectKey(key)) LogError("Input script: unknown key '{}'", key);
}

// The listener hears the event first, before controls are released or play is paused.
void ScriptAppEvent(World& world, const std::string& event) {
  if (!g_platform) return;
  Platform& p = *g_platform;
  if (p.appEventListener) p.appEventListener(event);
  if (event == "focus-lost" || event == "background") {
    // Released before the game hears of it, so a pause menu that opens finds nothing held.
    p.input.ReleaseAll();
    p.focusPause.FocusLost(world);
  } else {
    // Every name other than the two loss events lands here, not just "focus-gained" and
    // "foreground".
    p.focusPause.FocusGained();
  }
}

}  // namespace eng
