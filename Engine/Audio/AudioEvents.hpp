#pragma once
// The record of what sources were asked to play and stop, in order, on every
// device (the silent one included). Tests and the headless runner's report
// read it to see which sound cues started and stopped.
//
// A source can carry a label naming the sound table and cue it serves
// (AudioSource::SetRecordLabel); the report lists each event as
//   {"table": "<table>", "name": "<cue>", "operation": "play" | "loop" | "oneshot" | "stop"}
// and an unlabelled source as its object's name and its clip's path.
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Core/Reflection.hpp"

namespace eng {

struct AudioEvent {
  std::string object;     // name of the source's scene object
  std::string clip;       // content path of the clip ("" for a clip made in code)
  std::string operation;  // "play" (main playback, once), "loop" (main playback, looping), "oneshot", "stop"
  double time = 0;        // unscaled clock of the source's world
  std::string table;      // from the source's record label; empty when unlabelled
  std::string cue;
};

const std::vector<AudioEvent>& AudioEvents();
void RecordAudioEvent(AudioEvent event);
void ClearAudioEvents();
// The record keeps a long session's first events (about 100,000); later ones
// are only counted here (the report's "dropped").
std::size_t DroppedAudioEventCount();

// The report's "audio" list (see the top of this file).
Json AudioEventsReport();

}  // namespace eng
