/*
 * Keeps a process-wide, capped list of audio events and turns it into JSON. Once the list is full,
 * new events only raise a counter, so what stays is the earliest part of the session until
 * ClearAudioEvents resets both.
 */
#include "Engine/Audio/AudioEvents.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

// A long session on a real device must not grow the record without end.
constexpr size_t kMaxRecordedEvents = 100000;

std::vector<AudioEvent>& Events() {
  static std::vector<AudioEvent> events;
  return events;
}

std::size_t g_dropped = 0;

}  // namespace

const std::vector<AudioEvent>& AudioEvents() { return Events(); }

void RecordAudioEvent(AudioEvent event) {
  auto& events = Events();
  if (events.size() >= kMaxRecordedEvents) {
    ++g_dropped;
    return;
  }
  events.push_back(std::move(event));
  // Equality holds only on the push that fills the record, so the message is logged once per fill.
  if (events.size() == kMaxRecordedEvents)
    Log("Audio record full ({} events): later sounds are not recorded", kMaxRecordedEvents);
}

void ClearAudioEvents() {
  Events().clear();
  g_dropped = 0;
}
std::size_t DroppedAudioEventCount() { return g_dropped; }

Json AudioEventsReport() {
  Json list = Json::array();
  for (const AudioEvent& e : Events()) {
    // One half of a label is enough; the other is then reported empty.
    bool labelled = !e.table.empty() || !e.cue.empty();
    list.push_back(Json{
        {"table", labelled ? e.table : e.object}, {"name", labelled ? e.cue : e.clip}, {"operation", e.operation}});
  }
  return list;
}

}  // namespace eng
