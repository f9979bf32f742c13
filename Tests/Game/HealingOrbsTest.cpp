// Healing orbs: the share by run minute (2..6 and 3..4 with both ends drawn,
// + minutes / 2, at most 10), the integer heal, a full bar leaving the orb
// where it is, and the drops of an opened chest.
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Items/HealingOrbs.hpp"
#include "Scripts/Items/HealingOrbsDrop.hpp"
#include "Scripts/Items/ItemsChest.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::HealingOrbs;

// The cap applies after the minutes are added: at minute 16 a draw of 2 gives 2 + 8 = 10, while a
// draw of 6 gives 14 and is cut to 10. Minute 3 adds only 1, because 3 / 2 drops its half, so 3
// becomes 4 and 4 becomes 5.
TEST(HealingOrbsShare, GrowsByHalfTheMinutesUpToTenPercent) {
  struct Case {
    std::int32_t drawn, minutes, percent;
  };
  for (const Case& c : {Case{2, 0, 2}, Case{6, 0, 6}, Case{3, 3, 4}, Case{4, 3, 5}, Case{2, 16, 10}, Case{6, 16, 10},
                        Case{3, 40, 10}}) {
    SCOPED_TRACE(std::to_string(c.drawn) + " at minute " + std::to_string(c.minutes));
    EXPECT_EQ(HealingOrbs::HealPercent(c.drawn, c.minutes), c.percent);
  }
  EXPECT_EQ(eng::Percent(150, 3), 4) << "150 x 3 / 100 in integers";
}

class HealingOrbsFixture : public gametest::GameWorldFixture {
 protected:
  // The tagged objects and their components are all in place before the one frame at the end.
  // Physics is not switched on here, so the tests pass bodyTrigger to the orb's trigger methods by
  // hand.
  void SetUp() override {
    GameWorldFixture::SetUp();
    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    timer = controller->AddComponent<game::Timer>();
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    health = player->AddComponent<game::PlayerHealth>();
    body = world.CreateObject("Body", player);
    body->SetTag("PlayerBody");
    bodyTrigger = body->AddComponent<eng::CircleCollider2D>();
    RunFrames(1);
  }
  HealingOrbs* MakeOrb(const char* type) {
    auto* orb = world.CreateObject("Orb")->AddComponent<HealingOrbs>();
    orb->healType = type;
    RunFrames(1);
    return orb;
  }
  // The share an orb restored, over many orbs: every value drawn.
  std::set<std::int32_t> Shares(const char* type, std::int32_t minutes) {
    // Collecting into a set leaves just the distinct shares. With at most five possible values,
    // 200 orbs make it practically impossible for an evenly drawn one to stay unseen.
    std::set<std::int32_t> seen;
    timer->timerMinutesCounter = minutes;
    for (int i = 0; i < 200; ++i) {
      const bool shield = std::string(type) == HealingOrbs::kShield;
      // A maximum of 1000 makes one percent worth 10 points, so the gain divided by 10 is the
      // percentage itself. The bar not under test starts full and the tested one nearly empty.
      health->maxHealth = 1000;
      health->maxShield = 1000;
      health->currentHealth = shield ? 1000 : 1;
      health->currentShield = shield ? 0 : 1000;
      HealingOrbs* orb = MakeOrb(type);
      orb->OnTriggerEnter2D(*bodyTrigger);
      // Health starts at 1 rather than 0, so that point comes off first: a 6 percent orb takes it
      // from 1 to 61, and (61 - 1) / 10 is 6.
      seen.insert(shield ? health->currentShield / 10 : (health->currentHealth - 1) / 10);
      RunFrames(1);
    }
    return seen;
  }
  game::Timer* timer = nullptr;
  eng::Object* player = nullptr;
  eng::Object* body = nullptr;
  eng::CircleCollider2D* bodyTrigger = nullptr;
  game::PlayerHealth* health = nullptr;
};

TEST_F(HealingOrbsFixture, OrbsRestoreTheirShareByMinuteWithBothEndsOfTheDrawReached) {
  // Minute 0 adds nothing to draws of 2 to 6. Minute 3 draws 3 or 4 and adds 1, giving 4 or 5.
  // Minute 16 adds 8, so even the lowest draw of 2 reaches the cap.
  EXPECT_EQ(Shares(HealingOrbs::kHealth, 0), (std::set<std::int32_t>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Shares(HealingOrbs::kShield, 3), (std::set<std::int32_t>{4, 5}));
  EXPECT_EQ(Shares(HealingOrbs::kHealth, 16), (std::set<std::int32_t>{10}));
}

TEST_F(HealingOrbsFixture, AFullBarLeavesTheOrbWhereItIsUntilThereIsSomethingToRestore) {
  health->maxHealth = 100;
  health->currentHealth = 100;
  HealingOrbs* orb = MakeOrb(HealingOrbs::kHealth);
  // The handle turns false once the object is destroyed, so it can still be asked after the orb is
  // gone, when the raw orb pointer may no longer be used.
  eng::Handle<eng::Object> kept = &orb->object();
  orb->OnTriggerEnter2D(*bodyTrigger);
  RunFrames(1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(health->currentHealth, 100);
  health->currentHealth = 50;
  // The body has not left the orb, so no second enter event would come; the pickup has to work
  // from the stay event too.
  orb->OnTriggerStay2D(*bodyTrigger);  // still standing on it
  RunFrames(1);
  EXPECT_FALSE(kept) << "taken once there was something to restore";
  EXPECT_GT(health->currentHealth, 50);
}

TEST_F(HealingOrbsFixture, AnOpenedChestDropsItsOrbsOnce) {
  UseShippedSettings();  // the orbs' tag and layer
  eng::Object* chestObject = world.CreateObject("Chest-Common");
  auto* chest = chestObject->AddComponent<game::ItemsChest>();
  auto* drop = chestObject->AddComponent<game::HealingOrbsDrop>();
  drop->healthOrb = eng::Assets().Load<eng::Template>("Templates/Items/Orbs/HealingOrb-Health.template.json");
  drop->shieldOrb = eng::Assets().Load<eng::Template>("Templates/Items/Orbs/HealingOrb-Shield.template.json");
  drop->healthOrbs = 2;
  drop->shieldOrbs = 1;
  RunFrames(2);
  EXPECT_EQ(world.FindObjectsOfType<HealingOrbs>().size(), 0u);
  chest->opened = true;
  // The chest is opened once but three frames run, so a drop repeated on each frame would give
  // more than the 2 + 1 orbs expected.
  RunFrames(3);
  EXPECT_EQ(world.FindObjectsOfType<HealingOrbs>().size(), 3u);
}

}  // namespace
