// How the items that react to hits change what a hit on the character does.
#include <gtest/gtest.h>

#include "Tests/Game/ItemTestFixture.hpp"

namespace {

class PlayerHealthItemsTest : public itemtest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    BuildScene();
    // Health and shield are set after this frame, not before it, because the components' start
    // fills both to their maxima and would overwrite them.
    world.Frame(0.1f);
    health->currentHealth = 100;
    health->currentShield = 0;
  }
};

// The first hit finds no immunity yet, so it takes 100 to 93 and shows its number, and the proc
// then adds the second popup. The second hit falls inside the 2 s window and leaves 93.
TEST_F(PlayerHealthItemsTest, AnAmbrosiaProcStillLandsTheHitThenSaysImmune) {
  stats->ambrosia = true;
  stats->ambrosiaChance = 1;
  stats->ambrosiaDuration = 2;
  health->TakeDamage(7, false, false);
  EXPECT_EQ(health->currentHealth, 93);
  EXPECT_TRUE(health->immune);
  EXPECT_EQ(health->damagePopupsShown, 2);
  EXPECT_EQ(health->lastDamagePopup, "Immune!");
  health->TakeDamage(7, false, false);
  EXPECT_EQ(health->currentHealth, 93);
}

TEST_F(PlayerHealthItemsTest, ACertainChainmailBlockStopsTheHit) {
  stats->chainmail = true;
  stats->chainmailChance = 100;
  health->TakeDamage(30, false, false);
  EXPECT_EQ(health->currentHealth, 100);
  EXPECT_FALSE(health->damaged);
  EXPECT_EQ(health->lastDamagePopup, "Blocked!");
}

}  // namespace
