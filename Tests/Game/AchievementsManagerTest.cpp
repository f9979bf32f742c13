// The achievements tracker: counters kept in the preference store, the
// damage record, and the tracker surviving scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/Tags.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::AchievementsManager;

// Checks that the achievements tracker and the preference store stay in step through creation,
// raises, damage hits, scene loads and an erase. Tests spawn the tracker from its shipped
// template, call it directly or run a frame, then compare its fields with the stored keys. The
// tracker reads the store when it is created, so a test that needs starting values writes them
// before Spawn. Scenes are replaced by a builder that stages nothing, or one more tracker when
// sceneBringsTracker is set.
class AchievementsManagerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    // Each scene brings nothing but, when asked, a fresh tracker (as a menu visit does).
    world.SetSceneBuilder([this](eng::World& w, const std::string&, std::vector<std::shared_ptr<eng::Object>>& staged) {
      // The flag is read at each load, so a test can switch it between two scenes.
      if (sceneBringsTracker) Tracker().Build(w, staged);
      return true;
    });
  }

  const eng::Template& Tracker() {
    std::string error;
    tracker_ = eng::Assets().Load<eng::Template>("Templates/Core/AchievementsManager.template.json", error);
    // A non-fatal check, since the fatal kind cannot be used in a function that returns a value.
    // Holding the ref in a member lets it outlast this call, which returns a reference to its
    // template.
    EXPECT_TRUE(tracker_) << error;
    return *tracker_;
  }
  AchievementsManager& Spawn() { return *world.Instantiate(Tracker())->GetComponent<AchievementsManager>(); }

  bool sceneBringsTracker = false;

 private:
  eng::AssetRef<eng::Template> tracker_;
};

// Pairs a preference key with the tracker field that mirrors it. The member pointer lets one loop
// check each pair.
struct Counter {
  const char* key;
  int AchievementsManager::*field;
};
// "Damage" is left out because it holds a record that hits overwrite, not a count that rises by
// one.
const Counter kCounters[] = {
    {"Kills", &AchievementsManager::achievementsKillsCounter},
    {"KillBoss", &AchievementsManager::achievementsKillsBossCounter},
    {"Die", &AchievementsManager::achievementsDieCounter},
    {"Jumps", &AchievementsManager::achievementsJumpsCounter},
    {"Items", &AchievementsManager::achievementsItemsCounter},
    {"Common", &AchievementsManager::achievementsCommonCounter},
    {"Uncommon", &AchievementsManager::achievementsUncommonCounter},
    {"Rare", &AchievementsManager::achievementsRareCounter},
};

TEST_F(AchievementsManagerTest, CreationReadsEveryCounterAndTheDamageRecord) {
  // Each key gets a different number, 10 to 17, so two counters read into each other's fields
  // would show.
  for (size_t i = 0; i < std::size(kCounters); ++i) eng::Prefs().SetInt(kCounters[i].key, int(i) + 10);
  eng::Prefs().SetInt("Damage", 333);
  AchievementsManager& tracker = Spawn();
  for (size_t i = 0; i < std::size(kCounters); ++i)
    EXPECT_EQ(tracker.*kCounters[i].field, int(i) + 10) << kCounters[i].key;
  EXPECT_EQ(tracker.achievementsDamageCounter, 333);
}

// Raising twice shows that the second raise builds on the first, and that both the store and the
// field are updated.
TEST_F(AchievementsManagerTest, EachCounterRisesByOneInTheStoreAndTheTracker) {
  AchievementsManager& tracker = Spawn();
  for (const Counter& c : kCounters) {
    tracker.IncrementingToUnlockAchievements(c.key);
    tracker.IncrementingToUnlockAchievements(c.key);
    EXPECT_EQ(eng::Prefs().GetInt(c.key), 2) << c.key;
    EXPECT_EQ(tracker.*c.field, 2) << c.key;
  }
}

TEST_F(AchievementsManagerTest, NamesOtherThanTheEightCountersChangeNothing) {
  AchievementsManager& tracker = Spawn();
  eng::Prefs().SetInt("Kills", 4);
  // Loads the 4 written after the tracker was created. The snapshot comes afterwards, so it holds
  // whatever the store contains just before the calls under test.
  tracker.CheckAchievements();
  auto before = eng::Prefs().ToJson();
  // Matching is exact: a different case, a trailing space and an empty name are ignored, and so
  // are keys the store uses for other things.
  for (const std::string name : {"Damage", "kills", "Kills ", "", "Gold-Total", "HasPlayed"})
    tracker.IncrementingToUnlockAchievements(name);
  // Comparing the whole store also catches a key that was newly added.
  EXPECT_EQ(eng::Prefs().ToJson(), before);
  EXPECT_EQ(tracker.achievementsKillsCounter, 4);
}

// The tracker's field is the source for a raise: it holds 1, so the next raise stores 2 and
// overwrites the 50.
TEST_F(AchievementsManagerTest, ARaiseCountsOnFromTheTrackersOwnCount) {
  AchievementsManager& tracker = Spawn();
  tracker.IncrementingToUnlockAchievements("Jumps");
  eng::Prefs().SetInt("Jumps", 50);  // behind the tracker's back, without a reload
  tracker.IncrementingToUnlockAchievements("Jumps");
  EXPECT_EQ(eng::Prefs().GetInt("Jumps"), 2);
}

TEST_F(AchievementsManagerTest, TheDamageRecordFollowsTheLatestHitOfAtLeast130) {
  AchievementsManager& tracker = Spawn();
  struct Step {
    int hit;
    int record;
  };
  // The record is the latest qualifying hit, not the highest: 140 replaces 300. 129 falls short
  // and leaves it alone, 130 just qualifies, and a negative hit is ignored.
  for (const Step& s :
       {Step{129, 0}, Step{300, 300}, Step{140, 140}, Step{129, 140}, Step{130, 130}, Step{-500, 130}}) {
    tracker.IncrementingDamageAchievements(s.hit);
    EXPECT_EQ(eng::Prefs().GetInt("Damage"), s.record) << "after a hit of " << s.hit;
    EXPECT_EQ(tracker.achievementsDamageCounter, s.record);
  }
  EXPECT_FALSE(eng::Prefs().HasKey("Kills"));  // the record is not a counter
}

TEST_F(AchievementsManagerTest, TheTrackerSurvivesSceneLoadsAndIsFoundByTagAndName) {
  AchievementsManager& tracker = Spawn();
  // A load may destroy objects, so later checks go through a handle, which can tell whether its
  // target still exists, rather than through the plain reference.
  eng::Handle<AchievementsManager> kept(&tracker);
  world.Frame(1.0f / 60);  // its start step marks it to survive loads
  tracker.IncrementingToUnlockAchievements("Kills");

  ASSERT_TRUE(world.LoadSceneNow("Stage1-1"));
  ASSERT_TRUE(kept.IsValid());
  EXPECT_EQ(AchievementsManager::Find(), kept.Get());
  EXPECT_EQ(world.Find("AchievementsManager(Clone)"), &kept->object());
  kept->IncrementingToUnlockAchievements("Kills");
  EXPECT_EQ(kept->achievementsKillsCounter, 2);

  // A scene that brings its own tracker (the main menu): its copy gives way to the kept one.
  sceneBringsTracker = true;
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  // The count is taken after a frame, by which time the scene's own copy has to be gone.
  world.Frame(1.0f / 60);
  auto trackers = world.FindAllWithTag(game::tags::kAchievementsManager);
  ASSERT_EQ(trackers.size(), 1u);
  EXPECT_EQ(trackers[0], &kept->object());
  EXPECT_EQ(AchievementsManager::Find(), kept.Get());
  EXPECT_EQ(kept->achievementsKillsCounter, 2);
  EXPECT_EQ(eng::Prefs().GetInt("Kills"), 2);
}

// The counters are written before Spawn so that the tracker itself holds 7 kills, which makes its
// later zero meaningful.
TEST_F(AchievementsManagerTest, TheDeleteKeyErasesAllProgressOnlyInDeveloperMode) {
  eng::Prefs().SetInt("Kills", 7);
  eng::Prefs().SetInt("HasPlayed", 1);
  eng::Prefs().SetInt("Gold-Total", 900);
  AchievementsManager& tracker = Spawn();
  eng::Input& input = eng::GetInput();

  input.InjectKey("Delete");
  world.Frame(1.0f / 60);
  EXPECT_EQ(eng::Prefs().GetInt("Kills"), 7);  // a stray key in a player's game does nothing

  // Clears the first press, so the second one arrives as a new key edge in developer mode.
  input.BeginFrame();
  input.SetDeveloperMode(true);
  input.InjectKey("Delete");
  world.Frame(1.0f / 60);
  EXPECT_TRUE(eng::Prefs().Keys().empty());
  // The field has to be cleared along with the store, because a raise counts on from it and would
  // otherwise write 8 back.
  EXPECT_EQ(tracker.achievementsKillsCounter, 0);
}

}  // namespace
