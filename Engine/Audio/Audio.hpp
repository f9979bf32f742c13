#pragma once
// The audio module: the device, the per-frame audio system, the volume
// settings and the pause on focus loss.
//
//   eng::RegisterAudioComponents();
//   eng::RegisterAudioAssetLoaders();
//   eng::InitAudioDevice(/*silent=*/headless);
//   eng::InstallAudio(world);      // retires ended voices and applies volumes after LateUpdate
//   ...
//   eng::ShutdownAudio();
//
// Without InitAudioDevice a silent device stands in, so tests and tools never need one.
#include "Engine/Audio/AudioDevice.hpp"

namespace eng {

class World;

// Opens the mixer device (silent = false) or the silent one. When no audio
// output can be opened the silent device takes over, an error line says why,
// and the result is false. Sounds of a device opened before are ended.
bool InitAudioDevice(bool silent);
// Ends every sound and closes the device.
void ShutdownAudio();
AudioDevice& CurrentAudioDevice();
// Puts a device of the caller's making in place (tests that watch what a device is told).
void UseAudioDevice(std::unique_ptr<AudioDevice> device);

void InstallAudio(World& world);
void RegisterAudioComponents();
// Lets the asset cache load AudioClip paths (".wav", ".ogg").
void RegisterAudioAssetLoaders();

// Focus loss and return: holds every source where it is, then lets each go
// on (a source the game paused itself stays paused). Sounds started while
// everything is held start held.
void PauseAll();
void ResumeAll();
bool IsAllAudioPaused();

// The player's volume settings, 0..1, kept in the preference store under
// keys of the audio module's own; 1 while never set. Music sources
// (AudioSource::isMusic) follow the music setting, every other source the
// effects setting. Changes apply from the next frame on.
inline constexpr const char* kMusicVolumeKey = "Audio.MusicVolume";
inline constexpr const char* kEffectsVolumeKey = "Audio.EffectsVolume";
float MusicVolume();
float EffectsVolume();
void SetMusicVolume(float volume);
void SetEffectsVolume(float volume);

}  // namespace eng
