// A free altar through the real executable: set down beside the character in
// Stage1-1 after the spawn intro, it offers three items; one press of
// interact takes the item of the slot the character stands on, which springs
// out, is picked up and changes the stats holder, and the altar goes dark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

json StatsHolder(const runner::Run& run) {
  const auto bodies = runner::Dumped(run.report, "PlayerBody");
  if (bodies.size() != 1) return json();
  return runner::FieldsOf(bodies.front(), "PlayerStatsCalculator");
}

TEST(ItemsAltarRunner, TakingAnAltarsItemChangesTheStatsHolder) {
  // The altar lands one unit in front of the character, so the character stands on its left slot.
  const std::string placed = "2.8 spawn ItemsAltar\n";
  const std::vector<std::string> args = {"--scene",   "Stage1-1",  "--set",  "CharSelected=Character-Dual",
                                         "--seconds", "7.5",       "--dump", "ItemsAltar(Clone)",
                                         "--dump",    "PlayerBody"};
  auto untouched = runner::RunGame("altar-untouched", args, placed);
  // The item springs out to either side (where depends on the seeded draws the stage's other pieces make
  // first): a short walk each way sweeps over it.
  auto taken = runner::RunGame("altar-taken", args,
                               placed +
                                   "3.5 press Interact\n3.7 release Interact\n"
                                   "5.6 press Left\n6.1 release Left\n6.1 press Right\n7.0 release Right\n");
  for (const runner::Run* run : {&untouched, &taken}) {
    ASSERT_EQ(run->exitCode, 0) << run->dir;
    EXPECT_EQ(run->report["errors"], json::array()) << run->dir;
  }

  const auto altars = runner::Dumped(taken.report, "ItemsAltar(Clone)");
  ASSERT_EQ(altars.size(), 1u) << taken.dir;
  const json altar = runner::FieldsOf(altars.front(), "ItemsAltar");
  ASSERT_EQ(altar["choosenItems"].size(), 3u);
  for (const auto& item : altar["choosenItems"]) EXPECT_EQ(item.get<std::string>().rfind("Item-", 0), 0u);

  EXPECT_EQ(untouched.report["prefs"].value("Items", 0), 0) << untouched.dir;
  EXPECT_EQ(taken.report["prefs"].value("Items", 0), 1) << "one item picked up " << taken.dir;
  const json before = StatsHolder(untouched), after = StatsHolder(taken);
  ASSERT_TRUE(before.is_object() && after.is_object());
  std::vector<std::string> changed;
  for (const auto& [field, value] : after.items())
    if (before.contains(field) && before[field] != value) changed.push_back(field);
  EXPECT_FALSE(changed.empty()) << "the item's effect reached the stats holder " << taken.dir;
}

}  // namespace
