// A chest in a real run: in Stage1-1 the developer chest key throws a capsule
// beside the character; it lands and turns into an item, which the character
// walks over once its pickup window has opened: the "Items" counter rises,
// the description popup shows over it, and the chest's price is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

TEST(ItemsRunner, ADeveloperChestInStage1ThrowsACapsuleThatBecomesAnItemThePlayerPicksUp) {
  runner::Scratch scratch("items-chest");
  const std::string shot = scratch.File("chest.png");
  // The capsule lands within a step or two of the character, on either side (where depends on the
  // seeded draws the stage's other pieces make first): a short walk each way sweeps over the item.
  auto run = runner::RunGame(scratch,
                             {"--dev", "--scene", "Stage1-1", "--set", "CharSelected=Character-Kyudo", "--set",
                              "InitialMoney=200", "--seconds", "7.2", "--clear-tag", "Enemies", "--dump", "GameManager",
                              "--dump", "Items", "--dump", "ItemsDescPopup(Clone)", "--screenshot", shot},
                             "3 key F6\n"
                             "5.8 press Left\n6.3 release Left\n6.3 press Right\n7.1 release Right\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_TRUE(run.report["errors"].empty()) << run.report["errors"].dump();
  EXPECT_EQ(run.report["prefs"]["Items"], 1);
  EXPECT_EQ(run.report["prefs"]["Items Obtained"], 1);

  auto controllers = runner::Dumped(run.report, "GameManager");
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(runner::FieldsOf(controllers[0], "MoneyManager")["moneyTotal"], 200 - 75);

  auto items = runner::Dumped(run.report, "Items");
  ASSERT_EQ(items.size(), 1u) << "one capsule, one item";
  EXPECT_EQ(items[0]["name"].get<std::string>().rfind("Item-", 0), 0u);
  EXPECT_TRUE(runner::FieldsOf(items[0], "Items")["picked"].get<bool>());

  auto popups = runner::Dumped(run.report, "ItemsDescPopup(Clone)");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_FALSE(runner::FieldsOf(popups[0], "ItemsDescPopup")["textTitle"].get<std::string>().empty());
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

TEST(ItemsRunner, AChestSpawnedInStage1OpensOnInteractAndItsItemIsPickedUp) {
  // The chest appears a unit in front of the character; interact buys it, then a walk over the item
  // once its window has opened (right past it and back) takes it.
  auto run =
      runner::RunGame("items-stage-chest",
                      {"--scene", "Stage1-1", "--set", "CharSelected=Character-Kyudo", "--set", "InitialMoney=200",
                       "--seconds", "8.5", "--clear-tag", "Enemies", "--dump", "GameManager", "--dump", "Items"},
                      "3 spawn Chest-Random\n3.5 press Interact\n3.8 release Interact\n"
                      "7 press Right\n7.5 release Right\n7.5 press Left\n8.1 release Left\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_TRUE(run.report["errors"].empty()) << run.report["errors"].dump();
  auto controllers = runner::Dumped(run.report, "GameManager");
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(runner::FieldsOf(controllers[0], "MoneyManager")["moneyTotal"], 200 - 50) << "a random chest's price";
  // A chest also drops a healing orb, which shares the item tag.
  std::vector<nlohmann::json> items;
  for (const nlohmann::json& object : runner::Dumped(run.report, "Items"))
    if (object["name"].get<std::string>().rfind("Item-", 0) == 0) items.push_back(object);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(runner::FieldsOf(items[0], "Items")["picked"].get<bool>());
  EXPECT_EQ(run.report["prefs"]["Items"], 1);
}

}  // namespace
