#pragma once
// A sound table: named cues, each with an audio source of its own on this
// object. Callers play, restart or stop a cue by name and never touch clips
// or sources; a name the table lacks does nothing at all.
//
//   PlayRandomly(name)    one variant as a one-shot: repeated calls overlap
//   PlayForLooping(name)  one variant as the source's main playback, from the
//                         start even when already playing; loops when the
//                         entry's `loop` is set
//   StoppingAudio(name)   stops the source, one-shots included
//
// The variant is drawn from the first n - 1 clips of an entry with n clips
// (the only clip when there is one): the last variant of a cue with several
// is never chosen, which the content relies on as it stands.
//
// Each source is labelled with this object's name and the cue, so the record
// of played sounds (and the runner's report) reads table, cue and operation.
// Clips under "Music/" play on music sources (the music volume setting).
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Scripts/Audios/Sounds.hpp"

namespace game {

class AudioManager : public eng::Component {
  ENG_COMPONENT(AudioManager)
 public:
  std::vector<Sounds> sounds;  // the table, in editor order
  int index = 0;               // which clip of each entry its source holds at creation
  bool doNotDestroy = false;
  bool autoPlayRandomly = false;
  std::string songName;  // played at start when autoPlayRandomly is set

  void Awake() override;
  void Start() override;

  void PlayRandomly(const std::string& name);
  void PlayForLooping(const std::string& name);
  void StoppingAudio(const std::string& name);

  // The entry a cue name plays (the first of that name), or null.
  const Sounds* FindCue(const std::string& name) const;

  static void Reflect(eng::TypeBuilder<AudioManager>& t);

 private:
  Sounds* FindEntry(const std::string& name);
  // The entry's source holding a freshly drawn variant, or null when there is
  // nothing to play (unknown name, no clips, source gone).
  eng::AudioSource* PrepareCue(const std::string& name);
};

}  // namespace game
