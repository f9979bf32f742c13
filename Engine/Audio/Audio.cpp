/*
 * Owns the one audio device of the process, the flag that holds all sound, and access to the
 * stored volumes. A device is chosen by InitAudioDevice or UseAudioDevice, or made silently on
 * first need by CurrentAudioDevice. InstallAudio adds a world system that updates the device and
 * then the sources each frame.
 */
#include "Engine/Audio/Audio.hpp"

#include <algorithm>

#include "Engine/Audio/AudioSource.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

std::unique_ptr<AudioDevice>& Device() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}

bool g_allPaused = false;

// Runs after LateUpdate, when every sound of the frame has been asked for.
class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
  void AfterLateUpdate() override {
    // The unscaled clock keeps the device's time moving while the game itself is paused.
    CurrentAudioDevice().Update(world_.time().unscaledTime);
    AudioSource::RefreshSources(&world_);
  }

 private:
  World& world_;
};

float StoredVolume(const char* key) {
  // A key never set means full volume. A stored value outside the range is pulled into it, so 1.7
  // reads as 1.
  if (!Prefs().HasKey(key)) return 1;
  return std::clamp(Prefs().GetFloat(key), 0.0f, 1.0f);
}

void CloseDevice() {
  // Sources give up their voices before the device goes, so none is left referring to a device
  // that no longer exists.
  AudioSource::ForgetAllVoices();
  Device().reset();
}

}  // namespace

bool InitAudioDevice(bool silent) {
  CloseDevice();
  if (!silent) {
    std::string error;
    Device() = MakeMixerAudioDevice(error);
    if (Device()) return true;
    LogError("No audio output ({}); sounds will be silent", error);
  }
  Device() = MakeSilentAudioDevice();
  // True when silence was asked for, false when it stands in for a mixer that failed to open.
  return silent;
}

void ShutdownAudio() {
  CloseDevice();
  // Cleared so that audio started again later does not begin held.
  g_allPaused = false;
}

AudioDevice& CurrentAudioDevice() {
  // Also covers the time after ShutdownAudio and a null passed to UseAudioDevice: the next call
  // gets a silent device.
  if (!Device()) Device() = MakeSilentAudioDevice();
  return *Device();
}

void UseAudioDevice(std::unique_ptr<AudioDevice> device) {
  CloseDevice();
  Device() = std::move(device);
}

void InstallAudio(World& world) {
  // A second system in the same world would update the device twice a frame.
  if (!world.GetSystem<AudioSystem>()) world.AddSystem<AudioSystem>(world);
}

void RegisterAudioComponents() {
  Registry::Global().RegisterArea("Audio", [](Registry& r) { r.Register<AudioSource>(); });
}

void RegisterAudioAssetLoaders() {
  Assets().RegisterLoader<AudioClip>(
      [](const std::string& path, std::string& error) { return AudioClip::LoadFile(path, error); });
}

void PauseAll() {
  g_allPaused = true;
  // Refreshing here applies the hold at once, without waiting for the next LateUpdate.
  AudioSource::RefreshSources(nullptr);
}

void ResumeAll() {
  g_allPaused = false;
  AudioSource::RefreshSources(nullptr);
}

bool IsAllAudioPaused() { return g_allPaused; }

float MusicVolume() { return StoredVolume(kMusicVolumeKey); }
float EffectsVolume() { return StoredVolume(kEffectsVolumeKey); }
void SetMusicVolume(float volume) { Prefs().SetFloat(kMusicVolumeKey, std::clamp(volume, 0.0f, 1.0f)); }
void SetEffectsVolume(float volume) { Prefs().SetFloat(kEffectsVolumeKey, std::clamp(volume, 0.0f, 1.0f)); }

}  // namespace eng
