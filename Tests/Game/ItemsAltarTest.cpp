// The item altars as their shipped templates build them, with the shipped
// item pools: the merchant's price by minute and per completed minute, the
// three slots' rarities, the slot read left first, the purchase (exact money,
// short money waiting for the money, the request dropped off every slot),
// the free altar's single use, and a pool holding one template twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/CollidePlayerChecker.hpp"
#include "Scripts/Items/ItemsAltar.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::ItemRarity;
using game::ItemsAltar;

// The altar is built at the origin, so these offsets are also world x positions and can go
// straight to StandAt.
constexpr float kSlotX[] = {-1.5f, 0, 1.5f};  // the slots' middles, from the altar

// Builds a small world round one altar: a controller with the money, the timer and the three
// shipped pools, and a player who starts out of reach. A test first sets the money or the timer,
// then builds the altar with MakeAltar, moves the player with StandAt and presses with Interact.
// It reads the outcome from Items, PriceShown and the altar's own fields. The altar comes after
// the timer is set, because it takes its opening price from the minute it finds.
class ItemsAltarTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UsePhysics();
    UseShippedSettings();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));

    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    // Kept inactive while the components are added and the pools assigned, so that they wake with
    // their fields already filled.
    controller->SetActive(false);
    money = controller->AddComponent<game::MoneyManager>();
    timer = controller->AddComponent<game::Timer>();
    pool = controller->AddComponent<game::ItemsPoolManager>();
    pool->itemPoolCommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Common.asset.json");
    pool->itemPoolUncommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Uncommon.asset.json");
    pool->itemPoolRare = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Rare.asset.json");
    controller->SetActive(true);

    // The character: a kinematic body with its solid capsule, far from the altar, and its
    // interact trigger, off until interact is pressed.
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    player->SetLayer(eng::NameToLayer("Player"));
    player->transform().SetPosition({-20, 0, 0});
    // Kinematic, so gravity and contacts do not move the player and it stays exactly where StandAt
    // puts it.
    player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    auto* capsule = player->AddComponent<eng::CapsuleCollider2D>();
    capsule->SetSize({0.6f, 1.6f});
    // Half the capsule's height of 1.6, which puts its lower end at the player's own y: it spans 0
    // to 1.6.
    capsule->SetOffset({0, 0.8f});
    interact = world.CreateObject("InteractTrigger", player);
    interact->SetTag("PlayerInterract");
    interact->SetLayer(eng::NameToLayer("Player"));
    interact->transform().SetLocalPosition({0, 0.9f, 0});
    auto* box = interact->AddComponent<eng::BoxCollider2D>();
    // Centred at 0.9 with a height of 1.8, the box spans 0 to 1.8 above the feet and reaches 0.8
    // to each side.
    box->SetSize({1.6f, 1.8f});
    box->SetIsTrigger(true);
    box->SetReportsToBody(false);
    interact->SetActive(false);
  }

  // Starts over inside one test. Pointers to the altar or its items from before the call are dead
  // afterwards; money, timer, pool, player and interact are set again by SetUp, but the altar must
  // be made anew.
  void Fresh() {
    TearDown();
    SetUp();
  }

  ItemsAltar* MakeAltar(bool merchant) {
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(
        merchant ? "Templates/Items/ItemsAltar-Merchant.template.json" : "Templates/Items/ItemsAltar.template.json",
        error);
    EXPECT_EQ(error, "");
    altarObject = world.Instantiate(*tmpl, {0, 0, 0});
    // Two frames let the new altar start, so its price, prompt and slots are filled in before a
    // test reads them.
    RunFrames(2);
    return altarObject->GetComponent<ItemsAltar>();
  }

  // Stands at x (the altar's at 0); a step and a frame for the sensors to hear it.
  void StandAt(float x) {
    player->transform().SetPosition({x, 0, 0});
    RunFrames(3);
  }
  // One press of interact, as the character's interact part shows its trigger while held.
  void Interact() {
    // Four frames pass in all, three with the trigger on and one after, so the altar has answered
    // the press before the test looks. The timed tests below count these frames in.
    interact->SetActive(true);
    RunFrames(3);
    interact->SetActive(false);
    RunFrames(1);
  }

  // A spawned item bears its template's root name, so the prefix is enough to find it; the altar's
  // own name starts with "Items" and does not match. Objects waiting to be destroyed are still in
  // the world's list and must be left out of the count.
  std::vector<eng::Object*> Items() const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->name().rfind("Item-", 0) == 0 && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
  }
  // Gives what a player would see: a label that is gone, or that is switched off itself or through
  // a parent, reads as "(hidden)" whatever text it still holds.
  std::string PriceShown(const ItemsAltar& altar) const {
    const eng::ui::FloatingText* label = altar.price.Get();
    return label && label->object().activeInHierarchy() ? label->text : "(hidden)";
  }

  game::MoneyManager* money = nullptr;
  game::Timer* timer = nullptr;
  game::ItemsPoolManager* pool = nullptr;
  eng::Object* player = nullptr;
  eng::Object* interact = nullptr;
  eng::Object* altarObject = nullptr;
};

TEST_F(ItemsAltarTest, AMerchantAltarCostsOneHundredTwentyAndTenMoreForEachMinute) {
  // The price is 120 plus 10 for each minute, so minute 3 gives 120 + 30 = 150.
  EXPECT_EQ(ItemsAltar::PriceAt(0), 120);
  EXPECT_EQ(ItemsAltar::PriceAt(1), 130);
  EXPECT_EQ(ItemsAltar::PriceAt(3), 150);

  timer->timerMinutesCounter = 3;
  // Half a second short of the minute. The two frames in MakeAltar add about 0.03 s, so the altar
  // still opens at minute 3, and the 0.6 s run below carries the timer past 60.
  timer->timerCounterSeconds = 59.5f;
  ItemsAltar* altar = MakeAltar(true);
  EXPECT_EQ(altar->priceItemsAltar, 150);
  EXPECT_EQ(PriceShown(*altar), "150");
  EXPECT_EQ(altar->pickText->text, ItemsAltar::kMerchantPrompt);
  RunFor(0.6f);
  EXPECT_EQ(timer->timerMinutesCounter, 4);
  EXPECT_EQ(PriceShown(*altar), "160") << "one rise as the minute completes";
  // This second completes no minute, so a price that rose on every frame or every second would
  // show here.
  RunFor(1);
  EXPECT_EQ(altar->priceItemsAltar, 160) << "and only then";
}

TEST_F(ItemsAltarTest, AFreeAltarShowsNoPriceAndItsPrompt) {
  ItemsAltar* altar = MakeAltar(false);
  EXPECT_EQ(altar->price->text, " ");
  EXPECT_EQ(altar->pickText->text, ItemsAltar::kFreePrompt);
  ASSERT_EQ(altar->choosenItems.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const auto i = static_cast<size_t>(slot);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name begins with "Item-".
    EXPECT_EQ(altar->choosenItems[i].rfind("Item-", 0), 0u) << "an item of the pool";
    EXPECT_NE(altar->choosenItemsSprite[i], nullptr);
    EXPECT_EQ(altar->itemsImageAltar[i]->sprite, altar->choosenItemsSprite[i]);
    EXPECT_TRUE(altar->itemAltarAura[i]->activeSelf());
  }
}

TEST_F(ItemsAltarTest, EachSlotDrawsItsRarityOnItsOwn) {
  // Both bounds belong to the lower rarity: 0.7 is still common and 0.95 still uncommon. An even
  // draw from 0 to 1 therefore gives about 70% common, 25% uncommon and 5% rare.
  const std::pair<float, ItemRarity> cases[] = {{0, ItemRarity::Common},         {0.7f, ItemRarity::Common},
                                                {0.7001f, ItemRarity::Uncommon}, {0.95f, ItemRarity::Uncommon},
                                                {0.9501f, ItemRarity::Rare},     {1, ItemRarity::Rare}};
  for (const auto& [r, rarity] : cases) {
    SCOPED_TRACE(r);
    EXPECT_EQ(ItemsAltar::SlotRarity(r), rarity);
  }
}

TEST_F(ItemsAltarTest, StandingOnTheLeftAndMiddleSlotsTakesTheLeftItem) {
  ItemsAltar* altar = MakeAltar(false);
  // The middle is x = -0.75, and the capsule, 0.6 wide, reaches from -1.05 to -0.45. The two
  // assertions that follow make sure both sensors hear it, since otherwise there would be no tie
  // to settle.
  StandAt((kSlotX[0] + kSlotX[1]) / 2);  // the capsule overlaps both sensors
  ASSERT_TRUE(altar->altarCollidePlayer[0]->collidePlayer);
  ASSERT_TRUE(altar->altarCollidePlayer[1]->collidePlayer);
  EXPECT_EQ(altar->StandingSlot(), 0);
  EXPECT_TRUE(altar->collidePlayerArrow[0]->activeSelf());
  EXPECT_TRUE(altar->collidePlayerArrow[1]->activeSelf());
  EXPECT_FALSE(altar->collidePlayerArrow[2]->activeSelf());
  // Copied before the press, so the comparison does not depend on what the altar does with its
  // slots once an item is chosen.
  const std::string left = altar->choosenItems[0];
  Interact();
  const auto items = Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front()->name(), left);
}

TEST_F(ItemsAltarTest, AFreeAltarGivesOneItemAndThenNothing) {
  ItemsAltar* altar = MakeAltar(false);
  StandAt(kSlotX[2]);
  Interact();
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_FALSE(altar->enabled()) << "switched off at once";
  EXPECT_FALSE(altar->itemAltarColliderGround[0]->activeSelf());
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_FALSE(altar->itemsImageAltar[static_cast<size_t>(slot)]->enabled());
    EXPECT_FALSE(altar->collidePlayerArrow[static_cast<size_t>(slot)]->activeSelf());
  }
  EXPECT_FALSE(altar->pickText->object().activeSelf());
  // A different slot from the first choice, to show that the whole altar is spent and not just the
  // slot that was used.
  StandAt(kSlotX[0]);
  Interact();
  EXPECT_EQ(Items().size(), 1u) << "after the choice, interact does nothing";
}

TEST_F(ItemsAltarTest, InteractingOffEverySlotDropsTheRequest) {
  ItemsAltar* altar = MakeAltar(false);
  StandAt(4);  // beside the altar, inside its trigger, on no slot
  Interact();
  // A press on no slot must not stay pending, unlike a merchant's press that is short of money,
  // which keeps this flag set.
  EXPECT_FALSE(altar->collidePlayerInteract);
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(altar->enabled());
}

TEST_F(ItemsAltarTest, AMerchantSellsForExactlyThePriceAndSwitchesOffThreeSecondsLater) {
  ItemsAltar* altar = MakeAltar(true);
  // Exactly the price at minute 0, so the purchase must accept money equal to the price and leave
  // nothing over.
  money->moneyTotal = 120;
  StandAt(kSlotX[1]);
  Interact();
  EXPECT_EQ(money->moneyTotal, 0);
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_TRUE(altar->itemHasSpawned);
  EXPECT_EQ(PriceShown(*altar), "(hidden)");
  EXPECT_TRUE(altar->auraEffectsAltarMerchant[0]->activeSelf());
  EXPECT_EQ(altar->spriteRendererAltar->sprite, altar->altarActivatedSprite);
  // With the four frames of Interact this comes to about 2.87 s after the sale, just under the
  // three seconds; the next 0.3 s goes past them.
  RunFor(2.8f);
  EXPECT_TRUE(altar->enabled());
  RunFor(0.3f);
  EXPECT_FALSE(altar->enabled());
  // Money is plentiful again, so only the altar being switched off can explain why the second
  // press buys nothing.
  money->moneyTotal = 500;
  Interact();
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_EQ(money->moneyTotal, 500);
}

TEST_F(ItemsAltarTest, AMerchantRequestShortOfMoneyWaitsAndBuysWhenTheMoneyComes) {
  ItemsAltar* altar = MakeAltar(true);
  // One short of the price of 120, the closest amount that must be refused.
  money->moneyTotal = 119;
  StandAt(kSlotX[0]);
  Interact();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(money->moneyTotal, 119) << "no message, no charge";
  EXPECT_TRUE(altar->collidePlayerInteract) << "the request waits";
  RunFor(1);
  money->moneyTotal = 130;
  // The trigger is off by now and nobody presses again: the waiting request buys in this one frame
  // because the player still stands on the slot. 130 - 120 leaves the 10 checked below.
  RunFrames(1);
  EXPECT_EQ(Items().size(), 1u) << "bought by itself as the money arrives";
  EXPECT_EQ(money->moneyTotal, 10);

  // Off every slot when the money arrives, the request drops instead.
  Fresh();
  altar = MakeAltar(true);
  money->moneyTotal = 50;
  StandAt(kSlotX[2]);
  Interact();
  // The press was made on the slot with too little money and so is still waiting when the player
  // walks off. Money arriving now must clear the request without charging.
  StandAt(-20);
  money->moneyTotal = 200;
  RunFrames(2);
  EXPECT_FALSE(altar->collidePlayerInteract);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(money->moneyTotal, 200);
}

TEST_F(ItemsAltarTest, APoolHoldingOneTemplateTwiceGivesTwoCopiesAndOneOfferedTwiceGivesOne) {
  ItemsAltar* altar = MakeAltar(false);
  const std::string twice = altar->choosenItems[0];
  // The name and the rarity are copied together so that both slots describe the same item, while
  // the player stands on the second of them.
  altar->choosenItems[1] = twice;
  altar->choosenItemsRarity[1] = altar->choosenItemsRarity[0];
  StandAt(kSlotX[1]);
  Interact();
  EXPECT_EQ(Items().size(), 1u) << "the same item in two slots: one copy for the chosen one";

  Fresh();
  auto doubled = std::make_shared<game::ItemsPool>();
  doubled->rarity = "Common";
  // The same template is listed twice, so any lookup by name meets two matching entries.
  doubled->items = {pool->itemPoolCommon->items.front(), pool->itemPoolCommon->items.front()};
  pool->itemPoolCommon = doubled;
  altar = MakeAltar(false);
  // Called directly, without a press, to test the spawning alone: it makes a copy for each
  // matching entry and does not stop at the first, hence two items.
  altar->CheckingItemPoolManager("common", doubled->items.front()->rootName(), 0);
  EXPECT_EQ(Items().size(), 2u);
}

}  // namespace
