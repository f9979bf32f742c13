// Item attacks, a breakable and a merchant in a real run of Stage1-1, as a
// player meets them: Boomerang, Dynamite and Mjolnir picked up, enemies killed
// while the items' strikes fall, a vase broken for its coin; and the stage's
// common merchant, reached when its first cooldown ends, bought from with two
// quick presses (one sale) before the player walks straight off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

// The items spring out beside the spawn and are walked over; three enemies come ahead and are
// shot down (two slides for the Dynamite); a vase appears in front and is shot to pieces.
constexpr const char* kFight =
    "2.5 spawn Templates/Items/Common/Item-Boomerang.template.json 6.5 4.5\n"
    "2.6 spawn Templates/Items/Uncommon/Item-Dynamite.template.json 7 4.5\n"
    "2.7 spawn Templates/Items/Rare/Item-Mjolnir.template.json 7.5 4.5\n"
    "5.0 press Right\n5.6 release Right\n5.6 press Left\n6.4 release Left\n"
    "7 spawn Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json 13 4.2\n"
    "7.2 spawn Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json 15 4.2\n"
    "7.4 spawn Templates/Enemies/Jungle/Enemy-Jungle-Ranged.template.json 17 4.2\n"
    "7.5 tap Right\n"
    "8-20/0.35 tap Attack\n"
    "12.1 tap Slide\n16.1 tap Slide\n"
    "21 spawn Templates/World/Vase.template.json\n"
    "21.3-28/0.3 tap Attack\n";

// Each run in a scratch folder (and preference store) of its own.
runner::Run Fight(const runner::Scratch& scratch, double seconds, const std::string& shot) {
  return runner::RunGame(scratch, {"--scene",      "Stage1-1",
                                   "--seed",       "5",
                                   "--set",        "CharSelected=Character-Kyudo",
                                   "--set",        "Difficulty=1",
                                   "--set",        "InitialMoney=1000",
                                   "--set",        "Attack=30",
                                   "--clear-tag",  "Enemies",
                                   "--seconds",    std::to_string(seconds),
                                   "--dump",       "PlayerProjectiles",
                                   "--dump",       "GameManager",
                                   "--dump",       "PlayerBody",
                                   "--dump",       "Enemies",
                                   "--screenshot", shot},
                         kFight);
}

TEST(StageFixturesRunner, ItemStrikesFallWhileEnemiesDieAndAVaseBreaksIntoItsCoin) {
  runner::Scratch scratch("fixtures-fight"), later("fixtures-vase");
  // With this seed Mjolnir's blast is on the ground 13 s in, among the shots at the enemies.
  auto mid = Fight(scratch, 13.0, scratch.File("fight.png"));
  ASSERT_EQ(mid.exitCode, 0) << mid.dir;
  EXPECT_EQ(mid.report["errors"], json::array()) << mid.dir;
  bool blast = false;
  for (const json& o : runner::Dumped(mid.report, "PlayerProjectiles"))
    blast = blast || o["name"] == "Explosions-Circle-Mjolnir(Clone)";
  EXPECT_TRUE(blast) << mid.dir;
  const auto holders = runner::Dumped(mid.report, "PlayerBody");
  ASSERT_EQ(holders.size(), 1u);
  const json stats = runner::FieldsOf(holders[0], "PlayerStatsCalculator");
  EXPECT_TRUE(stats["boomerang"].get<bool>());
  EXPECT_TRUE(stats["dynamite"].get<bool>());
  EXPECT_TRUE(stats["mjolnir"].get<bool>());

  auto end = Fight(later, 25, later.File("vase.png"));
  ASSERT_EQ(end.exitCode, 0) << end.dir;
  EXPECT_EQ(end.report["prefs"]["KillCounter"], 3) << "the three enemies";
  EXPECT_TRUE(runner::Dumped(end.report, "Vase(Clone)").empty()) << "broken";
  const auto controllers = runner::Dumped(end.report, "GameManager");
  ASSERT_EQ(controllers.size(), 1u);
  // Three kills' coins and the vase's 10 at minute 0.
  EXPECT_GT(runner::FieldsOf(controllers[0], "MoneyManager")["moneyTotal"].get<int>(), 1010);
  EXPECT_GT(std::filesystem::file_size(later.File("vase.png")), 0u);
}

TEST(StageFixturesRunner, TheStagesMerchantSellsOnceForTwoQuickPressesAndThePlayerWalksOff) {
  runner::Scratch scratch("fixtures-merchant");
  // Over the climbing wall to the common merchant (x 70.5) on the lower path; its 25 s are up at 25.1.
  const std::string script =
      "2.6 press Right\n4.6 tap Jump\n11.1 tap Jump\n11.4 press Jump\n12 release Right\n13.6 press Right\n"
      "14 release Jump\n14.9 release Right\n"
      "26.5 press Interact\n26.65 release Interact\n26.75 press Interact\n26.9 release Interact\n"
      "27 press Right\n28 release Right\n";
  auto run = runner::RunGame(scratch, {"--scene",      "Stage1-1",
                                       "--seed",       "5",
                                       "--set",        "CharSelected=Character-Kyudo",
                                       "--set",        "Difficulty=1",
                                       "--set",        "InitialMoney=1000",
                                       "--clear-tag",  "Enemies",
                                       "--seconds",    "30",
                                       "--dump",       "GameManager",
                                       "--dump",       "Merchant",
                                       "--dump",       "Items",
                                       "--screenshot", scratch.File("merchant.png")},
                             script);
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  const auto controllers = runner::Dumped(run.report, "GameManager");
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(runner::FieldsOf(controllers[0], "MoneyManager")["moneyTotal"], 950) << "one chest at 50, not two";
  const auto merchants = runner::Dumped(run.report, "Merchant");
  ASSERT_EQ(merchants.size(), 1u);
  const json merchant = runner::FieldsOf(merchants[0], "ItemsMerchant");
  EXPECT_EQ(merchant["priceCommon"], 65);
  EXPECT_EQ(merchant["buyQuota"], 2) << "Normal: three sales, one made";
  EXPECT_GT(merchant["cooldownTimer"].get<double>(), 20) << "cooling down again";
  int items = 0;
  for (const json& o : runner::Dumped(run.report, "Items"))
    items += o["name"].get<std::string>().rfind("Item-", 0) == 0;
  EXPECT_EQ(items, 1) << "the capsule became one item";
}

}  // namespace
