// The crystal shards and totems as their shipped templates build them: a
// shard's burst, its homing and its one award when it pops on the player (none
// during the burst, none on walking back through it), the tutorial's shards
// popping on the portal's core; the totems' prices and purchases, the heal per
// tick, and the weakening held once per enemy with the run's growth kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/Crystal/CrystalSplatter.hpp"
#include "Scripts/Crystal/CrystalTotemAuras.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::CrystalTotemAuras;

// Spawns shipped shards and totems beside a hand-built player and checks the money, health and
// weakening that result. SetUp makes the money manager, the player's colliders with health and
// stats, and an interact trigger that starts switched off. Shards act by physics contact alone,
// while totem purchases go through Interact, which switches that trigger on for a few frames.
// Timings matter throughout: a shard ignores the player during its burst, and a totem ignores a
// second attempt within two seconds.
class CrystalPickupsTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UsePhysics();
    UseShippedSettings();
    UseNamedScenes();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));
    store.SetInt("Difficulty", 3);  // a crystal pick-up is worth 5

    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    money = controller->AddComponent<game::MoneyManager>();

    // The character: its capsule (tag "Player") and its body trigger (tag "PlayerBody") with the stats holder.
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    player->SetLayer(eng::NameToLayer("Player"));
    // Kinematic, so gravity does not move the player and it stays where a test puts it.
    player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    auto* capsule = player->AddComponent<eng::CapsuleCollider2D>();
    capsule->SetSize({0.6f, 1.6f});
    // Half the height, which puts the feet at the object's own position: the capsule spans y = 0
    // to 1.6.
    capsule->SetOffset({0, 0.8f});
    health = player->AddComponent<game::PlayerHealth>();
    eng::Object* body = world.CreateObject("Body", player);
    body->SetTag("PlayerBody");
    body->SetLayer(eng::NameToLayer("PlayerBody"));
    auto* trigger = body->AddComponent<eng::BoxCollider2D>();
    trigger->SetSize({0.6f, 1.6f});
    trigger->SetOffset({0, 0.8f});
    trigger->SetIsTrigger(true);
    trigger->SetReportsToBody(false);
    stats = body->AddComponent<game::PlayerStatsCalculator>();
    health->playerStats = stats;
    interact = world.CreateObject("InteractTrigger", player);
    interact->SetTag("PlayerInterract");
    interact->SetLayer(eng::NameToLayer("Player"));
    auto* box = interact->AddComponent<eng::BoxCollider2D>();
    box->SetSize({1.6f, 1.8f});
    box->SetOffset({0, 0.9f});
    box->SetIsTrigger(true);
    box->SetReportsToBody(false);
    interact->SetActive(false);
    RunFrames(1);
    // Set after a frame has run, so nothing the components do in their first frame can overwrite
    // these figures. A health of 10 out of 100 leaves room for a heal to show, and makes one
    // percent equal one point.
    stats->maxHealth = 100;
    health->maxHealth = 100;
    health->currentHealth = 10;
  }
  // Rebuilds the whole world inside a running test. Pointers taken before the call are stale
  // afterwards; the fixture's own members are set again by SetUp.
  void Fresh() {
    TearDown();
    SetUp();
  }
  eng::Object* Shard(eng::Vec3 at) {
    eng::Object* shard = Spawn("Templates/Effects/CrystalSplatter.template.json", at);
    shard->SetName("Crystal-Pieces");  // as a broken crystal person names it
    return shard;
  }
  int Named(const std::string& name) const {
    int n = 0;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->IsDestroyPending()) ++n;
    return n;
  }
  // One press of the interact key as a totem sees it. The trigger is switched off again at the
  // end, so the next press begins with a new contact.
  void Interact() {
    interact->SetActive(true);
    RunFrames(3);
    interact->SetActive(false);
    RunFrames(1);
  }
  game::EnemyHealth* Enemy(eng::Vec3 at, std::int32_t current, std::int32_t max) {
    eng::Object* enemy = world.CreateObject("Enemy");
    enemy->SetTag("Enemies");
    enemy->SetLayer(eng::NameToLayer("Enemies"));
    enemy->transform().SetPosition(at);
    enemy->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    enemy->AddComponent<eng::CapsuleCollider2D>()->SetSize({0.8f, 1.6f});
    auto* part = enemy->AddComponent<game::EnemyHealth>();
    part->SetEnabled(false);  // its own frame steps are not what is tested
    part->maxHealth = max;
    part->currentHealth = current;
    return part;
  }

  game::MoneyManager* money = nullptr;
  eng::Object* player = nullptr;
  eng::Object* interact = nullptr;
  game::PlayerHealth* health = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;
};

// ---- Shards ----

TEST_F(CrystalPickupsTest, AShardOnThePlayerDuringItsBurstPaysNothingThenPaysOnceAsItPops) {
  // Placed at the middle of the player's capsule, so the two touch from the very start of the
  // burst.
  eng::Object* shard = Shard({0, 0.8f, 0});
  auto* splatter = shard->GetComponent<game::CrystalSplatter>();
  RunFor(0.8f);
  EXPECT_FALSE(splatter->aiming);
  EXPECT_FALSE(splatter->popped) << "the contact that began in the burst does not collect it";
  EXPECT_EQ(money->crystalTotal, 0);
  const eng::Handle<game::CrystalSplatter> handle(splatter);
  // Stops on the frame in which the shard pops, or after 180 frames, so the award is read right at
  // the pop.
  for (int frame = 0; frame < 180 && !splatter->popped; ++frame) RunFrames(1);
  ASSERT_TRUE(handle && splatter->popped) << "homed back onto the player";
  // One award at difficulty 3. A second payment for the same shard would make it 10.
  EXPECT_EQ(money->crystalTotal, 5);
  EXPECT_EQ(Named("CrystalPiecesParticles(Clone)"), 1);
  // The popped shard stays in the world for a while, but with its collider off it can no longer be
  // touched.
  EXPECT_FALSE(shard->GetComponent<eng::Collider2D>()->enabled());
  player->transform().SetPosition({3, 0, 0});
  RunFrames(3);
  player->transform().SetPosition(shard->transform().position());
  RunFrames(3);
  EXPECT_EQ(money->crystalTotal, 5) << "walking back through the popped shard pays nothing";
  RunFor(1.6f);
  EXPECT_EQ(Named("Crystal-Pieces"), 0) << "gone 1.5 s after popping";
}

TEST_F(CrystalPickupsTest, AShardFarAwayHomesInAndEachOfTenPaysOnce) {
  for (int i = 0; i < 10; ++i) Shard({8, 3, 0});
  RunFor(6);
  EXPECT_EQ(Named("Crystal-Pieces"), 0);
  // Ten shards at 5 each. A shard lost on the way or paid twice would change the sum.
  EXPECT_EQ(money->crystalTotal, 50);
}

TEST_F(CrystalPickupsTest, TutorialShardsPopOnThePortalCoreAndPayNothing) {
  // Loading the scene would otherwise destroy the player and the money manager, to which the
  // fixture's members still point.
  world.DontDestroyOnLoad(player);
  world.DontDestroyOnLoad(&money->object());
  ASSERT_TRUE(world.LoadSceneNow("PreparationScene"));
  eng::Object* portal = Spawn("Templates/World/Crystal-Portal.template.json", {10, 0, 0});
  ASSERT_NE(portal, nullptr);
  portal->GetComponent<game::CrystalPortal>()->crystalPortalActivated = true;  // whole, as the tutorial places it
  // Leaves the player 16 units from the shard on the side away from the portal, which is only 4
  // units from it along x, so a pop cannot come from touching the player.
  player->transform().SetPosition({-10, 0, 0});
  eng::Object* shard = Spawn("Templates/Effects/CrystalSplatter.template.json", {6, 2, 0});
  auto* splatter = shard->GetComponent<game::CrystalSplatter>();
  RunFrames(1);
  ASSERT_NE(splatter->target.Get(), nullptr);
  EXPECT_EQ(splatter->target->name(), "PortalCore");
  for (int frame = 0; frame < 240 && !splatter->popped; ++frame) RunFrames(1);
  EXPECT_TRUE(splatter->popped);
  EXPECT_EQ(money->crystalTotal, 0);
  EXPECT_EQ(Named("CrystalPiecesParticles(Clone)"), 0) << "the puff is for the player";
}

// ---- Totems ----

TEST_F(CrystalPickupsTest, TotemPricesAndTwoHundredMoneyBuyingTwo) {
  eng::Object* object = Spawn("Templates/World/CrystalTotem-Heal.template.json", {0, 0, 0});
  auto* totem = object->GetComponent<CrystalTotemAuras>();
  // Each attempt in this test that should count is preceded by 2.1 seconds, just over the
  // two-second pause between attempts.
  RunFor(2.1f);
  EXPECT_EQ(totem->priceToUnlock->text, "50");
  money->moneyTotal = 200;
  Interact();
  EXPECT_EQ(money->moneyTotal, 150);
  EXPECT_EQ(totem->priceToUnlock->text, "115");
  EXPECT_TRUE(totem->healsAura->activeSelf());
  Interact();
  EXPECT_EQ(money->moneyTotal, 150) << "within 2 s of the last attempt: nothing";
  RunFor(2.1f);
  Interact();
  EXPECT_EQ(money->moneyTotal, 35);
  EXPECT_EQ(totem->indexUpgrade, 2);
  RunFor(2.1f);
  Interact();
  // The 35 left from 200 - 50 - 115 does not cover the third price of 264, so nothing is taken and
  // the notice appears.
  EXPECT_EQ(money->moneyTotal, 35);
  EXPECT_EQ(Named("NotEnoughMoneyText(Clone)"), 1);

  // The figures fit a factor of 2.3 on the price before, with the fraction cut off each time: 115
  // gives 264.5 and so 264, 264 gives 607.2 and so 607, and 1396 gives 3210.8 and so 3210.
  const std::int32_t prices[] = {264, 607, 1396, 3210};
  money->moneyTotal = 100000;
  for (std::int32_t price : prices) {
    SCOPED_TRACE(price);
    const std::int32_t before = money->moneyTotal;
    RunFor(2.1f);
    Interact();
    EXPECT_EQ(before - money->moneyTotal, price);
  }
  EXPECT_EQ(totem->indexUpgrade, 6);
  EXPECT_FALSE(totem->priceIcons->activeSelf());
  RunFor(2.1f);
  // After these four purchases 100000 - 5477 = 94523 is left, so a refusal here cannot be for lack
  // of money.
  const std::int32_t left = money->moneyTotal;
  Interact();
  EXPECT_EQ(money->moneyTotal, left) << "six purchases at most";
}

TEST_F(CrystalPickupsTest, AHealingTotemHealsItsPercentEachPeriodOnceBought) {
  // Pairs of purchases and points healed per period. With a maximum of 100, one purchase heals 5
  // points and six heal 10; an unbought totem heals nothing.
  const std::pair<int, std::int32_t> cases[] = {{0, 0}, {1, 5}, {6, 10}};
  for (const auto& [purchases, heal] : cases) {
    SCOPED_TRACE(purchases);
    Fresh();
    // Kept outside until the purchases are set, so the period starts from a known moment, when the
    // player is moved in.
    player->transform().SetPosition({-20, 0, 0});
    auto* totem =
        Spawn("Templates/World/CrystalTotem-Heal.template.json", {0, 0, 0})->GetComponent<CrystalTotemAuras>();
    RunFrames(2);
    totem->indexUpgrade = purchases;
    player->transform().SetPosition({0, 0, 0});
    RunFor(1.3f);
    EXPECT_EQ(health->currentHealth, 10) << "the first heal comes one period after entering";
    // Brings the time inside to 1.5 seconds, by which exactly one heal has come; at 1.3 seconds
    // there was none.
    RunFor(0.2f);
    EXPECT_EQ(health->currentHealth, 10 + heal);
  }
}

TEST_F(CrystalPickupsTest, AWeakeningTotemHoldsEachEnemyOnceAndGivesBackItsTrueMaximum) {
  player->transform().SetPosition({-20, 0, 0});
  auto* totem =
      Spawn("Templates/World/CrystalTotem-Weaken.template.json", {0, 0, 0})->GetComponent<CrystalTotemAuras>();
  game::EnemyHealth* enemy = Enemy({1, 1, 0}, 90, 100);
  RunFor(2.1f);
  EXPECT_EQ(enemy->maxHealth, 100) << "unbought: nobody is weakened";
  // Exactly the first price, so one purchase is possible and no more.
  money->moneyTotal = 50;
  player->transform().SetPosition({-2, 0, 0});
  Interact();
  ASSERT_EQ(totem->indexUpgrade, 1);
  // The maximum falls from 100 to 70 and the current 90 is cut down to it. Taking 30 off both
  // would have left 60.
  EXPECT_EQ(enemy->currentHealth, 70) << "already inside when bought: weakened then";
  EXPECT_EQ(enemy->maxHealth, 70);

  // A second weakening zone over the first does not weaken again.
  auto* second =
      Spawn("Templates/World/CrystalTotem-Weaken.template.json", {2, 0, 0})->GetComponent<CrystalTotemAuras>();
  second->indexUpgrade = 1;
  RunFrames(3);
  // The count goes up with each zone that holds the enemy, but only the first one lowers the
  // maximum: a second cut of 30 percent would give 49.
  EXPECT_EQ(enemy->weakenedCount, 2);
  EXPECT_EQ(enemy->maxHealth, 70);

  enemy->IncrementingEnemyHealth(10);  // a minute of the run's growth while weakened
  EXPECT_EQ(enemy->maxHealth, 80);
  enemy->transform().SetPosition({-3.2f, 1, 0});  // out of the second zone, still in the first
  RunFrames(3);
  EXPECT_EQ(enemy->maxHealth, 80) << "still held by the first";
  enemy->transform().SetPosition({-30, 1, 0});
  RunFrames(3);
  // The maximum is restored when the last zone lets go, by giving back the 30 points taken: 80 +
  // 30 = 110. Scaling 80 back up by 0.7 would give about 114.
  EXPECT_EQ(enemy->weakenedCount, 0);
  EXPECT_EQ(enemy->maxHealth, 110) << "its true maximum with the growth kept";
  EXPECT_EQ(enemy->currentHealth, 80) << "the current health stays";
}

}  // namespace
