/*
 * Gives each table entry an audio source of its own at creation, then plays, restarts or stops
 * cues by name through that source. Awake must run before any operation, because it fills the
 * source handles that PrepareCue reads; the automatic play therefore waits for Start. The
 * operations share PrepareCue, which finds the entry, draws a variant and refreshes the label, and
 * they do nothing when it returns null.
 */
#include "Scripts/Audios/AudioManager.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"

namespace game {
namespace {

bool IsMusic(const Sounds& entry) {
  // One clip under the folder is enough to make the whole cue music, since its variants share a
  // source. Null clips are skipped.
  for (const auto& c : entry.clip)
    if (c && c->path().rfind("Music/", 0) == 0) return true;
  return false;
}

}  // namespace

void AudioManager::Reflect(eng::TypeBuilder<AudioManager>& t) {
  t.Field("sounds", &AudioManager::sounds)
      .Field("index", &AudioManager::index)
      .Field("doNotDestroy", &AudioManager::doNotDestroy)
      .Field("autoPlayRandomly", &AudioManager::autoPlayRandomly)
      .Field("songName", &AudioManager::songName)
      .Op("PlayRandomly", &AudioManager::PlayRandomly)
      .Op("PlayForLooping", &AudioManager::PlayForLooping)
      .Op("StoppingAudio", &AudioManager::StoppingAudio);
}

void AudioManager::Awake() {
  for (Sounds& entry : sounds) {
    auto* source = object().AddComponent<eng::AudioSource>();
    // Stored in the table's own entry, hence the loop by reference: a copied entry would lose its
    // source.
    entry.source = source;
    if (index >= 0 && index < static_cast<int>(entry.clip.size())) {
      source->clip = entry.clip[static_cast<size_t>(index)];
    } else {
      // Content fault: the cue still plays (operations draw their own variant), it just starts empty.
      eng::LogError("Sound table '{}': cue '{}' has {} clip(s), none at index {}", object().name(), entry.name,
                    entry.clip.size(), index);
    }
    source->volume = entry.volume;
    source->pitch = entry.pitch;
    source->loop = entry.loop;
    source->isMusic = IsMusic(entry);
    source->SetRecordLabel(object().name(), entry.name);
  }
}

void AudioManager::Start() {
  if (doNotDestroy) world().DontDestroyOnLoad(&object());
  if (autoPlayRandomly) PlayRandomly(songName);
}

const Sounds* AudioManager::FindCue(const std::string& name) const {
  for (const Sounds& entry : sounds)
    if (entry.name == name) return &entry;
  return nullptr;
}

Sounds* AudioManager::FindEntry(const std::string& name) {
  // The first match wins, as in FindCue, so a later entry of the same name gets a source but
  // cannot be reached by name.
  for (Sounds& entry : sounds)
    if (entry.name == name) return &entry;
  return nullptr;
}

eng::AudioSource* AudioManager::PrepareCue(const std::string& name) {
  Sounds* entry = FindEntry(name);
  if (!entry || entry->clip.empty()) return nullptr;
  eng::AudioSource* source = entry->source.Get();
  if (!source) return nullptr;
  // The draw excludes its upper bound, n - 1: see the header.
  int count = static_cast<int>(entry->clip.size());
  // With 4 clips this draws 0, 1 or 2, and with 2 clips it gives 0. A single clip skips the draw,
  // whose range would be empty.
  int variant = count > 1 ? eng::Rng().Range(0, count - 1) : 0;
  source->clip = entry->clip[static_cast<size_t>(variant)];
  // The table's object may have been renamed since creation (copies are).
  source->SetRecordLabel(object().name(), entry->name);
  return source;
}

void AudioManager::PlayRandomly(const std::string& name) {
  if (eng::AudioSource* source = PrepareCue(name)) source->PlayOneShot(source->clip);
}

void AudioManager::PlayForLooping(const std::string& name) {
  if (eng::AudioSource* source = PrepareCue(name)) source->Play();
}

// Preparing the cue draws a variant here too, so a stop also replaces the source's clip.
void AudioManager::StoppingAudio(const std::string& name) {
  if (eng::AudioSource* source = PrepareCue(name)) source->Stop();
}

}  // namespace game
