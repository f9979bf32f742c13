#pragma once
// Where voices sound. Two devices share one interface:
//  - the mixer device: real output through SDL_mixer, one mixer channel per
//    voice, more channels allocated whenever all are busy;
//  - the silent device: no SDL audio at all (headless runs, tests). It plays
//    nothing but ends each voice when its clip would have ended, so a
//    source's isPlaying reads the same as with sound.
// Both run on the unscaled clock: pausing the game does not stop sounds.
// Components never talk to a device; AudioSource does (Audio.hpp opens one).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Engine/Audio/AudioClip.hpp"

namespace eng {

// Unique across devices, so an id kept past a device change is just unknown. 0 = none.
using VoiceId = std::uint64_t;

struct VoiceRequest {
  AssetRef<AudioClip> clip;
  float pitch = 1;   // playback rate: 2 is an octave up and half as long
  float volume = 1;  // final gain, 0..1
  bool loop = false;
  bool paused = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool silent() const = 0;

  // `now` is the unscaled clock in seconds. Returns 0 when the voice could not start.
  virtual VoiceId Start(const VoiceRequest& request, double now) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused, double now) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // From Start until the clip ran out (never, when looping) or Stop; a paused voice stays alive.
  virtual bool IsAlive(VoiceId voice) const = 0;
  // Retires the voices that have ended by `now`; called once per frame.
  virtual void Update(double now) = 0;
  virtual std::size_t aliveVoices() const = 0;

 protected:
  static VoiceId NextVoiceId();
};

// Pitches are clamped to this range: the lowest keeps a voice finite, the
// highest keeps resampled buffers small.
inline constexpr float kMinPitch = 0.05f;
inline constexpr float kMaxPitch = 4.0f;

std::unique_ptr<AudioDevice> MakeSilentAudioDevice();
// Null (with `error` set) when no audio output could be opened.
std::unique_ptr<AudioDevice> MakeMixerAudioDevice(std::string& error);

}  // namespace eng
