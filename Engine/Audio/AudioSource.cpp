/*
 * Drives voices on the current audio device for each source and keeps them in step with the
 * source's fields. Enabling puts a source on a shared list of raw pointers; only listed sources
 * may start voices, and RefreshSources walks that list to drop ended voices and push changed
 * volumes and pauses. A source holds voice ids only and asks for CurrentAudioDevice() at each use,
 * so ForgetAllVoices has to clear the ids when that device goes.
 */
#include "Engine/Audio/AudioSource.hpp"

#include <algorithm>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/World.hpp"

namespace eng {
namespace {

// Enabled sources on active objects, in the order they were enabled.
std::vector<AudioSource*>& LiveSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

}  // namespace

// The list holds raw pointers, so a source still on it has to leave before its memory goes.
AudioSource::~AudioSource() {
  if (live_) std::erase(LiveSources(), this);
  StopVoices();
}

// The setter of isPlaying does nothing, so writing it through reflection has no effect.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("isMusic", &AudioSource::isMusic)
      .Property<bool>(
          "isPlaying", [](const AudioSource& s) { return s.isPlaying(); }, [](AudioSource&, const bool&) {})
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
  if (!live_) LiveSources().push_back(this);
  // Set before Play, which returns at once on a source that is not live.
  live_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  StopVoices();
  paused_ = false;
  if (live_) std::erase(LiveSources(), this);
  live_ = false;
}

void AudioSource::Play() {
  if (!live_) return;
  AudioDevice& device = CurrentAudioDevice();
  // The old playback ends even when `clip` is empty, so Play without a clip silences the main
  // voice but leaves the one-shots.
  if (main_.id) device.Stop(main_.id);
  main_ = Voice{};
  paused_ = false;
  if (!clip) return;
  Voice voice;
  VoiceRequest request{clip, pitch, VolumeFor(voice), loop, PausedNow()};
  voice.id = device.Start(request, Now());
  voice.applied = request.volume;
  main_ = voice;
  appliedPause_ = PausedNow();
  // Recorded even if the device returned 0: the record holds requests, not what was heard.
  Record(loop ? "loop" : "play", clip);
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShotClip, float volumeScale) {
  if (!live_ || !oneShotClip) return;
  Voice voice;
  voice.scale = volumeScale;
  VoiceRequest request{oneShotClip, pitch, VolumeFor(voice), false, PausedNow()};
  voice.id = CurrentAudioDevice().Start(request, Now());
  voice.applied = request.volume;
  if (voice.id) oneShots_.push_back(voice);
  Record("oneshot", oneShotClip);
}

void AudioSource::Stop() {
  StopVoices();
  paused_ = false;
  if (live_) Record("stop", clip);
}

void AudioSource::Pause() {
  paused_ = true;
  Refresh();
}

void AudioSource::UnPause() {
  paused_ = false;
  // PausedNow() also covers the global pause, so while that lasts the voices stay held.
  Refresh();
}

bool AudioSource::isPlaying() const {
  if (PausedNow()) return false;
  const AudioDevice& device = CurrentAudioDevice();
  if (main_.id && device.IsAlive(main_.id)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return device.IsAlive(v.id); });
}

int AudioSource::voiceCount() const {
  const AudioDevice& device = CurrentAudioDevice();
  int n = main_.id && device.IsAlive(main_.id) ? 1 : 0;
  for (const Voice& v : oneShots_) n += device.IsAlive(v.id) ? 1 : 0;
  return n;
}

void AudioSource::SetRecordLabel(std::string table, std::string cue) {
  recordTable_ = std::move(table);
  recordCue_ = std::move(cue);
}

void AudioSource::RefreshSources(const World* world) {
  // Copy: nothing here should change the list, but a source is cheap to skip and costly to dangle.
  std::vector<AudioSource*> sources = LiveSources();
  for (AudioSource* s : sources)
    if (!world || &s->world() == world) s->Refresh();
}

// Walking the live list is enough: OnDisable stops and clears a source's voices before unlisting
// it.
void AudioSource::ForgetAllVoices() {
  for (AudioSource* s : LiveSources()) {
    s->main_ = Voice{};
    s->oneShots_.clear();
  }
}

// Drops ended voices first so that the pause and volume calls reach only ids the device still
// knows. The device is told of a pause or volume only when it differs from what was last applied.
void AudioSource::Refresh() {
  AudioDevice& device = CurrentAudioDevice();
  if (main_.id && !device.IsAlive(main_.id)) main_ = Voice{};
  std::erase_if(oneShots_, [&](const Voice& v) { return !device.IsAlive(v.id); });

  bool pause = PausedNow();
  if (pause != appliedPause_) {
    double now = Now();
    if (main_.id) device.SetPaused(main_.id, pause, now);
    for (const Voice& v : oneShots_) device.SetPaused(v.id, pause, now);
    appliedPause_ = pause;
  }
  auto apply = [&](Voice& v) {
    float target = VolumeFor(v);
    if (target != v.applied) {
      device.SetVolume(v.id, target);
      v.applied = target;
    }
  };
  if (main_.id) apply(main_);
  for (Voice& v : oneShots_) apply(v);
}

void AudioSource::StopVoices() {
  appliedPause_ = false;
  if (!main_.id && oneShots_.empty()) return;
  AudioDevice& device = CurrentAudioDevice();
  if (main_.id) device.Stop(main_.id);
  for (const Voice& v : oneShots_) device.Stop(v.id);
  main_ = Voice{};
  oneShots_.clear();
}

void AudioSource::Record(const char* operation, const AssetRef<AudioClip>& played) {
  RecordAudioEvent(
      AudioEvent{object().name(), played ? played->path() : std::string(), operation, Now(), recordTable_, recordCue_});
}

float AudioSource::VolumeFor(const Voice& voice) const {
  if (mute) return 0;
  float group = isMusic ? MusicVolume() : EffectsVolume();
  // With volume 0.5, group 0.8 and scale 2 the result is 0.8; scale 3 gives 1.2, cut to 1.
  // Clamping `volume` on its own first keeps an oversized field from making up for a low group
  // setting.
  return std::clamp(std::clamp(volume, 0.0f, 1.0f) * group * voice.scale, 0.0f, 1.0f);
}

bool AudioSource::PausedNow() const { return paused_ || IsAllAudioPaused(); }

double AudioSource::Now() const { return world().time().unscaledTime; }

}  // namespace eng
