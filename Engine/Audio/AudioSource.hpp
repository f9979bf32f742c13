#pragma once
// Plays clips for its scene object. One main playback (Play: restarts from
// the beginning when already playing, loops while `loop` is set) plus any
// number of overlapping one-shots (PlayOneShot). Stop ends the main playback
// and every one-shot; so do disabling the source, deactivating its object
// and destroying it. A disabled source, or one on an inactive object, plays
// nothing.
//
// Content fields: "clip" ("Sounds/SFX-Jump.wav"), "volume" (0..1), "pitch"
// (playback rate; a change applies to sounds started after it), "loop",
// "playOnAwake" (play `clip` each time the source becomes enabled and
// active; off by default), "mute", "isMusic" (the music volume setting
// scales it instead of the effects setting). Operations: "Play", "Stop",
// "Pause", "UnPause". "isPlaying" shows in the state dump.
//
// Sources run on the unscaled clock: time scale 0 does not pause them (the
// app pauses every source on focus loss, see Audio.hpp).
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.hpp"
#include "Engine/Audio/AudioDevice.hpp"
#include "Engine/Core/Component.hpp"

namespace eng {

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  bool isMusic = false;

  ~AudioSource() override;

  void Play();
  void PlayOneShot(AssetRef<AudioClip> oneShotClip, float volumeScale = 1);
  void Stop();
  // Holds the main playback and the one-shots where they are; Play or Stop also end the pause.
  void Pause();
  void UnPause();

  // Something of this source is sounding: the main playback or a one-shot, not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Main playback plus one-shots still alive (paused ones count).
  int voiceCount() const;

  // Names the sound table and cue this source serves, for the record of
  // played sounds (AudioEvents.hpp). A sound table labels each of its sources once.
  void SetRecordLabel(std::string table, std::string cue);
  const std::string& recordTable() const { return recordTable_; }
  const std::string& recordCue() const { return recordCue_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

  // The audio system's per-frame step: retires ended voices and applies
  // volume, mute, the volume settings and pauses to the sources of `world`
  // (of every world when null).
  static void RefreshSources(const World* world);
  // Forgets every voice without stopping it (the device that held them is going).
  static void ForgetAllVoices();

 private:
  struct Voice {
    VoiceId id = 0;
    float scale = 1;     // the one-shot's volume scale
    float applied = -1;  // last volume given to the device
  };

  void Refresh();
  void StopVoices();
  void Record(const char* operation, const AssetRef<AudioClip>& played);
  float VolumeFor(const Voice& voice) const;
  bool PausedNow() const;
  double Now() const;

  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool appliedPause_ = false;
  bool live_ = false;  // listed among the enabled sources
  std::string recordTable_;
  std::string recordCue_;
};

}  // namespace eng
