// Audio sources on the silent device: what the record of played sounds
// shows, when voices end, pauses, and the volume settings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Audio/AudioSource.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"

namespace {

using eng::AudioClip;
using eng::AudioSource;

// Makes seconds * frequency zero samples, so 0.5 s at the default rate is a vector of just 500.
// The silent device needs the length and not the sound.
std::shared_ptr<AudioClip> SilenceOf(float seconds, int frequency = 1000) {
  return AudioClip::FromSamples(std::vector<int16_t>(size_t(seconds * frequency)), frequency);
}

// Remembers what it was told, and otherwise behaves as the silent device.
class WatchingDevice final : public eng::AudioDevice {
 public:
  // Lives apart from the device because UseAudioDevice takes ownership of the device, while the
  // test still has to read these maps.
  struct Told {
    std::map<eng::VoiceId, float> volumes;
    std::map<eng::VoiceId, float> pitches;
  };
  explicit WatchingDevice(Told& told) : told_(told), inner_(eng::MakeSilentAudioDevice()) {}
  bool silent() const override { return true; }
  // The inner device hands out the id, and the request is noted under it. A later SetVolume
  // overwrites the volume, so that map holds the latest value, while the pitch stays the one given
  // at the start.
  eng::VoiceId Start(const eng::VoiceRequest& r, double now) override {
    eng::VoiceId id = inner_->Start(r, now);
    told_.volumes[id] = r.volume;
    told_.pitches[id] = r.pitch;
    return id;
  }
  void Stop(eng::VoiceId v) override { inner_->Stop(v); }
  void SetPaused(eng::VoiceId v, bool p, double now) override { inner_->SetPaused(v, p, now); }
  // Noted only and not passed on to the inner device; volume has no part in when a voice ends.
  void SetVolume(eng::VoiceId v, float volume) override { told_.volumes[v] = volume; }
  bool IsAlive(eng::VoiceId v) const override { return inner_->IsAlive(v); }
  void Update(double now) override { inner_->Update(now); }
  size_t aliveVoices() const override { return inner_->aliveVoices(); }

 private:
  Told& told_;
  std::unique_ptr<eng::AudioDevice> inner_;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // The event record, the preferences and the audio device are shared by the whole process, so
  // each test starts by resetting them. InstallAudio comes last, when the device and the world it
  // works with are in place.
  void SetUp() override {
    eng::RegisterAudioComponents();
    eng::InitAudioDevice(/*silent=*/true);
    eng::ClearAudioEvents();
    eng::Prefs().DeleteAll();
    eng::SetCurrentWorld(&world);
    eng::InstallAudio(world);
  }
  // The world is cleared first, while the device still exists for sources that end their voices as
  // they go. The current world is reset because the fixture's world is about to be destroyed.
  void TearDown() override {
    world.Clear();
    eng::ShutdownAudio();
    eng::Prefs().DeleteAll();
    eng::SetCurrentWorld(nullptr);
  }
  // The object and its source belong to the world; the pointer is good until that object is
  // destroyed.
  AudioSource* MakeSource(const std::string& name, float clipSeconds = 0.5f) {
    auto* s = world.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = SilenceOf(clipSeconds);
    return s;
  }
  void RunSeconds(double seconds, float dt = 0.1f) {
    // The small margin keeps rounding in the summed steps from adding a frame: 0.4 s at 0.1 s a
    // step is four frames, not five.
    for (double t = 0; t < seconds - 1e-6; t += dt) world.Frame(dt);
  }
  std::vector<std::string> Operations() const {
    std::vector<std::string> ops;
    for (const auto& e : eng::AudioEvents()) ops.push_back(e.operation);
    return ops;
  }
  eng::World world;
};

// The checks fall at 0.4 s and 0.6 s, on either side of the 0.5 s clip. A looping start is
// recorded as "loop", and a clip that runs out by itself adds no event.
TEST_F(AudioSourceTest, MainPlaybackEndsWithItsClipAndLoopsRunOn) {
  AudioSource* once = MakeSource("Once", 0.5f);
  AudioSource* looped = MakeSource("Looped", 0.5f);
  looped->loop = true;
  once->Play();
  looped->Play();
  EXPECT_TRUE(once->isPlaying());
  RunSeconds(0.4);
  EXPECT_TRUE(once->isPlaying());
  RunSeconds(0.2);
  EXPECT_FALSE(once->isPlaying());
  RunSeconds(3);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_EQ(Operations(), (std::vector<std::string>{"play", "loop"}));
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource* s = MakeSource("Music", 1.0f);
  s->Play();
  RunSeconds(0.8);
  s->Play();
  // The restart replaces the old voice and does not play beside it. The new one runs from 0.8 s to
  // 1.8 s, so it is alive at 1.6 s and gone at 1.9 s. No "stop" is recorded for the voice it
  // replaced.
  EXPECT_EQ(s->voiceCount(), 1);
  RunSeconds(0.8);  // 1.6 s after the first start: only the restart keeps it going
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.3);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Operations(), (std::vector<std::string>{"play", "play"}));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemWithTheMainPlayback) {
  AudioSource* s = MakeSource("Player", 2.0f);
  s->loop = true;
  auto hit = SilenceOf(1.0f);
  s->Play();
  s->PlayOneShot(hit);
  RunSeconds(0.5);
  s->PlayOneShot(hit, 0.5f);
  // One looping main voice and two one-shots. At 1.1 s the first one-shot has passed its 1.0 s,
  // while the second, begun at 0.5 s, would last until 1.5 s.
  EXPECT_EQ(s->voiceCount(), 3);
  RunSeconds(0.6);  // the first one-shot has run out, the second has not
  EXPECT_EQ(s->voiceCount(), 2);
  s->Stop();
  EXPECT_EQ(s->voiceCount(), 0);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(eng::CurrentAudioDevice().aliveVoices(), 0u);
  EXPECT_EQ(Operations(), (std::vector<std::string>{"loop", "oneshot", "oneshot", "stop"}));
}

TEST_F(AudioSourceTest, StopEndsOneShotsOfASourceThatNeverPlayedItsMainClip) {
  AudioSource* s = MakeSource("Abilities");
  // With no main clip there is no main voice to end, yet Stop must still reach the one-shot and be
  // recorded.
  s->clip = nullptr;
  s->PlayOneShot(SilenceOf(3));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Operations(), (std::vector<std::string>{"oneshot", "stop"}));
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSoundsButPausesDo) {
  AudioSource* s = MakeSource("Sfx", 1.0f);
  world.SetTimeScale(0);
  s->Play();
  RunSeconds(1.1);
  EXPECT_FALSE(s->isPlaying()) << "sounds run on the unscaled clock";

  s->Play();
  RunSeconds(0.5);
  // Half of the 1 s clip has played. The 2 s spent paused do not count, so after UnPause 0.5 s
  // remain: still playing after 0.4 s, over after 0.6 s.
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  RunSeconds(2);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.4);
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.2);
  EXPECT_FALSE(s->isPlaying());
}

// Two kinds of pause are kept apart: the one a source was given by Pause, and the one PauseAll
// lays over all of them. ResumeAll lifts the second and leaves the first. The 3 s in between are
// longer than any of the clips, so a voice that kept running would have ended.
TEST_F(AudioSourceTest, PauseAllHoldsEverySourceAndResumeKeepsTheGamesOwnPause) {
  AudioSource* music = MakeSource("Music", 1.0f);
  AudioSource* held = MakeSource("Held", 1.0f);
  music->Play();
  held->Play();
  held->Pause();
  eng::PauseAll();
  AudioSource* late = MakeSource("Late", 1.0f);
  late->Play();  // started while everything is held: starts held
  RunSeconds(3);
  EXPECT_FALSE(music->isPlaying());
  eng::ResumeAll();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(late->isPlaying());
  EXPECT_FALSE(held->isPlaying());
  EXPECT_TRUE(held->isPaused());
}

// Play is tried once with the object inactive and once with the component disabled. Neither
// attempt starts a voice or leaves an event, so the record holds just the first Play.
TEST_F(AudioSourceTest, DisabledSourcesPlayNothingAndDisablingSilences) {
  AudioSource* s = MakeSource("Enemy", 5.0f);
  s->Play();
  s->object().SetActive(false);
  EXPECT_EQ(eng::CurrentAudioDevice().aliveVoices(), 0u);
  s->Play();
  s->PlayOneShot(s->clip);
  s->object().SetActive(true);
  s->SetEnabled(false);
  s->Play();
  EXPECT_EQ(eng::CurrentAudioDevice().aliveVoices(), 0u);
  EXPECT_EQ(Operations(), (std::vector<std::string>{"play"}));
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSounds) {
  AudioSource* s = MakeSource("Pickup", 5.0f);
  s->loop = true;
  s->Play();
  s->PlayOneShot(s->clip);
  world.Destroy(&s->object());
  // The check waits for one frame, so it holds whether the object goes at once or at the end of
  // the frame. After Destroy, s must not be used any more.
  world.Frame(0.1f);
  EXPECT_EQ(eng::CurrentAudioDevice().aliveVoices(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheSourceIsEnabled) {
  eng::Object* o = world.CreateObject("Ambience");
  // The object is switched off first so that clip and playOnAwake are set before the source is
  // enabled for the first time.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = SilenceOf(1);
  s->playOnAwake = true;
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Disabling ends the sound but is not a stop the game asked for.
  EXPECT_EQ(Operations(), (std::vector<std::string>{"play", "play"}));
}

// The label replaces the object's name as the table and supplies the cue. A source without a label
// falls back to its object's name and an empty cue, and the event's object field keeps the real
// name in either case.
TEST_F(AudioSourceTest, ReportListsTableCueAndOperationInOrder) {
  AudioSource* jump = MakeSource("Player");
  jump->SetRecordLabel("player", "SFX-Jump");
  AudioSource* plain = MakeSource("Radio");
  jump->PlayOneShot(jump->clip);
  plain->Play();
  jump->Stop();
  eng::Json expected = eng::Json::parse(R"([
    {"table": "player", "name": "SFX-Jump", "operation": "oneshot"},
    {"table": "Radio", "name": "", "operation": "play"},
    {"table": "player", "name": "SFX-Jump", "operation": "stop"}])");
  EXPECT_EQ(eng::AudioEventsReport(), expected);
  EXPECT_EQ(eng::AudioEvents()[0].object, "Player");
}

TEST_F(AudioSourceTest, VolumeFollowsSourceMuteAndTheStoredSettings) {
  WatchingDevice::Told told;
  eng::UseAudioDevice(std::make_unique<WatchingDevice>(told));
  AudioSource* music = MakeSource("Music", 10);
  music->isMusic = true;
  music->volume = 0.8f;
  AudioSource* sfx = MakeSource("Sfx", 10);
  sfx->pitch = 1.5f;
  music->Play();
  sfx->PlayOneShot(sfx->clip, 0.5f);
  // The map is sorted by id, so this relies on later voices getting higher ids: the first entry is
  // the music, the last the one-shot.
  eng::VoiceId musicVoice = told.volumes.begin()->first;
  eng::VoiceId sfxVoice = told.volumes.rbegin()->first;
  EXPECT_FLOAT_EQ(told.volumes[musicVoice], 0.8f) << "settings read 1 while never stored";
  EXPECT_FLOAT_EQ(told.volumes[sfxVoice], 0.5f);
  EXPECT_FLOAT_EQ(told.pitches[sfxVoice], 1.5f);

  eng::SetMusicVolume(0.5f);
  eng::Prefs().SetFloat(eng::kEffectsVolumeKey, 0.2f);
  // New settings reach voices that are already playing on the next frame. Music goes to 0.8 * 0.5
  // = 0.4. The one-shot goes to 0.5 * 0.2 = 0.1, so its own scale is kept.
  world.Frame(0.1f);
  EXPECT_FLOAT_EQ(told.volumes[musicVoice], 0.4f);
  EXPECT_FLOAT_EQ(told.volumes[sfxVoice], 0.1f);
  EXPECT_FLOAT_EQ(eng::Prefs().GetFloat("Audio.MusicVolume"), 0.5f);

  music->mute = true;
  world.Frame(0.1f);
  EXPECT_FLOAT_EQ(told.volumes[musicVoice], 0);
}

}  // namespace
