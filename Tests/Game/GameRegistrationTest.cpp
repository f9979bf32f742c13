// The game's kinds, registered as the app registers them: every kind by
// exactly one area, the folder it lives in.
#include <gtest/gtest.h>

#include "Engine/App/Modules.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/GameRegistration.hpp"

namespace {

TEST(GameRegistration, EveryKindIsRegisteredOnceByOneArea) {
  eng::RegisterEngineComponents();
  game::RegisterGameComponents();
  game::RegisterGameComponents();  // asking again (as test fixtures do) changes nothing
  const auto& registry = eng::Registry::Global();
  std::string refusals;
  for (const auto& r : registry.refusals()) refusals += r + "\n";
  EXPECT_TRUE(registry.refusals().empty()) << refusals;
  // All game tests share one process: a test's own kinds register in an area of their own too.
  for (const eng::ComponentType* type : registry.All()) {
    SCOPED_TRACE(type->name);
    EXPECT_NE(registry.AreaOf(*type), "");
  }
  // A few kinds whose registration once lived elsewhere, each now with its folder.
  const std::pair<const char*, const char*> homes[] = {
      {"GameManager", "Scripts"},
      {"MoneyManager", "Scripts"},
      {"DamagePopup", "Scripts"},
      {"PlayerMovement", "Player"},
      {"PlayerHealth", "Player"},
      {"PlayerLevel", "Player"},
      {"CharacterController2D", "Player"},
      {"AchievementsManager", "MainMenu"},
      {"AnalyticsManager", "OpeningScene"},
      {"Healthbar", "User Interface"},
      {"EnemyHealth", "Enemy"},
      // Stand-ins of later areas live in those areas' folders.
      {"TroopsSoldierBehaviour", "Player"},
      {"VillageModeManager", "Buildings Village Mode"},
      {"CrystalPortalBosses", "Crystal"},
  };
  for (const auto& [kind, area] : homes) {
    SCOPED_TRACE(kind);
    const eng::ComponentType* type = registry.Find(kind);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(registry.AreaOf(*type), area);
  }
}

}  // namespace
