// The stage merchants as their shipped templates build them: prices by kind
// and minute and after a sale, Old Hourglass on a fresh cooldown, the sales a
// difficulty allows, a scripted gamble to the broken totem, the market closed
// by a touching enemy, the boss fight sending merchants away, the distance
// rule, and the presses players make by accident (twice at once, short of money).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::ItemsMerchant;

// Indexed by Kind, so the order here and in the enum must stay the same.
const char* const kTemplates[] = {
    "Templates/World/Merchant-Random.template.json", "Templates/World/Merchant-Uncommon.template.json",
    "Templates/World/Merchant-Common.template.json", "Templates/World/Merchant-GambleTotem.template.json"};
enum Kind { kRandom, kUncommon, kCommon, kGamble };

// Holds what a merchant needs around it: money, timer, item pools with their capsules, and a
// player standing within reach. A test usually makes a merchant with Make, ends its cooldown with
// Open, presses with Interact, and counts the result with Capsules or Named. The timer's minute
// and the stored difficulty have to be set before Make, because the merchant takes its prices and
// its quota of sales when it is created.
class ItemsMerchantTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UsePhysics();
    UseShippedSettings();
    UseAnimation();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));

    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    // Inactive until the pools and capsule templates are assigned, so that the components do not
    // wake with empty fields.
    controller->SetActive(false);
    money = controller->AddComponent<game::MoneyManager>();
    timer = controller->AddComponent<game::Timer>();
    pool = controller->AddComponent<game::ItemsPoolManager>();
    pool->itemPoolCommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Common.asset.json");
    pool->itemPoolUncommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Uncommon.asset.json");
    pool->itemPoolRare = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Rare.asset.json");
    std::string error;
    pool->itemsBallCommon = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Common.template.json", error);
    pool->itemsBallUncommon =
        eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Uncommon.template.json", error);
    pool->itemsBallRare = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Rare.template.json", error);
    controller->SetActive(true);

    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    player->SetLayer(eng::NameToLayer("Player"));
    // Close enough for the interact box, 0.8 to each side, to reach x = 0.2 and for the merchant
    // to be shown. The player has no solid collider here; the interact trigger is its only one.
    player->transform().SetPosition({1, 0, 0});
    player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    interact = world.CreateObject("InteractTrigger", player);
    interact->SetTag("PlayerInterract");
    interact->SetLayer(eng::NameToLayer("Player"));
    interact->transform().SetLocalPosition({0, 0.9f, 0});
    auto* box = interact->AddComponent<eng::BoxCollider2D>();
    box->SetSize({1.6f, 1.8f});
    box->SetIsTrigger(true);
    box->SetReportsToBody(false);
    interact->SetActive(false);
  }

  // The price and difficulty tables need this between cases: merchants and capsules left from the
  // last case would answer the same press or be counted again.
  void Fresh() {
    TearDown();
    SetUp();
  }

  ItemsMerchant* Make(Kind kind) {
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(kTemplates[kind], error);
    EXPECT_EQ(error, "");
    merchantObject = world.Instantiate(*tmpl, {0, 0, 0});
    RunFrames(2);
    return merchantObject->GetComponent<ItemsMerchant>();
  }

  // One press of interact, as the character's interact part shows its trigger while held.
  void Interact() {
    interact->SetActive(true);
    RunFrames(3);
    interact->SetActive(false);
    RunFrames(1);
  }
  void Open(ItemsMerchant& merchant) {
    // Skips the wait instead of running it out, which would take up to 40 s of frames for each
    // sale.
    merchant.cooldownTimer = 0;
    RunFrames(2);  // the market opens, then its marker shows
    ASSERT_TRUE(merchant.marketOpen);
  }
  // Seeds the random source so that its next value passes `want` (a gamble's draw).
  static void NextDraw(const std::function<bool(float)>& want) {
    // Tries the seeds 1, 2, 3 and so on in a throwaway generator and gives the shared one the
    // first seed that passes. Two conditions hold for callers: some value must be able to pass, or
    // the loop does not end, and nothing else may draw from the shared source before the gamble
    // does. Call it directly before the press.
    for (std::uint64_t seed = 1;; ++seed) {
      eng::Random peek(seed);
      if (want(peek.Value())) {
        eng::Rng().Seed(seed);
        return;
      }
    }
  }

  // Each successful purchase leaves one capsule, so this doubles as the count of sales. Capsules
  // about to be destroyed are left out.
  int Capsules() const {
    int n = 0;
    for (const auto& o : world.objects())
      if (o->name().rfind("ItemsBall-", 0) == 0 && !o->IsDestroyPending()) ++n;
    return n;
  }
  // Matches the whole name, so a copy made from a template has to be asked for with its "(Clone)"
  // ending.
  int Named(const std::string& name) const {
    int n = 0;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->IsDestroyPending()) ++n;
    return n;
  }

  game::MoneyManager* money = nullptr;
  game::Timer* timer = nullptr;
  game::ItemsPoolManager* pool = nullptr;
  eng::Object* player = nullptr;
  eng::Object* interact = nullptr;
  eng::Object* merchantObject = nullptr;
};

TEST_F(ItemsMerchantTest, PricesByKindAtMinutesZeroAndFourAndAfterASale) {
  struct Case {
    Kind kind;
    int minutes;
    // The price at creation and the price after one sale, which is the first times 1.3 with the
    // fraction dropped: 75 gives 97.5 and so 97, and 148 gives 192.4 and so 192.
    std::int32_t first, afterSale;
    float cooldown;
  };
  // Four minutes add 40 to the random price, 48 to the uncommon, 24 to the common and 28 to the
  // gamble, which is 10, 12, 6 and 7 a minute.
  const Case cases[] = {
      {kRandom, 0, 75, 97, 30}, {kRandom, 4, 115, 149, 30}, {kUncommon, 0, 100, 130, 40}, {kUncommon, 4, 148, 192, 40},
      {kCommon, 0, 50, 65, 25}, {kCommon, 4, 74, 96, 25},   {kGamble, 0, 50, 65, 3},      {kGamble, 4, 78, 101, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << kTemplates[c.kind] << " at minute " << c.minutes);
    Fresh();
    timer->timerMinutesCounter = c.minutes;
    ItemsMerchant* merchant = Make(c.kind);
    EXPECT_EQ(merchant->priceText->text, std::to_string(c.first));
    // The tolerance covers the two frames Make has already run, about 0.03 s of cooldown.
    EXPECT_NEAR(merchant->cooldownTimer, c.cooldown, 0.1f);
    EXPECT_FALSE(merchant->marketOpen) << "cooling down from creation";
    EXPECT_TRUE(merchant->cooldownIcons->activeSelf());
    EXPECT_FALSE(merchant->merchantIcons->activeSelf());

    Open(*merchant);
    EXPECT_TRUE(merchant->merchantIcons->activeSelf());
    money->moneyTotal = 1000;
    // The opening chance is 0.2 and a draw below it wins, so this forces a loss. The price is
    // still taken and still rises, but no capsule appears, which is why the last check expects 0
    // for this kind.
    if (c.kind == kGamble) NextDraw([](float r) { return r >= 0.2f; });
    Interact();
    EXPECT_EQ(money->moneyTotal, 1000 - c.first);
    EXPECT_EQ(merchant->priceText->text, std::to_string(c.afterSale));
    // The sale has started a full cooldown again; only the few frames of the press are gone from
    // it.
    EXPECT_GT(merchant->cooldownTimer, c.cooldown - 0.2f);
    EXPECT_EQ(Capsules(), c.kind == kGamble ? 0 : 1);
  }
}

TEST_F(ItemsMerchantTest, EachCompletedMinuteRaisesThePricesButNotTheGamble) {
  timer->timerMinutesCounter = 4;
  timer->timerCounterSeconds = 59.5f;
  ItemsMerchant* random = Make(kRandom);
  ItemsMerchant* gamble = Make(kGamble);
  EXPECT_EQ(random->priceRandom, 115);
  // Starting from 59.5 s, with about 0.07 s spent on making the two merchants, this completes
  // minute 5 once.
  RunFor(0.6f);
  ASSERT_EQ(timer->timerMinutesCounter, 5);
  EXPECT_EQ(random->priceRandom, 125);
  EXPECT_EQ(random->priceText->text, "125");
  EXPECT_EQ(random->priceCommon, 80);
  EXPECT_EQ(random->priceUncommon, 160) << "twice the common price";
  // Still the price from minute 4, 50 + 28. A gamble that followed the minutes would now ask 85.
  EXPECT_EQ(gamble->priceText->text, "78");
}

TEST_F(ItemsMerchantTest, EachOldHourglassCutsAFifthOfAFreshCooldown) {
  eng::Object* body = world.CreateObject("Body");
  body->SetTag("PlayerBody");
  auto* stats = body->AddComponent<game::PlayerStatsCalculator>();
  // The cuts multiply and do not add up: 40 x 0.8 = 32, and 32 x 0.8 = 25.6, where two cuts taken
  // from the full 40 would leave 24.
  const std::pair<int, float> cases[] = {{0, 40}, {1, 32}, {2, 25.6f}};
  for (const auto& [hourglasses, cooldown] : cases) {
    SCOPED_TRACE(hourglasses);
    stats->oldHourglassCounter = hourglasses;
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(kTemplates[kUncommon], error);
    ItemsMerchant* merchant = world.Instantiate(*tmpl, {0, 0, 0})->GetComponent<ItemsMerchant>();
    // Make is not used here because its two normal frames would take about 0.03 s off the
    // cooldown, more than the 0.01 allowed below. One tiny frame lets the merchant start with the
    // cooldown nearly untouched.
    frameSeconds = 0.0001f;
    RunFrames(1);
    frameSeconds = kSixtieth;
    EXPECT_NEAR(merchant->cooldownTimer, cooldown, 0.01f);
    EXPECT_EQ(merchant->oldCrystalAmount, hourglasses);
  }
}

TEST_F(ItemsMerchantTest, TheDifficultySetsTheSalesBeforeAMerchantLeaves) {
  // The last case shows that a stored 0 gives the same three sales as difficulty 1.
  const std::pair<int, int> cases[] = {{1, 3}, {2, 2}, {3, 1}, {0, 3}};
  for (const auto& [difficulty, sales] : cases) {
    SCOPED_TRACE(difficulty);
    Fresh();
    store.SetInt("Difficulty", difficulty);
    ItemsMerchant* merchant = Make(kCommon);
    EXPECT_EQ(merchant->buyQuota, sales);
    money->moneyTotal = 10000;
    for (int sale = 1; sale <= sales; ++sale) {
      Open(*merchant);
      Interact();
      EXPECT_EQ(Capsules(), sale);
    }
    EXPECT_TRUE(merchant->leaving);
    EXPECT_FALSE(merchant->cooldownText->object().activeSelf());
    // Interact has used about 0.07 s since the last sale, so this check falls near 0.97 s and the
    // next one near 1.17 s, on either side of the one second.
    RunFor(0.9f);
    EXPECT_EQ(Named("Merchant-Common(Clone)"), 1) << "still there";
    RunFor(0.2f);
    EXPECT_EQ(Named("Merchant-Common(Clone)"), 0) << "gone 1 s after the last sale";
  }
}

TEST_F(ItemsMerchantTest, AScriptedGambleLosesTwiceThenWinsThreeTimesAndBreaksTheTotem) {
  ItemsMerchant* totem = Make(kGamble);
  money->moneyTotal = 1000;
  const auto gamble = [&](bool win) {
    Open(*totem);
    // Read anew for each gamble, because every loss raises it. The draw is then picked on the
    // wanted side: below the chance wins, equal or above loses.
    const float chance = totem->gambleSuccessChance;
    NextDraw([&](float r) { return win == (r < chance); });
    Interact();
  };
  gamble(false);
  EXPECT_EQ(money->moneyTotal, 950) << "a loss takes the price";
  EXPECT_EQ(totem->priceText->text, "65");
  // Each loss adds 0.15 to the chance: 0.2 becomes 0.35, and the second loss makes it 0.5.
  EXPECT_NEAR(totem->gambleSuccessChance, 0.35f, 1e-6f);
  EXPECT_EQ(Named("FloatingText(Clone)"), 1) << "the lost gamble's text";
  EXPECT_EQ(Capsules(), 0);
  gamble(false);
  EXPECT_NEAR(totem->gambleSuccessChance, 0.5f, 1e-6f);
  // The second gamble was charged at the raised price: 950 - 65 = 885.
  EXPECT_EQ(money->moneyTotal, 885);

  for (int win = 1; win <= 3; ++win) {
    SCOPED_TRACE(win);
    gamble(true);
    EXPECT_EQ(Capsules(), win);
    EXPECT_EQ(totem->gambleSuccessCounter, win);
  }
  // The third win breaks the totem. From here it is only scenery, with its collider off so that it
  // can no longer be pressed.
  EXPECT_TRUE(totem->broken);
  EXPECT_EQ(totem->spriteRenderer->sprite, totem->destroyedSprite);
  EXPECT_TRUE(totem->activatedTotemAuraEffects->activeSelf());
  EXPECT_FALSE(totem->boxCollider->enabled());
  EXPECT_FALSE(totem->priceText->object().activeSelf());

  // Once broken, its frame steps stay off: no cooldown label, no open marker, no animator.
  RunFor(4);
  // The 4 s run is longer than the totem's 3 s cooldown, so a totem that still counted down would
  // have opened again and shown its marker by now.
  EXPECT_FALSE(totem->cooldownText->object().activeSelf());
  EXPECT_FALSE(totem->cooldownIcons->activeSelf());
  EXPECT_FALSE(totem->merchantIcons->activeSelf());
  EXPECT_FALSE(totem->anim->enabled());
  EXPECT_EQ(Named("Merchant-GambleTotem(Clone)"), 1) << "it stays, broken";
}

TEST_F(ItemsMerchantTest, EnemiesTouchingTheMerchantKeepItClosedUntilTheLastLeaves) {
  ItemsMerchant* merchant = Make(kCommon);
  const auto enemyAt = [&](float x) {
    eng::Object* enemy = world.CreateObject("Enemy");
    enemy->SetTag("Enemies");
    enemy->SetLayer(eng::NameToLayer("Enemies"));
    enemy->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    enemy->AddComponent<eng::CapsuleCollider2D>()->SetSize({0.8f, 1.6f});
    enemy->transform().SetPosition({x, 1, 0});
    return enemy;
  };
  eng::Object* first = enemyAt(0);
  // Both enemies overlap the merchant at once, so that one of them can leave while the other still
  // touches.
  eng::Object* second = enemyAt(0.3f);
  RunFrames(3);
  ASSERT_TRUE(merchant->collideWithEnemy);
  // With the cooldown over, the touching enemies are the only thing left that can keep the market
  // closed.
  merchant->cooldownTimer = 0;
  RunFrames(2);
  EXPECT_FALSE(merchant->marketOpen);
  money->moneyTotal = 500;
  Interact();
  EXPECT_EQ(Capsules(), 0) << "closed";
  first->transform().SetPosition({30, 1, 0});
  RunFrames(3);
  // This fails if the first enemy to leave simply clears the contact, without regard to the one
  // that remains.
  EXPECT_FALSE(merchant->marketOpen) << "one of the two has left";
  world.Destroy(second);  // killed on the spot: its going counts as leaving
  RunFrames(3);
  EXPECT_TRUE(merchant->marketOpen);
  Interact();
  EXPECT_EQ(Capsules(), 1);
}

TEST_F(ItemsMerchantTest, ABossFightSendsTheMerchantAwayAndNoPortalMeansNoFight) {
  ItemsMerchant* lonely = Make(kRandom);
  RunFor(1);
  EXPECT_EQ(lonely->crystalPortal.Get(), nullptr);
  EXPECT_EQ(Named("Merchant-Random(Clone)"), 1) << "no portal: nothing to watch, no fault";

  eng::Object* portal = world.CreateObject("Crystal-Portal");
  // Inactive, so the portal runs nothing of its own and the test alone sets the fight flag. The
  // merchant must find it all the same.
  portal->SetActive(false);
  auto* bosses = portal->AddComponent<game::CrystalPortalBosses>();
  ItemsMerchant* merchant = Make(kUncommon);
  ASSERT_EQ(merchant->crystalPortal.Get(), bosses);
  bosses->fightingBoss = true;
  RunFrames(2);
  EXPECT_EQ(Named("Merchant-Uncommon(Clone)"), 0);
  // One puff and not two: the first merchant was made before the portal existed and has not been
  // sent away.
  EXPECT_EQ(Named("PlayerTeleportEffects(Clone)"), 1) << "the puff where it stood";
}

TEST_F(ItemsMerchantTest, TheMerchantShowsAndAnimatesOnlyNearThePlayer) {
  ItemsMerchant* merchant = Make(kRandom);
  EXPECT_TRUE(merchant->anim->enabled());
  EXPECT_FLOAT_EQ(merchant->spriteRenderer->color.a, 1);
  // Hidden at 6 and shown again at 4, so the limit lies between the two. Hiding means a
  // transparent sprite and a stopped animator; the merchant object itself stays in the world.
  player->transform().SetPosition({6, 0, 0});
  RunFrames(1);
  EXPECT_FALSE(merchant->anim->enabled());
  EXPECT_FLOAT_EQ(merchant->spriteRenderer->color.a, 0);
  player->transform().SetPosition({4, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(merchant->anim->enabled());
  EXPECT_FLOAT_EQ(merchant->spriteRenderer->color.a, 1);
}

TEST_F(ItemsMerchantTest, TwoPressesAtOnceBuyOnceAndShortMoneyBuysNothing) {
  ItemsMerchant* merchant = Make(kCommon);
  Open(*merchant);
  // One short of the common price of 50.
  money->moneyTotal = 49;
  Interact();
  EXPECT_EQ(Capsules(), 0);
  EXPECT_EQ(money->moneyTotal, 49);
  EXPECT_EQ(Named("NotEnoughMoneyText(Clone)"), 1);
  EXPECT_TRUE(merchant->marketOpen) << "nothing changed";

  money->moneyTotal = 1000;
  auto* trigger = interact->GetComponent<eng::BoxCollider2D>();
  // The handler is called by hand because a press through the world would need frames in between.
  // Both calls only leave a request, which the next frame answers once: one capsule, and 1000 - 50
  // = 950.
  merchant->OnTriggerEnter2D(*trigger);
  merchant->OnTriggerEnter2D(*trigger);  // a second press heard before the next frame
  RunFrames(1);
  EXPECT_EQ(Capsules(), 1);
  EXPECT_EQ(money->moneyTotal, 950);
}

}  // namespace
