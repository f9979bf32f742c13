// The shipped character and gadget templates working together in a real run.
#include <gtest/gtest.h>

#include "RunnerSupport.hpp"

namespace {

TEST(WorldRunner, ACatapultUnderTheCharacterFlingsItUp) {
  auto run = runner::RunGame("catapult",
                             {"--scene", "Stage-Blue Portal First", "--set", "CharSelected=Character-Kyudo", "--frames",
                              "220", "--dump", "Player"},
                             "3 spawn Catapult 6.3 3\n3.2 press Right\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  auto players = runner::Dumped(run.report, "Player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_GT(players[0]["position"][1].get<double>(), 6.0);  // stood at y = 3
}

}  // namespace
