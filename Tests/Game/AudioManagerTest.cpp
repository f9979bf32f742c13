// Sound tables: cue lookup, variant choice, one-shots against the main
// playback, the record of played cues, and the tables shipped as content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Audio/AudioSource.hpp"
#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using eng::AudioClip;
using game::AudioManager;
using game::Sounds;

// Builds sound tables from silent clips, plays cues on them and checks the result in two places:
// the state of the entry's source and the shared record of audio events. Silence and Cue make the
// data, and MakeTable puts it on an object and switches that on, which gives each entry its
// source. Tests then call PlayRandomly, PlayForLooping or StoppingAudio, let time pass with
// RunFor, and read back through SourceOf and Operations. Two tests near the end work on template
// files instead, one on the shipped tables and one on a deliberately broken table.
eng::AssetRef<AudioClip> Silence(float seconds) {
  constexpr int kRate = 1000;
  // The cast drops any fraction of a sample: 0.5 s gives 500 zero samples, and anything under a
  // millisecond gives an empty clip.
  return AudioClip::FromSamples(std::vector<int16_t>(size_t(seconds * kRate)), kRate);
}

// The order of the clips matters, because the table's index and the random draw both pick by
// position. Pitch is left at its default for the test to change.
Sounds Cue(std::string name, std::vector<eng::AssetRef<AudioClip>> clips, bool loop = false) {
  Sounds s;
  s.name = std::move(name);
  s.clip = std::move(clips);
  s.volume = 0.5f;
  s.loop = loop;
  return s;
}

class AudioManagerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    // Audio is installed before any table exists, since a table's creation step adds audio
    // sources.
    eng::InstallAudio(world);
    // A fixed seed makes the variant draws the same on each run.
    eng::Rng().Seed(7);
    // The RunFor waits in these tests are whole multiples of this step, such as 0.35 s for seven
    // of them.
    frameSeconds = 0.05f;
  }

  // A table on an object of its own; its creation step runs once the fields are in.
  AudioManager* MakeTable(const std::string& objectName, std::vector<Sounds> sounds, int index = 0) {
    eng::Object* holder = world.CreateObject(objectName);
    // Inactive while the component is added, or the creation step would run before the sounds are
    // assigned and no entry would get a source.
    holder->SetActive(false);
    auto* table = holder->AddComponent<AudioManager>();
    table->sounds = std::move(sounds);
    table->index = index;
    holder->SetActive(true);
    return table;
  }
  // Usable only once the table's object has been activated, as the source is dereferenced
  // unchecked. An entry past the end makes at() throw.
  eng::AudioSource& SourceOf(AudioManager& table, size_t entry) { return *table.sounds.at(entry).source.Get(); }
  // The record is shared by all tables, so with several in play this gives their operations
  // interleaved in the order they happened.
  std::vector<std::string> Operations() const {
    std::vector<std::string> ops;
    for (const auto& e : eng::AudioEvents()) ops.push_back(e.operation);
    return ops;
  }
};

TEST_F(AudioManagerTest, CreationGivesEachEntryItsOwnSourceSetFromTheEntry) {
  auto first = Silence(0.2f), second = Silence(0.3f);
  Sounds a = Cue("A", {first, second}, true), b = Cue("B", {first, second});
  a.pitch = b.pitch = 1.5f;
  // With index 1 and two clips per entry, each source must start with the second clip.
  AudioManager* table = MakeTable("Table", {a, b}, /*index=*/1);

  auto sources = table->object().GetComponents<eng::AudioSource>();
  // Stops here on a wrong count, as the loop below indexes sources directly.
  ASSERT_EQ(sources.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    eng::AudioSource& s = SourceOf(*table, i);
    // Sources sit on the object in the order of the entries.
    EXPECT_EQ(&s, sources[i]);
    EXPECT_EQ(s.clip, second);  // the table's index picks the clip a source starts with
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
    EXPECT_FLOAT_EQ(s.pitch, 1.5f);
    EXPECT_FALSE(s.isPlaying());
  }
  EXPECT_TRUE(SourceOf(*table, 0).loop);
  EXPECT_FALSE(SourceOf(*table, 1).loop);
  EXPECT_TRUE(eng::AudioEvents().empty());  // nothing plays on creation
}

TEST_F(AudioManagerTest, NamesTheTableLacksDoNothingAtAll) {
  AudioManager* table = MakeTable("Table", {Cue("SFX-Jump", {Silence(0.2f)})});
  // Near misses: one letter short, other case, a trailing space, an empty name and an unrelated
  // one. A cue is found only by its whole, exact name.
  for (const std::string name : {"SFX-Jum", "sfx-jump", "SFX-Jump ", "", "Nope"}) {
    table->PlayRandomly(name);
    table->PlayForLooping(name);
    table->StoppingAudio(name);
  }
  EXPECT_TRUE(eng::AudioEvents().empty());
  // An unknown name is not an error either, so callers may ask for cues that a table does not
  // have.
  EXPECT_TRUE(eng::LoggedErrors().empty());
  EXPECT_FALSE(SourceOf(*table, 0).isPlaying());
}

TEST_F(AudioManagerTest, OneShotsOverlapAndIgnoreTheLoopFlag) {
  // The shots run from 0 to 0.5 s and from 0.2 to 0.7 s. The checks at 0.2, 0.6 and 0.8 s
  // therefore find two voices, one and none.
  AudioManager* table = MakeTable("Table", {Cue("Hit", {Silence(0.5f)}, /*loop=*/true)});
  table->PlayRandomly("Hit");
  RunFor(0.2);
  table->PlayRandomly("Hit");
  EXPECT_EQ(SourceOf(*table, 0).voiceCount(), 2);
  RunFor(0.4);  // the first has ended; the second is still sounding
  EXPECT_EQ(SourceOf(*table, 0).voiceCount(), 1);
  RunFor(0.2);
  EXPECT_FALSE(SourceOf(*table, 0).isPlaying());
  // Recorded as "oneshot" although the entry's loop flag is set.
  EXPECT_EQ(Operations(), (std::vector<std::string>{"oneshot", "oneshot"}));
}

TEST_F(AudioManagerTest, PlayForLoopingRestartsFromTheBeginningAndLoopsOnlyWhenTheEntrySaysSo) {
  AudioManager* table = MakeTable("Table", {Cue("Once", {Silence(0.5f)}), Cue("Music", {Silence(0.5f)}, true)});
  table->PlayForLooping("Once");
  RunFor(0.3);
  table->PlayForLooping("Once");  // restarts: ends 0.5 s after this, not after the first call
  // The restart replaces the main playback and does not add a second voice.
  EXPECT_EQ(SourceOf(*table, 0).voiceCount(), 1);
  // The clock now reads 0.65 s: past 0.5 s, where the first playback would have ended, but short
  // of 0.8 s, where the restarted one does.
  RunFor(0.35);
  EXPECT_TRUE(SourceOf(*table, 0).isPlaying());
  RunFor(0.2);
  EXPECT_FALSE(SourceOf(*table, 0).isPlaying());

  table->PlayForLooping("Music");
  // Four times the length of the clip, so only a looping source can still be playing.
  RunFor(2.0);
  EXPECT_TRUE(SourceOf(*table, 1).isPlaying());
  // The entry's loop flag decides between "loop" and "play", and a restart is recorded like a
  // first start.
  EXPECT_EQ(Operations(), (std::vector<std::string>{"play", "play", "loop"}));
}

TEST_F(AudioManagerTest, StoppingAudioSilencesOneShotsAndTheMainPlayback) {
  AudioManager* table = MakeTable("Table", {Cue("M1-Dual", {Silence(1.0f)}, true)});
  table->PlayRandomly("M1-Dual");
  table->PlayRandomly("M1-Dual");
  table->PlayForLooping("M1-Dual");
  // Two one-shots and the main playback share the entry's one source.
  ASSERT_EQ(SourceOf(*table, 0).voiceCount(), 3);
  table->StoppingAudio("M1-Dual");
  EXPECT_EQ(SourceOf(*table, 0).voiceCount(), 0);
  EXPECT_FALSE(SourceOf(*table, 0).isPlaying());
  EXPECT_EQ(Operations().back(), "stop");
}

TEST_F(AudioManagerTest, VariantsAreDrawnFromAllButTheLastClip) {
  struct Case {
    size_t clips;
    std::set<size_t> expected;
  };
  // With n clips the draw covers positions 0 to n - 2, and a single clip is always position 0.
  // Three clips give 0 or 1, and two clips give only the first. To have one more variant heard, a
  // cue needs a further clip after it.
  for (const Case& c : {Case{1, {0}}, Case{2, {0}}, Case{3, {0, 1}}, Case{4, {0, 1, 2}}}) {
    std::vector<eng::AssetRef<AudioClip>> clips;
    for (size_t i = 0; i < c.clips; ++i) clips.push_back(Silence(0.1f));
    AudioManager* table = MakeTable("Table", {Cue("Cue", clips)});
    std::set<size_t> seen;
    // Enough draws for each allowed variant to turn up: with three equally likely ones, the odds
    // of missing a given one are (2/3)^200.
    for (int draw = 0; draw < 200; ++draw) {
      // Each operation draws; stopping draws too and leaves its variant in the source.
      if (draw % 3 == 0)
        table->PlayRandomly("Cue");
      else if (draw % 3 == 1)
        table->PlayForLooping("Cue");
      else
        table->StoppingAudio("Cue");
      // All these clips hold the same silence, so the lookup relies on references comparing by
      // asset and not by samples.
      auto it = std::find(clips.begin(), clips.end(), SourceOf(*table, 0).clip);
      ASSERT_NE(it, clips.end());
      seen.insert(size_t(it - clips.begin()));
    }
    EXPECT_EQ(seen, c.expected) << c.clips << " clips";
    // Removes this round's table, so the pointer is dead from here on and the next round makes its
    // own.
    world.Clear();
  }
}

TEST_F(AudioManagerTest, OnlyTheFirstEntryOfADuplicatedNameIsUsed) {
  AudioManager* table = MakeTable("Table", {Cue("Twice", {Silence(0.5f)}), Cue("Twice", {Silence(0.5f)})});
  table->PlayRandomly("Twice");
  table->PlayForLooping("Twice");
  // The one-shot and the main playback both land on the first entry. The second has a source too,
  // but it stays silent.
  EXPECT_EQ(SourceOf(*table, 0).voiceCount(), 2);
  EXPECT_EQ(SourceOf(*table, 1).voiceCount(), 0);
}

TEST_F(AudioManagerTest, TheRecordReadsTableCueAndOperationInOrder) {
  AudioManager* global = MakeTable("AudioManager", {Cue("BGM-MainMenu", {Silence(2.0f)}, true)});
  AudioManager* player =
      MakeTable("PlayerSounds", {Cue("SFX-Jump", {Silence(0.1f)}), Cue("SFX-Walk", {Silence(0.1f)})});
  global->PlayForLooping("BGM-MainMenu");
  player->PlayRandomly("SFX-Jump");
  player->PlayForLooping("SFX-Walk");
  // The table's name is taken when an operation is recorded, not when the report is made: the
  // earlier rows keep "PlayerSounds" and only the later stop reads "Renamed".
  player->object().SetName("Renamed");  // copies get their names set again; the record follows
  player->StoppingAudio("SFX-Jump");
  global->StoppingAudio("BGM-MainMenu");
  EXPECT_EQ(eng::AudioEventsReport(), eng::Json::parse(R"([
    {"table": "AudioManager", "name": "BGM-MainMenu", "operation": "loop"},
    {"table": "PlayerSounds", "name": "SFX-Jump", "operation": "oneshot"},
    {"table": "PlayerSounds", "name": "SFX-Walk", "operation": "play"},
    {"table": "Renamed", "name": "SFX-Jump", "operation": "stop"},
    {"table": "AudioManager", "name": "BGM-MainMenu", "operation": "stop"}])"));
}

TEST_F(AudioManagerTest, StartKeepsTheObjectAcrossLoadsAndPlaysTheSongWhenAsked) {
  UseNamedScenes();
  // Like MakeTable, but it also sets the fields read at the start step, before the object is
  // switched on.
  auto makeStarting = [&](const std::string& name, bool keep, bool autoPlay) {
    eng::Object* holder = world.CreateObject(name);
    holder->SetActive(false);
    auto* table = holder->AddComponent<AudioManager>();
    table->sounds = {Cue("Song", {Silence(5.0f)}, true)};
    table->doNotDestroy = keep;
    table->autoPlayRandomly = autoPlay;
    table->songName = "Song";
    holder->SetActive(true);
    // A handle and not a pointer, because the scene load below destroys one of the two tables and
    // validity must still be testable afterwards.
    return eng::Handle<AudioManager>(table);
  };
  auto kept = makeStarting("Kept", true, true);
  auto dropped = makeStarting("Dropped", false, false);
  EXPECT_TRUE(eng::AudioEvents().empty());  // the song waits for the start step
  world.Frame(0.02f);
  // Only "Kept" asks for its song, so there is one record. It is a one-shot even though the cue is
  // set to loop.
  EXPECT_EQ(Operations(), std::vector<std::string>{"oneshot"});
  // Must follow the frame above, so that both tables have started before the scene goes away.
  ASSERT_TRUE(world.LoadSceneNow("Next"));
  EXPECT_TRUE(kept.IsValid());
  EXPECT_FALSE(dropped.IsValid());
}

// Each shipped table holds exactly the cues its callers ask it for, with clips that load.
TEST_F(AudioManagerTest, ShippedTablesHoldEveryCueOfTheirCallers) {
  // One expected template: its path, the name of its root object, and its cues in the order the
  // file lists them.
  struct Table {
    std::string file;
    std::string root;
    std::vector<std::string> cues;
  };
  // Names are compared as ordered lists, so adding, removing or moving a cue in a template needs
  // the same change here.
  const std::vector<Table> tables = {
      {"Templates/Core/AudioManager.template.json",
       "AudioManager",
       {"BGM-MainMenu", "BGM-PreparationScene", "BGM-Jungle", "BGM-Desert", "BGM-Snow", "BGM-Gameplay",
        "SFX-ButtonClick", "SFX-Upgrade Stats", "SFX-Equip Skin", "SFX-Money", "SFX-Decrease Money",
        "SFX-Increase Gold", "SFX-Increase Crystal", "SFX-Decrease Crystal", "SFX-Spawn", "SFX-Catapult"}},
      {"Templates/Audio/PlayerSounds.template.json",
       "PlayerSounds",
       {"SFX-Jump",
        "SFX-Dash",
        "SFX-Landing",
        "SFX-Walk",
        "SFX-Attack",
        "SFX-Boomerang",
        "SFX-AttackBow",
        "SFX-Cannon",
        "SFX-Wisp",
        "SFX-Thunder",
        "SFX-SlammingGround",
        "M1-Dual",
        "M2-Dual",
        "M1-Rashidun",
        "M2-Rashidun",
        "SFX-Damaged",
        "SFX-Dead",
        "SFX-Revive",
        "SFX-Despawn",
        "SFX-Heal",
        "SFX-CollideCommon",
        "SFX-CollideUncommon",
        "SFX-CollideRare"}},
      {"Templates/Audio/EnemySounds.template.json",
       "EnemySounds",
       {"SFX-EnemyDamaged", "SFX-EnemyDead", "SFX-Frozen Dead", "SFX-EnemyAttack", "SFX-Charging", "SFX-AttackBow"}},
      {"Templates/Audio/Local/CrystalPortalSounds.template.json",
       "CrystalPortalSounds",
       {"Opening", "Activating", "Activated", "BossArrival"}},
      {"Templates/Audio/Local/CrystalTotemAurasSounds.template.json", "CrystalTotemAurasSounds", {"Activating"}},
      {"Templates/Audio/Local/CrystalPortalNightWaveSounds.template.json",
       "CrystalPortalNightWaveSounds",
       {"Destroyed", "Landing"}},
      {"Templates/Audio/Local/CrystalSplatterSounds.template.json", "CrystalSplatterSounds", {"SFX-Pop"}},
      {"Templates/Audio/Local/EnemySpawnerSounds.template.json",
       "EnemySpawnerSounds",
       {"SFX-CrystalGrounded", "SFX-CrystalDestroyed"}},
      {"Templates/Audio/Local/ItemsAltarSounds.template.json", "ItemsAltarSounds", {"Spawn", "Buy"}},
      {"Templates/Audio/Local/ItemsBallSounds.template.json",
       "ItemsBallSounds",
       {"Grounded", "Common", "Uncommon", "Rare"}},
      {"Templates/Audio/Local/ItemsMerchantSounds.template.json", "ItemsMerchantSounds", {"Buy"}},
      {"Templates/Audio/Local/ItemsPoolManagerSounds.template.json",
       "ItemsPoolManagerSounds",
       {"SFX-Common", "SFX-Uncommon", "SFX-Rare"}},
      {"Templates/Audio/Local/PlayerShairM2DevilSounds.template.json", "PlayerShairM2DevilSounds", {"Attack"}},
      {"Templates/Audio/Local/SpawnManagerSounds.template.json", "SpawnManagerSounds", {"Spawn SFX"}},
      {"Templates/Audio/Local/CutsceneStoryManagerSounds.template.json",
       "CutsceneStoryManagerSounds",
       {"BGM", "Click"}},
      {"Templates/Audio/Local/UITextMeshTypingEffectSounds.template.json", "UITextMeshTypingEffectSounds", {"Typing"}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.file);
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(t.file, error);
    ASSERT_TRUE(tmpl) << error;
    EXPECT_EQ(tmpl->rootName(), t.root);
    // The copies stay in the world after their round, which the lookup by tag after the loop
    // depends on.
    eng::Object* copy = world.Instantiate(*tmpl);
    ASSERT_TRUE(copy);
    auto* table = copy->GetComponent<AudioManager>();
    ASSERT_TRUE(table);
    std::vector<std::string> names;
    for (const Sounds& s : table->sounds) {
      names.push_back(s.name);
      // Has to stop the test when it fails, because the music check below reads the first clip.
      ASSERT_FALSE(s.clip.empty()) << s.name;
      for (const auto& clip : s.clip) EXPECT_TRUE(clip && clip->length() > 0) << s.name;
      // Music follows the music volume and loops; every other cue plays once.
      bool music = s.clip[0]->path().rfind("Music/", 0) == 0;
      // rfind with position 0 matches only at the start of the path. The folder of the first clip
      // decides for the whole cue.
      EXPECT_EQ(s.source->isMusic, music) << s.name;
      EXPECT_EQ(s.loop, music) << s.name;
    }
    EXPECT_EQ(names, t.cues);
  }
  // Callers reach the global table by tag as well as by name.
  auto* global = world.FindWithTag("AudioManager");
  ASSERT_TRUE(global);
  EXPECT_TRUE(global->GetComponent<AudioManager>()->doNotDestroy);
  // Covers the whole loop: no template may log an error while it loads or is copied.
  EXPECT_TRUE(eng::LoggedErrors().empty());
}

TEST_F(AudioManagerTest, TheContentCheckFlagsCuesWithNothingToPlay) {
  contenttest::TempContent content("sound-tables");
  // Writing a file creates the Sounds folder, which copy_file would not do by itself.
  content.Write("Sounds/.keep", std::string());
  // A real sound file, so that the index is the only thing wrong with the cue "Short".
  std::filesystem::copy_file(SHARDFALL_SOURCE_DIR "/Content/Sounds/SFX-Jump.wav", content.root() + "/Sounds/Tick.wav");
  // Index 1 asks for a second clip. "Empty" has none at all, "Short" has only position 0, and the
  // unnamed cue lacks both a name and a clip, which makes four problems from three entries.
  content.Write("Templates/Broken.template.json", eng::Json::parse(R"({
    "name": "Broken", "components": [{"type": "AudioManager", "fields": {"index": 1, "sounds": [
      {"name": "Empty", "clip": []},
      {"name": "Short", "clip": ["Sounds/Tick.wav"]},
      {"name": "", "clip": []}]}}]})"));
  eng::SetLogToStderr(false);
  eng::ContentReport report;
  eng::CheckAllContent(content.root(), report);
  eng::SetLogToStderr(true);
  std::vector<std::string> tableProblems;
  // The report may hold problems of other kinds, so only lines about cues are kept.
  for (const auto& p : report.problems)
    if (p.find("AudioManager cue") != std::string::npos) tableProblems.push_back(p);
  // Problems come in the order of the entries, and for the unnamed cue the name is reported before
  // the clip.
  EXPECT_EQ(tableProblems, (std::vector<std::string>{
                               "Templates/Broken.template.json: object 'Broken': AudioManager cue 'Empty': has no clip",
                               "Templates/Broken.template.json: object 'Broken': AudioManager cue 'Short': has no clip "
                               "at index 1",
                               "Templates/Broken.template.json: object 'Broken': AudioManager cue '': has no name",
                               "Templates/Broken.template.json: object 'Broken': AudioManager cue '': has no clip"}))
      << report.Text();
}

}  // namespace
