// The stats holder apart from the item table: the derived stats from the base
// stats and the shop upgrades, the pickup cues, the record step on used
// stores and the Gold Sack rule, crystal pieces, level-up, the merchant
// cooldowns of the Old Hourglass, caps, and the effect copies on the body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Tests/Game/ItemTestFixture.hpp"

namespace {

using itemtest::ItemFixture;

// Adds nothing to ItemFixture, which supplies the scene, the Touch and MakeItem helpers and the
// pointers to the player's parts. It only gives these tests a suite name of their own.
class PlayerStatsTest : public ItemFixture {};

// The rows in the table below fill this by position, so the order of the fields is part of the
// table. Swapping two int fields would still compile and check the wrong stats.
struct DerivationCase {
  const char* name;
  std::vector<std::pair<const char*, int>> prefs;
  int baseMaxHealth;
  int maxHealth, maxShield, minDamage, maxDamage, jumps, slides;
  float critChance, delayAttack;
};

// Health, shield, crit and attack speed upgrades are percentages; attack, jumps and slides are
// added as they are. Shield 20 plus 50% is 30, crit 0.05 plus 20% is 0.06, and a delay of 0.5 less
// 10% is 0.45, while Attack 4 turns 10 to 15 into 14 to 19.
TEST_F(PlayerStatsTest, DerivesStatsFromBaseStatsAndUpgrades) {
  const std::vector<DerivationCase> cases = {
      {"no upgrades", {}, 100, 100, 20, 10, 15, 1, 1, 0.05f, 0.5f},
      {"every upgrade",
       {{"MaxHP", 15},
        {"MaxShield", 50},
        {"Attack", 4},
        {"CritChance", 20},
        {"AttackSpeed", 10},
        {"Jump", 1},
        {"Slide", 2}},
       100,
       115,
       30,
       14,
       19,
       2,
       3,
       0.06f,
       0.45f},
      // 99 x 15 / 100 = 14.85, truncated.
      {"health bonus truncates", {{"MaxHP", 15}}, 99, 113, 20, 10, 15, 1, 1, 0.05f, 0.5f},
      {"slides without jumps", {{"Slide", 2}, {"Jump", 0}}, 100, 100, 20, 10, 15, 1, 3, 0.05f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Upgrades from the row before would otherwise stay in the store and be added to this one.
    // They also have to be written before BuildScene, because the stats are checked right after
    // it.
    store.DeleteAll();
    world.Clear();
    for (const auto& [key, value] : c.prefs) store.SetInt(key, value);
    auto base = itemtest::TestBaseStats();
    base->maxHealth = c.baseMaxHealth;
    BuildScene(base);
    EXPECT_EQ(stats->maxHealth, c.maxHealth);
    EXPECT_EQ(stats->maxShield, c.maxShield);
    EXPECT_EQ(stats->minDamage, c.minDamage);
    EXPECT_EQ(stats->maxDamage, c.maxDamage);
    EXPECT_EQ(stats->jumpQuota, c.jumps);
    EXPECT_EQ(stats->slideQuota, c.slides);
    EXPECT_FLOAT_EQ(stats->critChance, c.critChance);
    EXPECT_FLOAT_EQ(stats->delayAttack, c.delayAttack);
    // The second delay field starts out equal to the first. Later they can differ, as the test of
    // caps and floors shows.
    EXPECT_FLOAT_EQ(stats->wasDelayAttack, c.delayAttack);
    // Taken as they are.
    EXPECT_FLOAT_EQ(stats->moveSpeed, 40);
    EXPECT_FLOAT_EQ(stats->healthRegen, 3);
    EXPECT_FLOAT_EQ(stats->knockbackForce, 50);
    EXPECT_FLOAT_EQ(stats->M1Delay, 10);
    EXPECT_FLOAT_EQ(stats->M2Delay, 12);
  }
}

TEST_F(PlayerStatsTest, TheCharacterSurvivesSceneLoads) {
  BuildScene();
  UseNamedScenes();
  ASSERT_TRUE(world.LoadSceneNow("Stage1-2"));
  EXPECT_NE(world.FindWithTag("Player"), nullptr);
  // The manager of the old scene has to go with the load. This shows that the scene really was
  // replaced and that the player did not survive merely because nothing was unloaded.
  EXPECT_EQ(world.Find("GameManager"), nullptr);
}

// Two routes lead to a cue. Objects tagged Items go by their flags, whereas sparkles go by the
// ending of their name and ignore the flags. In both, whatever is neither common nor uncommon
// plays the rare cue.
TEST_F(PlayerStatsTest, PickupCueFollowsTheRarityFlagsAndTheSparkleName) {
  BuildScene();
  struct CueCase {
    const char* objectName;
    const char* tag;
    bool common, uncommon;
    std::vector<std::string> cues;
  };
  const std::vector<CueCase> cases = {
      {"Item-Whetstone", "Items", true, false, {"SFX-CollideCommon"}},
      // Common wins over uncommon; neither flag means rare.
      {"Item-Crossbow", "Items", true, true, {"SFX-CollideCommon"}},
      {"Item-Crossbow", "Items", false, true, {"SFX-CollideUncommon"}},
      {"Item-Mjolnir", "Items", false, false, {"SFX-CollideRare"}},
      // The village collects its resource bundles itself.
      {"Wood-Resource", "Items", true, false, {}},
      {"Food-Resource", "Items", true, false, {}},
      {"Stone-Resource", "Items", true, false, {}},
      {"ItemsSparklesSplatter-Common", "ItemsSparklesSplatter", false, false, {"SFX-CollideCommon"}},
      {"ItemsSparklesSplatter-Uncommon", "ItemsSparklesSplatter", false, false, {"SFX-CollideUncommon"}},
      {"ItemsSparklesSplatter-Rare", "ItemsSparklesSplatter", false, false, {"SFX-CollideRare"}},
      {"ItemsSparklesSplatter", "ItemsSparklesSplatter", false, false, {"SFX-CollideRare"}},
      // Other tags play nothing, even for an item's name (which still applies it).
      {"Item-Whetstone", "Untagged", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.objectName) + " / " + c.tag);
    // Cues pile up in the log, so without this each case would also see those of the cases before
    // it.
    eng::ClearAudioEvents();
    eng::Object* other = MakeItem(c.objectName, c.common, c.uncommon);
    // Set after MakeItem so that the tag of the case is the one in force when the player is
    // touched.
    other->SetTag(c.tag);
    Touch(*other);
    EXPECT_EQ(CuesPlayed(), c.cues);
  }
}

TEST_F(PlayerStatsTest, ResourcesAndUnknownNamesChangeNothing) {
  BuildScene();
  const auto before = Snapshot();
  const auto keysBefore = store.Keys();
  // Names must match exactly: a lower-case "item-" or a missing prefix is not an item. The keys
  // are compared as well, since even an empty record left in the store would be a change.
  for (const char* name : {"Wood-Resource", "Item-Unknown", "item-whetstone", "Whetstone"}) Touch(*MakeItem(name));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(store.Keys(), keysBefore);
}

TEST_F(PlayerStatsTest, AnItemTouchedInThePhysicsStepIsPickedUpOnce) {
  UsePhysics();
  BuildScene();
  player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
  player->AddComponent<eng::BoxCollider2D>();
  eng::Object* item = MakeItem("Item-Whetstone", /*common=*/true);
  // The item lies right on the player and overlaps it through all ten frames. A pickup repeated on
  // each step would push the damage past 18 and play more than one cue.
  item->transform().SetPosition(kPlayerAt);
  item->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  RunFrames(10);
  EXPECT_EQ(stats->minDamage, 18);
  EXPECT_EQ(CuesPlayed(), std::vector<std::string>{"SFX-CollideCommon"});
}

TEST_F(PlayerStatsTest, ItemsAreKnownByNameWhateverTheirTag) {
  BuildScene();
  // A plain object that carries just the name. The effect still applies, but the cue depends on
  // the tag and so stays silent.
  eng::Object* whetstone = world.CreateObject("Item-Whetstone");
  Touch(*whetstone);
  EXPECT_EQ(stats->minDamage, 18);
  EXPECT_TRUE(CuesPlayed().empty());
}

// The record step compares the value stored under the item's display name with the touched
// object's name. When they are equal the rarity count stays, so Common remains 7. When they differ
// the count rises, 3 to 4 for Uncommon, and the new name is written over the old.
TEST_F(PlayerStatsTest, AnItemSeenOnThisDeviceBeforeDoesNotCountAgain) {
  store.SetString("Red Ginseng", "Item-RedGinseng");
  store.SetString("Crossbow", "Item-Mjolnir");  // a stale value still differs: counts
  store.SetInt("Common", 7);
  store.SetInt("Uncommon", 3);
  BuildScene();
  Touch(*MakeItem("Item-RedGinseng"));
  EXPECT_EQ(store.GetInt("Common"), 7);
  EXPECT_TRUE(stats->redGinseng);  // the effect applies all the same
  Touch(*MakeItem("Item-Crossbow"));
  EXPECT_EQ(store.GetInt("Uncommon"), 4);
  EXPECT_EQ(store.GetString("Crossbow"), "Item-Crossbow");
}

// The Gold Sack is an exception to the rule that a recorded item does not count again. Here it is
// already on record, yet Common goes 17, 18, 19 and only then stops.
TEST_F(PlayerStatsTest, GoldSackCountsWhileFewerThanNineteenCommonsAreCounted) {
  store.SetString("Gold Sack", "Item-GoldSack");
  store.SetInt("Common", 17);
  BuildScene();
  eng::Object* sack = MakeItem("Item-GoldSack");
  Touch(*sack);
  EXPECT_EQ(store.GetInt("Common"), 18);
  Touch(*sack);
  EXPECT_EQ(store.GetInt("Common"), 19);
  Touch(*sack);
  EXPECT_EQ(store.GetInt("Common"), 19);
  EXPECT_EQ(stats->goldAmount, 15);
}

TEST_F(PlayerStatsTest, ANewGoldSackCountsOnceEvenPastNineteen) {
  // The sack has no record yet, so the ordinary first-pickup rule applies and the limit of
  // nineteen plays no part: 30 becomes 31.
  store.SetInt("Common", 30);
  BuildScene();
  Touch(*MakeItem("Item-GoldSack"));
  EXPECT_EQ(store.GetInt("Common"), 31);
  EXPECT_EQ(store.GetString("Gold Sack"), "Item-GoldSack");
}

TEST_F(PlayerStatsTest, WithoutAnAchievementsTrackerThePickupIsStillRecorded) {
  BuildScene();
  world.Destroy(&tracker->object());
  // Completes the destruction before the touch, so that the pickup finds no tracker at all instead
  // of one still waiting to be removed.
  world.CommitEndOfFrame();
  Touch(*MakeItem("Item-Anvil"));
  EXPECT_EQ(store.GetString("Anvil"), "Item-Anvil");
  // The name is written without the tracker but the rarity count is not, so the count depends on
  // the tracker while the record does not.
  EXPECT_EQ(store.GetInt("Uncommon"), 0);
}

// Difficulties 1, 2 and 3 pay 1, 2 and 5 crystals; 0, 4 and -1 pay nothing. The stored total and
// the one held by the money part have to agree after the touch.
TEST_F(PlayerStatsTest, CrystalPiecesPayByDifficulty) {
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 0}, {-1, 0}};
  for (const auto& [difficulty, crystals] : cases) {
    SCOPED_TRACE(difficulty);
    store.DeleteAll();
    world.Clear();
    store.SetInt("Crystal-Total", 10);
    store.SetInt("Difficulty", difficulty);
    BuildScene();
    money->Start();
    eng::Object* pieces = world.CreateObject("Crystal-Pieces");
    Touch(*pieces);
    EXPECT_EQ(store.GetInt("Crystal-Total"), 10 + crystals);
    EXPECT_EQ(money->crystalTotal, 10 + crystals);
    // The pieces are not an item, so they must leave no pickup record under their name.
    EXPECT_FALSE(store.HasKey("Crystal-Pieces"));
  }
}

// The holder's range goes up by 3 at both ends and is pushed to the attack part at once. The
// healing is 15% of the maximum the health part still holds: 14.85 becomes 14, and 50 + 14 = 64.
// Taken from the holder's 100 or its new 110, it would give 65 or 66.
TEST_F(PlayerStatsTest, LevelUpRaisesDamageHealthAndRegeneration) {
  BuildScene();
  health->maxHealth = 99;  // what the health part holds before this level-up
  health->currentHealth = 50;
  stats->LevelUpIncrementingStats();
  EXPECT_EQ(stats->minDamage, 13);
  EXPECT_EQ(stats->maxDamage, 18);
  EXPECT_EQ(attack->minRangeDamage, 13);
  EXPECT_EQ(attack->maxRangeDamage, 18);
  EXPECT_EQ(stats->maxHealth, 110);
  EXPECT_FLOAT_EQ(stats->healthRegen, 3.5f);
  EXPECT_EQ(health->currentHealth, 64);  // 0.15 x 99 = 14.85, truncated
  EXPECT_EQ(health->maxHealth, 99);      // the health part copies the new maximum itself
}

// The item raises only the attack part's copy of the range, 15 to 23, and leaves the holder's 15
// alone. The level-up then copies the holder's 15 + 3 = 18 over it, so a bonus meant to last has
// to be written to the holder.
TEST_F(PlayerStatsTest, BladeWaveDamageIsLostAtTheNextPushOfTheHoldersRange) {
  BuildScene();
  Touch(*MakeItem("Item-BladeWave"));
  EXPECT_EQ(attack->maxRangeDamage, 23);
  stats->LevelUpIncrementingStats();
  EXPECT_EQ(attack->maxRangeDamage, 18);
}

TEST_F(PlayerStatsTest, OldHourglassCutsEachListedMerchantUpToFiveSlots) {
  BuildScene();
  auto makeMerchant = [this](float cooldown) {
    auto* m = world.CreateObject("Merchant")->AddComponent<game::ItemsMerchant>();
    m->cooldownTimer = cooldown;
    return m;
  };
  game::ItemsMerchant* twice = makeMerchant(100);
  game::ItemsMerchant* once = makeMerchant(50);
  game::ItemsMerchant* afterGap = makeMerchant(40);
  // Each slot is one cut of 20%, so a merchant listed twice goes 100, 80, 64 and one listed once
  // goes 50 to 40. The walk ends at the first empty slot, which leaves the last merchant
  // untouched.
  gameManager->merchantItemsMerchant = {twice, twice, once, nullptr, afterGap};
  Touch(*MakeItem("Item-OldHourglass"));
  EXPECT_FLOAT_EQ(twice->cooldownTimer, 64);
  EXPECT_FLOAT_EQ(once->cooldownTimer, 40);
  EXPECT_FLOAT_EQ(afterGap->cooldownTimer, 40);  // past the first empty slot

  game::ItemsMerchant* crowded = makeMerchant(100);
  // Seven slots hold the same merchant but only five are used, giving 100 x 0.8^5 = 32.768. Seven
  // cuts would give about 20.97.
  gameManager->merchantItemsMerchant.assign(7, crowded);
  Touch(*MakeItem("Item-OldHourglass"));
  EXPECT_NEAR(crowded->cooldownTimer, 100 * 0.8 * 0.8 * 0.8 * 0.8 * 0.8, 1e-3);
  EXPECT_EQ(stats->oldHourglassCounter, 2);
}

TEST_F(PlayerStatsTest, OldHourglassLeavesHideoutAndTutorialMerchantsAlone) {
  for (const char* scene : {"Stage-Blue Portal", "Stage-Blue Portal First", "PreparationScene"}) {
    SCOPED_TRACE(scene);
    world.Clear();
    BuildScene();
    // Set after the scene is built, because the rule looks at the manager's sceneName at the time
    // of the touch. The item still counts there, as the counter shows; only the cooldown cut is
    // left out.
    gameManager->sceneName = scene;
    Touch(*MakeItem("Item-OldHourglass"));
    EXPECT_FLOAT_EQ(merchant->cooldownTimer, 30);
    EXPECT_EQ(stats->oldHourglassCounter, 1);
  }
}

// The starting values sit close to the limits so that one pickup crosses them. The two attack
// delays are cut separately: 0.05 off takes 0.5 to 0.45, while 0.12 would fall to 0.07 and is held
// at 0.1.
TEST_F(PlayerStatsTest, CapsAndFloorsOfCritAttackDelayAndRegeneration) {
  BuildScene();
  stats->critChance = 0.95f;
  stats->delayAttack = 0.12f;
  stats->wasDelayAttack = 0.5f;
  health->initDelayRegen = 0.7f;
  Touch(*MakeItem("Item-WootzSteel"));
  Touch(*MakeItem("Item-HandGrip"));
  Touch(*MakeItem("Item-HerbalBandages"));
  EXPECT_FLOAT_EQ(stats->critChance, 1.0f);
  EXPECT_FLOAT_EQ(stats->delayAttack, 0.1f);
  EXPECT_FLOAT_EQ(stats->wasDelayAttack, 0.45f);
  EXPECT_FLOAT_EQ(health->initDelayRegen, 0.5f);
  // A further pickup at the floor must leave the delay at 0.5 and not carry it lower.
  Touch(*MakeItem("Item-HerbalBandages"));
  EXPECT_FLOAT_EQ(health->initDelayRegen, 0.5f);
}

// The first sigil gives 0.1 and each of the next two adds 0.05, so the chance is not simply the
// number of sigils times one step.
TEST_F(PlayerStatsTest, FrozenSigilThreeTimes) {
  BuildScene();
  eng::Object* sigil = MakeItem("Item-FrozenSigil");
  std::vector<float> chances;
  for (int i = 0; i < 3; ++i) {
    Touch(*sigil);
    chances.push_back(stats->freezeChance);
  }
  EXPECT_FLOAT_EQ(chances[0], 0.1f);
  EXPECT_FLOAT_EQ(chances[1], 0.15f);
  EXPECT_FLOAT_EQ(chances[2], 0.2f);
}

// Effects with templates: an attached one is one child copy for the whole run,
// a burst is loose copies each time.
TEST_F(PlayerStatsTest, AttachedEffectsAreMadeOnceAndBurstsEveryTime) {
  BuildScene();
  // The order here sets the slots read further down: Old Hourglass lands in slot 2 and Leg Shackle
  // in slot 3. Putting another name in front would shift both.
  for (const char* name : {"Whetstone", "Lamb Kebab", "Old Hourglass", "Leg Shackle"})
    effects->itemsParticle.push_back(std::make_shared<eng::Template>(eng::Json{{"name", name}}, "test"));

  eng::Object* whetstone = MakeItem("Item-Whetstone");
  Touch(*whetstone);
  Touch(*whetstone);
  int attached = 0;
  for (eng::Object* child : player->children())
    if (child->name() == "Whetstone(Clone)") ++attached;
  // Two touches leave one child. SpawnItemsParticles makes a new copy at each attached call, so it
  // is the pickup code that has to hold back the second one.
  EXPECT_EQ(attached, 1);

  Touch(*MakeItem("Item-LambKebab"));
  int loose = 0;
  for (const auto& o : world.objects())
    if (o->name() == "Lamb Kebab(Clone)" && o->parent() == nullptr) ++loose;
  EXPECT_EQ(loose, 3);

  Touch(*MakeItem("Item-OldHourglass"));
  eng::Object* hourglass = effects->spawnedObjects.at(2).Get();
  ASSERT_NE(hourglass, nullptr);
  EXPECT_EQ(hourglass->parent(), player);
  // Attached copies sit at a fixed offset from their parent, and the parent depends on the item:
  // the hourglass hangs on the player, 0.1 to the left, and the shackle on the legs object with
  // its own offset from there.
  EXPECT_FLOAT_EQ(hourglass->transform().position().x, kPlayerAt.x - 0.1f);
  EXPECT_FLOAT_EQ(hourglass->transform().position().y, kPlayerAt.y);

  Touch(*MakeItem("Item-LegShackle"));
  eng::Object* shackle = effects->spawnedObjects.at(3).Get();
  ASSERT_NE(shackle, nullptr);
  EXPECT_EQ(shackle->parent(), legs);
  EXPECT_FLOAT_EQ(shackle->transform().position().x, kLegsAt.x - 0.138f);
  EXPECT_FLOAT_EQ(shackle->transform().position().y, kLegsAt.y - 0.158f);
}

}  // namespace
