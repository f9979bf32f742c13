// The HUD in a real fight: Falchion holds its ground in Stage1-1 and cuts
// down the walkers sent at it; the kills' experience raises its level, which
// the level counter shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

TEST(HudRunner, AFightInTheFirstStageLevelsTheCharacterUpAndTheHudShowsIt) {
  std::string script = "2.6 tap Right\n3-29/0.3 tap Attack\n29.5 tap M1\n";
  for (int at = 3; at <= 23; at += 4) script += std::to_string(at) + " spawn Enemy-Jungle-Melee\n";
  auto run = runner::RunGame("hud-fight",
                             {"--scene", "Stage1-1", "--set", "CharSelected=Character-Falchion", "--seed", "3",
                              "--seconds", "30", "--dump", "Player", "--dump", "LevelCounter", "--dump", "CooldownM1",
                              "--dump", "AbilityIconM1", "--dump", "AbilityIconM2"},
                             script);
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  EXPECT_GE(run.report["prefs"].value("KillCounter", 0), 5) << run.dir;

  auto players = runner::Dumped(run.report, "Player");
  ASSERT_FALSE(players.empty()) << run.dir;
  const json level = runner::FieldsOf(players.front(), "PlayerLevel");
  ASSERT_GE(level["currentLevel"].get<int>(), 2) << run.dir;
  EXPECT_FALSE(runner::FieldsOf(players.front(), "PlayerHealth")["isDead"].get<bool>());

  auto counters = runner::Dumped(run.report, "LevelCounter");
  ASSERT_FALSE(counters.empty()) << run.dir;
  EXPECT_EQ(runner::FieldsOf(counters.front(), "Text")["text"],
            "Lv " + std::to_string(level["currentLevel"].get<int>()));
  auto sweeps = runner::Dumped(run.report, "CooldownM1");
  ASSERT_FALSE(sweeps.empty()) << run.dir;
  EXPECT_GT(runner::FieldsOf(sweeps.front(), "Image")["fillAmount"].get<double>(), 0) << "the first ability cools down";
  for (const char* which : {"M1", "M2"}) {
    SCOPED_TRACE(which);
    auto icons = runner::Dumped(run.report, std::string("AbilityIcon") + which);
    ASSERT_FALSE(icons.empty()) << run.dir;
    const std::string sprite = runner::FieldsOf(icons.front(), "Image")["sprite"].get<std::string>();
    EXPECT_NE(sprite.find(std::string("ability_Falchion_") + (which[1] == '1' ? "m1" : "m2")), std::string::npos)
        << sprite;
  }
}

// An item and its HUD icon share their root name: a spawn by that name is refused with both paths
// named, and a spawn by path makes the item, never the icon.
TEST(HudRunner, ASpawnByASharedNameIsRefusedAndOneByPathMakesThatTemplate) {
  auto run = runner::RunGame("hud-spawn", {"--scene", "Stage1-1", "--seconds", "1.5", "--dump", "Items"},
                             "1 spawn Item-Whetstone\n1 spawn Templates/Items/Common/Item-Whetstone\n"
                             "1 spawn Templates/Items/Common/Item-Nothing\n1 spawn ../Item-Whetstone\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  const std::string errors = run.report["errors"].dump();
  EXPECT_NE(errors.find("'Item-Whetstone' is the root of 3 templates (Templates/Items/Common/Item-Whetstone, "
                        "Templates/Items/Display/Item-Whetstone, Templates/Items/PauseMenu/Item-Whetstone)"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("no template at 'Templates/Items/Common/Item-Nothing'"), std::string::npos) << errors;
  EXPECT_NE(errors.find("no template at '../Item-Whetstone'"), std::string::npos) << errors;
  int items = 0;
  for (const auto& item : runner::Dumped(run.report, "Items"))
    if (item["name"] == "Item-Whetstone" && !runner::FieldsOf(item, "Items").is_null()) ++items;
  EXPECT_EQ(items, 1) << "only the spawn by path makes an item";
}

// Items that put effects on enemies and a boost on the character, picked up before a fight: the
// enemies struck carry their effects' icons over their heads, and the character's slide shows its
// damage boost over its own, each with the bar of its time left.
TEST(HudRunner, AFightWithEffectItemsShowsStatusIconsOverTheEnemiesAndTheCharacter) {
  std::string script;
  const auto drop = [&script](const std::string& item, int times) {
    for (int i = 0; i < times; ++i) script += "1 spawn Templates/Items/" + item + " 5.5 4.5\n";
  };
  drop("Common/Item-PoisonNeedle", 6);
  drop("Common/Item-RazorBlade", 6);
  drop("Common/Item-SlimePotion", 1);
  drop("Rare/Item-CurseOfThorns", 1);
  drop("Uncommon/Item-AnkleWeight", 1);
  script += "12 spawn Enemy-Jungle-Melee 8 4.5\n12 spawn Enemy-Jungle-Charger 9 4.5\n";
  script += "12 spawn Enemy-Jungle-Ranged 10 4.5\n12.5-17/0.3 tap Attack\n17.3 tap Slide\n";
  std::vector<std::string> args = {"--scene",   "Stage1-1", "--set", "CharSelected=Character-Falchion",
                                   "--seconds", "18"};
  for (const char* icon : {"Status-Poison", "Status-Bleed", "Status-MoveSlow", "Status-CurseOfThorns", "Buff-AttackUp"})
    args.insert(args.end(), {"--dump", icon});
  auto run = runner::RunGame("hud-status", args, script);
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  int onEnemies = 0, onCharacter = 0;
  for (const auto& icon : run.report["dump"]) {
    SCOPED_TRACE(icon["name"].get<std::string>());
    EXPECT_EQ(icon["parent"], "StatusPanel");
    EXPECT_GT(icon["position"][1].get<double>(), 5.5) << "over a head standing on the ground at 4";
    EXPECT_FALSE(runner::FieldsOf(icon, "ModifierStatusGUI").is_null());
    (icon["name"] == "Buff-AttackUp" ? onCharacter : onEnemies) += 1;
  }
  EXPECT_GE(onEnemies, 2) << run.dir;
  EXPECT_EQ(onCharacter, 1) << run.dir;
}

}  // namespace
