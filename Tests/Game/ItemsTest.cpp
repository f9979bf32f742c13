// Item objects, capsules and the item pool, with the shipped templates in a
// physics world: the 2 s pickup window (a character already standing on an
// item takes it when the window opens, never before), the pickup's popup and
// counters, the 8 s afterlife that cannot be picked again, a capsule that
// lands in a corner making one item, the chests' rolls and prices, and the
// shipped pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Scripts/Items/ItemsBall.hpp"
#include "Scripts/Items/ItemsChest.hpp"
#include "Scripts/Items/ItemsDescPopup.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Tests/Game/ItemTestFixture.hpp"

namespace {

using game::ChestKind;
using game::ItemRarity;
using game::ItemsPoolManager;

constexpr const char* kWhetstone = "Templates/Items/Common/Item-Whetstone.template.json";
// The ground's top is at y = 0, so an item starts 0.4 above it.
constexpr eng::Vec3 kItemAt{10, 0.4f, 0};
// 40 units to the left of kItemAt, far beyond the 4 by 4 body trigger, yet still above the ground
// box, which spans x = -40 to 40.
constexpr eng::Vec3 kFarAway{-30, 3, 0};

// SetUp only prepares physics and settings; each test calls BuildWorld itself, and pool and
// chestSounds stay null until it has.
class ItemsWorldTest : public itemtest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    UsePhysics();
    UseShippedSettings();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on the wrong
    // layers or gravity.
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json"));
  }

  // The character of the item fixture with a body that touches: a kinematic root and its
  // "PlayerBody" trigger, wide enough to cover an item wherever it springs to.
  void BuildWorld() {
    // Has to come first: the lines below use player and gameManager at once.
    BuildScene();
    // Parked away from the items, so that nothing is touched until a test calls Touch.
    player->transform().SetPosition(kFarAway);
    player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    eng::Object* body = world.CreateObject("Body", player);
    body->SetTag("PlayerBody");
    body->SetLayer(eng::NameToLayer("PlayerBody"));
    // The 4 by 4 box reaches 2 units to each side of the character, so two items 0.5 apart are
    // both covered when it stands on one of them.
    auto* trigger = body->AddComponent<eng::BoxCollider2D>();
    trigger->SetSize({4, 4});
    trigger->SetIsTrigger(true);

    // Centre at y = -0.5 and height 1 put the top at y = 0, the level that the item, capsule and
    // wall positions in the tests are chosen against.
    AddBox("Ground", "Ground", {0, -0.5f, 0}, {80, 1});

    eng::Object* controller = &gameManager->object();
    // The controller is switched off while the manager is added and filled in, and on again only
    // once its pools, capsule templates and sounds are all set, so it never becomes active half
    // configured.
    controller->SetActive(false);
    pool = controller->AddComponent<ItemsPoolManager>();
    pool->itemPoolCommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Common.asset.json");
    pool->itemPoolUncommon = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Uncommon.asset.json");
    pool->itemPoolRare = eng::Assets().Load<game::ItemsPool>("Data/ItemPools/ItemPool-Rare.asset.json");
    pool->itemsBallCommon = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Common.template.json");
    pool->itemsBallUncommon = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Uncommon.template.json");
    pool->itemsBallRare = eng::Assets().Load<eng::Template>("Templates/Items/ItemsBall-Rare.template.json");
    pool->priceCommon = 30;
    chestSounds = world.CreateObject("ItemsPoolManagerSounds", controller)->AddComponent<game::AudioManager>();
    // The three cue names are the ones that ChestCues later finds in the audio log. The clips are
    // 100 zero samples, enough for a cue to have something to play.
    for (const char* cue : {"SFX-Common", "SFX-Uncommon", "SFX-Rare"}) {
      game::Sounds entry;
      entry.name = cue;
      entry.clip = {eng::AudioClip::FromSamples(std::vector<int16_t>(100), 1000)};
      chestSounds->sounds.push_back(entry);
    }
    controller->SetActive(true);
  }

  // With no layer given, the tag's name is used for the layer too. Passing both separates them, as
  // for the crate that lies on the Ground layer but is tagged Untagged.
  eng::Object* AddBox(const std::string& name, const std::string& tag, eng::Vec3 at, eng::Vec2 size,
                      const std::string& layer = "") {
    eng::Object* box = world.CreateObject(name);
    box->SetTag(tag);
    box->SetLayer(eng::NameToLayer(layer.empty() ? tag : layer));
    box->transform().SetPosition(at);
    box->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return box;
  }

  // Gives null when the template cannot be loaded. The object belongs to the world, so callers
  // keep an eng::Handle when they need to ask later whether it still exists.
  eng::Object* SpawnTemplate(const std::string& path, eng::Vec3 at) {
    auto tmpl = eng::Assets().Load<eng::Template>(path);
    return tmpl ? world.Instantiate(*tmpl, at) : nullptr;
  }

  // The character's body over the item (or far from it).
  void Touch(const eng::Object& item) { player->transform().SetPosition(item.transform().position()); }
  void Leave() { player->transform().SetPosition(kFarAway); }

  // rfind with position 0 matches only at the start of the name. The hyphen in "ItemsBall-"
  // matters to callers: it keeps the "ItemsBallSounds" object out of a count of capsules. The
  // pointers are good only until their objects are destroyed.
  std::vector<eng::Object*> ObjectsNamedLike(const std::string& prefix) const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->name().rfind(prefix, 0) == 0) out.push_back(o.get());
    return out;
  }
  // Finds items by component rather than by name. A picked item in its afterlife would still be
  // counted, as its object and component remain.
  std::vector<eng::Object*> LooseItems() const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->GetComponent<game::Items>()) out.push_back(o.get());
    return out;
  }
  // Reads the audio log since the last ClearAudioEvents, in the order played, so tests clear it
  // just before opening a chest. Cues with "Collide" in their name are dropped, which leaves only
  // the sounds of the chest itself.
  std::vector<std::string> ChestCues() const {
    std::vector<std::string> cues;
    for (const auto& e : eng::AudioEvents())
      if (e.operation == "oneshot" && e.cue.rfind("SFX-", 0) == 0 && e.cue.find("Collide") == std::string::npos)
        cues.push_back(e.cue);
    return cues;
  }

  // Both are raw pointers to components owned by the world, set by BuildWorld.
  ItemsPoolManager* pool = nullptr;
  game::AudioManager* chestSounds = nullptr;
};

// ---- The pickup window ----

TEST_F(ItemsWorldTest, ThePickupWindowOpensAtTwoSecondsAndNotBefore) {
  struct Case {
    const char* name;
    float arriveAt;  // seconds after the item appeared
    float leaveAt;
    bool picked;
  };
  // Beyond the 4 s that each case is watched, so the character never leaves.
  constexpr float kNever = 99;
  // The second case is the one that shows an early touch is not remembered: the character is gone
  // again before 2 s. The third has the same arrival but is still there when the window opens.
  const Case cases[] = {
      {"already overlapping when it appears", 0, kNever, true},
      {"a touch at 1.9 s that ends before 2 s", 1.9f, 1.97f, false},
      {"arriving at 1.9 s and staying: taken when the window opens", 1.9f, kNever, true},
      {"arriving at 2.0 s", 2.0f, kNever, true},
  };
  BuildWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends any contact left from the previous case before the next item appears at the same place.
    Leave();
    RunFrames(2);
    eng::Object* item = SpawnTemplate(kWhetstone, kItemAt);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name(), "Item-Whetstone") << "named at once, before its first frame";
    auto* items = item->GetComponent<game::Items>();
    const double appeared = world.time().time;
    double pickedAt = -1;
    bool touching = false;
    // Four seconds cover the latest arrival with time to spare, and end well before the 8 s
    // afterlife does, so items is still a valid pointer after the loop.
    while (world.time().time - appeared < 4) {
      const double age = world.time().time - appeared;
      // The slack of 1e-4 absorbs rounding in the summed frame times: an age of 1.89999 still
      // counts as 1.9 and does not slip to the next frame.
      if (!touching && age >= c.arriveAt - 1e-4 && age < c.leaveAt) {
        touching = true;
      } else if (touching && age >= c.leaveAt - 1e-4) {
        touching = false;
        Leave();
      }
      // Repeated before each frame because the item moves after it appears; the body has to follow
      // it for the overlap to be unbroken.
      if (touching) Touch(*item);
      RunFrames(1);
      // Read after the frame has run, so the time noted is the end of the frame in which the item
      // was taken.
      if (pickedAt < 0 && items->picked) pickedAt = world.time().time - appeared;
    }
    EXPECT_EQ(items->picked, c.picked);
    if (c.picked) {
      EXPECT_GE(pickedAt, 2.0);
      // The pickup may lag the later of the window's opening and the arrival by up to 3.5
      // sixtieths of a second, so for every picked case here the limit is about 2.058 s.
      EXPECT_LE(pickedAt, std::max(2.0, static_cast<double>(c.arriveAt)) + 3.5 * kSixtieth);
    }
    // An untouched item would otherwise still be lying there with its window open when the next
    // case starts.
    world.Destroy(item);
    RunFrames(1);
  }
  // Three pickups, each applied once by the stats holder through the same touch.
  EXPECT_EQ(stats->minDamage, itemtest::TestBaseStats()->minDamage + 3 * 8);
}

TEST_F(ItemsWorldTest, APickupShowsThePopupCountsAndLeavesAnInvisibleObjectForEightSeconds) {
  BuildWorld();
  eng::Object* item = SpawnTemplate(kWhetstone, kItemAt);
  auto* items = item->GetComponent<game::Items>();
  // The item destroys itself later in the test, so its existence is asked through the handle and
  // not through the raw pointer.
  eng::Handle<eng::Object> itemHandle(item);
  // With the character far away the window opens unused, so the touch that follows is taken
  // without any wait.
  RunFor(2.5f);
  Touch(*item);
  RunFrames(2);
  ASSERT_TRUE(items->picked);
  // Taken after two frames, so it may be slightly later than the pickup itself; the 0.1 s margins
  // around 8 s and 10 s below leave room for that.
  const double pickedAt = world.time().time;
  const eng::Vec3 pickedWhere = item->transform().position();

  EXPECT_EQ(store.GetInt("Items Obtained"), 1);
  EXPECT_EQ(store.GetInt("Items"), 1);
  // Picking hides the sprite through its alpha, while the object stays in the world.
  EXPECT_EQ(item->GetComponent<eng::SpriteRenderer>()->color.a, 0);
  auto popups = world.FindObjectsOfType<game::ItemsDescPopup>();
  ASSERT_EQ(popups.size(), 1u);
  game::ItemsDescPopup* popup = popups[0];
  eng::Handle<eng::Object> popupHandle(&popup->object());
  EXPECT_EQ(popup->textTitle, "Whetstone");
  EXPECT_EQ(popup->itemTitle->text, "Whetstone");
  EXPECT_FALSE(popup->textDesc.empty());
  EXPECT_EQ(popup->itemDesc->text, popup->textDesc);
  EXPECT_EQ(popup->itemDesc->text, items->GetItemsDescription());
  EXPECT_NEAR(popup->transform().position().y, pickedWhere.y + 1, 1e-3);

  // The afterlife: leaving and coming back takes nothing more.
  Leave();
  // One second away and five back on the item end about 6 s after the pickup, inside the
  // afterlife. A second pickup would show as 16 added to minDamage instead of 8, and as an item
  // count of 2.
  RunFor(1);
  Touch(*item);
  RunFor(5);
  EXPECT_EQ(stats->minDamage, itemtest::TestBaseStats()->minDamage + 8);
  EXPECT_EQ(store.GetInt("Items"), 1);
  ASSERT_TRUE(itemHandle.Get());
  while (world.time().time - pickedAt < 7.9) RunFrames(1);
  EXPECT_TRUE(itemHandle.Get()) << "still there at 7.9 s";
  while (world.time().time - pickedAt < 8.1) RunFrames(1);
  EXPECT_FALSE(itemHandle.Get()) << "gone by 8.1 s";
  EXPECT_TRUE(popupHandle.Get()) << "the popup outlives the item";
  while (world.time().time - pickedAt < 10.1) RunFrames(1);
  EXPECT_FALSE(popupHandle.Get()) << "the popup goes after 10 s";
}

TEST_F(ItemsWorldTest, ASecondItemAlreadyOpenAndTouchedIsTakenToo) {
  // Two items in reach at once are two pickups: each hears its own touch.
  BuildWorld();
  eng::Object* first = SpawnTemplate(kWhetstone, kItemAt);
  eng::Object* second = SpawnTemplate(kWhetstone, kItemAt + eng::Vec3{0.5f, 0, 0});
  RunFor(2.5f);
  Touch(*first);
  // The body is centred on the first item and reaches 2 units either way, so the second, 0.5
  // further along, is touched in the same frames.
  RunFrames(3);
  EXPECT_TRUE(first->GetComponent<game::Items>()->picked);
  EXPECT_TRUE(second->GetComponent<game::Items>()->picked);
  EXPECT_EQ(store.GetInt("Items"), 2);
  EXPECT_EQ(world.FindObjectsOfType<game::ItemsDescPopup>().size(), 2u);
}

// ---- Capsules ----

TEST_F(ItemsWorldTest, ACapsuleLandingInAGroundWallCornerMakesOneItem) {
  BuildWorld();
  // Centre x = 6 less half the width of 2 gives the face at 5. The capsule's centre at (4.75,
  // 0.25) is then a quarter unit from both the wall and the ground.
  AddBox("Wall", "Wall", {6, 3, 0}, {2, 6});  // its face at x = 5, standing on the ground (top y = 0)
  // Touching the ground and the wall from the first step: both contacts arrive together.
  eng::Object* capsule = SpawnTemplate("Templates/Items/ItemsBall-Common.template.json", {4.75f, 0.25f, 0});
  ASSERT_TRUE(capsule);
  eng::Handle<eng::Object> capsuleHandle(capsule);
  RunFrames(3);
  EXPECT_FALSE(capsuleHandle.Get());
  std::vector<eng::Object*> items = LooseItems();
  // Two contacts in one step could each open the capsule; exactly one item shows that only the
  // first counts. It also has to be a fatal check, since items[0] is read next.
  ASSERT_EQ(items.size(), 1u);
  const auto* made = items[0]->GetComponent<game::Items>();
  EXPECT_TRUE(made->common);
  // The pool picks the item at random, so the test cannot expect a name; it looks the name up in
  // the catalogue and checks the rarity there.
  const game::ItemCatalogueEntry* entry = game::FindCatalogueItem(items[0]->name());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->rarity, ItemRarity::Common);

  // Its landing cues play on after it has gone, and their table goes a little later.
  eng::Object* sounds = world.Find("ItemsBallSounds");
  ASSERT_TRUE(sounds);
  eng::Handle<eng::Object> soundsHandle(sounds);
  int playing = 0;
  for (const game::Sounds& cue : sounds->GetComponent<game::AudioManager>()->sounds)
    playing += cue.source && cue.source->isPlaying() ? 1 : 0;
  EXPECT_EQ(playing, 2) << "Grounded and Common";
  // The sound object outlives the capsule by kCuesLast, so the landing cues are not cut off; 0.1 s
  // more is allowed for its removal.
  RunFor(game::ItemsBall::kCuesLast + 0.1f);
  EXPECT_FALSE(soundsHandle.Get());
}

TEST_F(ItemsWorldTest, ACapsuleOpensOnGroundOrWallOnly) {
  BuildWorld();
  // Solid through its Ground layer but not tagged as ground or wall. Its top is at 3.25, just
  // below the capsule's start at 3.6.
  AddBox("Crate", "Untagged", {20, 3, 0}, {2, 0.5f}, "Ground");
  eng::Object* capsule = SpawnTemplate("Templates/Items/ItemsBall-Rare.template.json", {20, 3.6f, 0});
  auto* ball = capsule->GetComponent<game::ItemsBall>();
  // Clears any speed the capsule was given, so that it drops onto the crate instead of flying past
  // it to the real ground.
  ball->rb2d->SetVelocity({0, 0});
  eng::Handle<eng::Object> capsuleHandle(capsule);
  RunFrames(5);
  EXPECT_TRUE(capsuleHandle.Get()) << "resting on an untagged crate";
  EXPECT_TRUE(LooseItems().empty());
}

TEST_F(ItemsWorldTest, AnEmptyRarityPoolGivesNoItemAndAnErrorLineNeverACrash) {
  BuildWorld();
  // Swapped in after BuildWorld, so the manager is already active with its shipped pools and only
  // this rarity is empty.
  pool->itemPoolUncommon = std::make_shared<game::ItemsPool>();
  // The check below expects exactly one error, so lines from building the world must not be
  // counted.
  eng::ClearLoggedErrors();
  eng::Object* capsule = SpawnTemplate("Templates/Items/ItemsBall-Uncommon.template.json", {4, 0.25f, 0});
  eng::Handle<eng::Object> capsuleHandle(capsule);
  RunFrames(3);
  EXPECT_FALSE(capsuleHandle.Get()) << "the capsule still goes";
  EXPECT_TRUE(LooseItems().empty());
  ASSERT_EQ(eng::LoggedErrors().size(), 1u);
  EXPECT_NE(eng::LoggedErrors()[0].find("Uncommon item pool is empty"), std::string::npos) << eng::LoggedErrors()[0];
  // Asked directly, the pool also answers null. This comes after the error count, so anything it
  // logs does not disturb that check.
  EXPECT_EQ(pool->SpawnItem(ItemRarity::Uncommon, {0, 0, 0}), nullptr);
}

// ---- Chests ----

TEST(ChestRarity, TheRollsAtTheirBoundaries) {
  // Epsilon is 2^-23, while floats between 0.5 and 1 lie 2^-24 apart, so adding it to 0.8, 0.88,
  // 0.95 or 0.97 gives a value that is really greater.
  const float justAbove = std::numeric_limits<float>::epsilon();
  struct Case {
    ChestKind chest;
    float r;
    ItemRarity expected;
  };
  // A boundary value belongs to the more common side: r = 0.8 is still Common. For an even roll
  // the odds of Common, Uncommon and Rare are 80, 17 and 3 percent for Random, 0, 95 and 5 for
  // Uncommon, and 88, 9 and 3 for Common.
  const Case cases[] = {
      {ChestKind::Random, 0, ItemRarity::Common},
      {ChestKind::Random, 0.8f, ItemRarity::Common},
      {ChestKind::Random, 0.8f + justAbove, ItemRarity::Uncommon},
      {ChestKind::Random, 0.97f, ItemRarity::Uncommon},
      {ChestKind::Random, 0.97f + justAbove, ItemRarity::Rare},
      {ChestKind::Random, 1, ItemRarity::Rare},
      {ChestKind::Uncommon, 0, ItemRarity::Uncommon},
      {ChestKind::Uncommon, 0.95f, ItemRarity::Uncommon},
      {ChestKind::Uncommon, 0.95f + justAbove, ItemRarity::Rare},
      {ChestKind::Uncommon, 1, ItemRarity::Rare},
      {ChestKind::Common, 0, ItemRarity::Common},
      {ChestKind::Common, 0.88f, ItemRarity::Common},
      {ChestKind::Common, 0.88f + justAbove, ItemRarity::Uncommon},
      {ChestKind::Common, 0.97f, ItemRarity::Uncommon},
      {ChestKind::Common, 0.97f + justAbove, ItemRarity::Rare},
      {ChestKind::Common, 1, ItemRarity::Rare},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.chest)) + " at r = " + std::to_string(c.r));
    EXPECT_EQ(ItemsPoolManager::ChestRarity(c.chest, c.r), c.expected);
  }
}

TEST_F(ItemsWorldTest, ASeededChestThrowsTheCapsuleOfItsRollWithItsCues) {
  BuildWorld();
  // For each chest and each outcome, the first seed whose first draw gives it.
  struct Want {
    ChestKind chest;
    ItemRarity rarity;
    std::vector<std::string> cues;
  };
  // A Random chest sounds only its outcome. An Uncommon chest sounds SFX-Uncommon first and then
  // its outcome, so an uncommon roll gives the same cue twice. A Common chest is silent.
  const Want wants[] = {
      {ChestKind::Random, ItemRarity::Common, {"SFX-Common"}},
      {ChestKind::Random, ItemRarity::Uncommon, {"SFX-Uncommon"}},
      {ChestKind::Random, ItemRarity::Rare, {"SFX-Rare"}},
      {ChestKind::Uncommon, ItemRarity::Uncommon, {"SFX-Uncommon", "SFX-Uncommon"}},
      {ChestKind::Uncommon, ItemRarity::Rare, {"SFX-Uncommon", "SFX-Rare"}},
      {ChestKind::Common, ItemRarity::Common, {}},
      {ChestKind::Common, ItemRarity::Uncommon, {}},
      {ChestKind::Common, ItemRarity::Rare, {}},
  };
  for (const Want& want : wants) {
    SCOPED_TRACE(std::to_string(static_cast<int>(want.chest)) + " -> " + std::string(game::RarityWord(want.rarity)));
    std::uint64_t seed = 1;
    // Works only while the rarity is the first number OpenChest draws; an earlier draw added there
    // would shift the roll. The least likely outcome has a chance of 3 percent, so 5000 seeds are
    // ample.
    for (; seed < 5000; ++seed) {
      eng::Rng().Seed(seed);
      if (ItemsPoolManager::ChestRarity(want.chest, eng::Rng().Value()) == want.rarity) break;
    }
    ASSERT_LT(seed, 5000u);
    money->moneyTotal = 200;
    eng::ClearAudioEvents();
    // The search has used up the first draw, so the generator is set back to the same seed for
    // OpenChest to draw that number again.
    eng::Rng().Seed(seed);
    pool->OpenChest(want.chest, {30, 2, 0}, 60);
    EXPECT_EQ(ChestCues(), want.cues);
    EXPECT_EQ(money->moneyTotal, 140);
    std::vector<eng::Object*> capsules = ObjectsNamedLike("ItemsBall-");
    ASSERT_EQ(capsules.size(), 1u);
    const auto* ball = capsules[0]->GetComponent<game::ItemsBall>();
    EXPECT_EQ(ball->common, want.rarity == ItemRarity::Common);
    EXPECT_EQ(ball->uncommon, want.rarity == ItemRarity::Uncommon);
    EXPECT_EQ(ball->rare, want.rarity == ItemRarity::Rare);
    // Removed so that the next round again finds exactly one capsule, and before this one can land
    // and open.
    world.Destroy(capsules[0]);
    RunFrames(1);
  }
}

TEST_F(ItemsWorldTest, AChestTakesItsPriceAfterTheThrowAndDoesNothingWithoutTheMoney) {
  BuildWorld();
  struct Case {
    const char* name;
    std::int32_t money;
    std::int32_t price;
    bool thrown;
    std::int32_t left;
  };
  const Case cases[] = {
      {"money equal to the price leaves 0", 75, 75, true, 0},
      {"one short does nothing at all", 74, 75, false, 74},
      {"none at all", 0, 50, false, 0},
      {"more than enough", 500, 100, true, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (ChestKind chest : {ChestKind::Random, ChestKind::Uncommon, ChestKind::Common}) {
      // Set again for each chest kind, since the purchase before it has spent the money.
      money->moneyTotal = c.money;
      eng::ClearAudioEvents();
      pool->OpenChest(chest, {30, 2, 0}, c.price);
      std::vector<eng::Object*> capsules = ObjectsNamedLike("ItemsBall-");
      EXPECT_EQ(capsules.size(), c.thrown ? 1u : 0u);
      // Holds for both outcomes: 75 - 75 leaves 0, while 74 against a price of 75 stays 74.
      EXPECT_EQ(money->moneyTotal, c.left);
      if (!c.thrown) {
        EXPECT_TRUE(ChestCues().empty());
      }
      for (eng::Object* capsule : capsules) world.Destroy(capsule);
      RunFrames(1);
    }
  }
}

TEST_F(ItemsWorldTest, TheDeveloperKeyOpensARandomChestAtThePlayerOnlyInDeveloperMode) {
  BuildWorld();
  RunFrames(1);  // the money manager has started
  player->transform().SetPosition({12, 2, 0});
  money->moneyTotal = 100;
  input.InjectKey("F6");
  RunFrames(1);
  EXPECT_TRUE(ObjectsNamedLike("ItemsBall-").empty()) << "not a developer";
  EXPECT_EQ(money->moneyTotal, 100);

  input.BeginFrame();
  input.SetDeveloperMode(true);
  input.InjectKey("F6");
  RunFrames(1);
  std::vector<eng::Object*> capsules = ObjectsNamedLike("ItemsBall-");
  ASSERT_EQ(capsules.size(), 1u);
  // The capsule has already been moving for part of a frame, hence the wide tolerance.
  EXPECT_NEAR(capsules[0]->transform().position().x, 12, 0.5f);
  // The chest cost 75 of the 100. A second opening from the same key press could not be paid for,
  // and would not show here.
  EXPECT_EQ(money->moneyTotal, 25);
}

TEST_F(ItemsWorldTest, AStageChestOpensOnceOnTheInteractTriggerAndRefusesWhenMoneyIsShort) {
  BuildWorld();
  RunFrames(1);
  eng::Object* chest = SpawnTemplate("Templates/Items/Chest-Uncommon.template.json", {25, 0, 0});
  auto* box = chest->GetComponent<game::ItemsChest>();
  eng::Object* reach = world.CreateObject("InteractTrigger", player);
  reach->SetTag("PlayerInterract");
  reach->SetLayer(eng::NameToLayer("Player"));
  // Inactive before it gets its collider, so standing at the chest does not count as interacting
  // until interact() switches it on.
  reach->SetActive(false);
  reach->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  player->transform().SetPosition({25, 0.8f, 0});
  // Two frames on let physics report the touch; two frames off end it, so that the next call is a
  // new touch and not the old one continued.
  auto interact = [&] {
    reach->SetActive(true);
    RunFrames(2);
    reach->SetActive(false);
    RunFrames(2);
  };

  // One below the chest's price of 100, which its label is checked for below.
  money->moneyTotal = 99;
  interact();
  EXPECT_FALSE(box->opened);
  EXPECT_TRUE(ObjectsNamedLike("ItemsBall-").empty());
  EXPECT_EQ(money->moneyTotal, 99);
  EXPECT_FALSE(ObjectsNamedLike("NotEnoughMoneyText").empty()) << "the refusal floats over the chest";
  EXPECT_EQ(box->priceLabel->text, "100");

  money->moneyTotal = 100;
  interact();
  EXPECT_TRUE(box->opened);
  EXPECT_EQ(money->moneyTotal, 0);
  // The four frames of interact() may be enough for the capsule to land and open, so a capsule or
  // the item made from it both count as the one result.
  EXPECT_EQ(ObjectsNamedLike("ItemsBall-").size() + LooseItems().size(), 1u);
  EXPECT_EQ(chest->GetComponent<eng::SpriteRenderer>()->sprite, box->openedSprite);
  EXPECT_FALSE(box->priceLabel->object().activeSelf());

  // More than the price, so only the chest being open already can keep the money at 500.
  money->moneyTotal = 500;
  interact();
  EXPECT_EQ(money->moneyTotal, 500) << "an open chest sells nothing more";
}

// ---- The shipped pools ----

TEST_F(ItemsWorldTest, TheShippedPoolsHoldEveryItemOnceEachOfItsRarity) {
  BuildWorld();
  // Shared by the three pools, so an item listed in two different rarities is caught as well as
  // one repeated within a pool.
  std::set<std::string> seen;
  for (ItemRarity rarity : {ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Rare}) {
    const game::ItemsPool* items = pool->Pool(rarity);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->rarity, game::RarityWord(rarity));
    // Together 24 + 17 + 11 = 52 items; adding an item to a shipped pool means changing its number
    // here.
    const std::size_t expected = rarity == ItemRarity::Common ? 24 : rarity == ItemRarity::Uncommon ? 17 : 11;
    EXPECT_EQ(items->items.size(), expected);
    for (const auto& tmpl : items->items) {
      const std::string name = tmpl->rootName();
      SCOPED_TRACE(name);
      EXPECT_TRUE(seen.insert(name).second) << "listed twice";
      const game::ItemCatalogueEntry* entry = game::FindCatalogueItem(name);
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->rarity, rarity);
      // Compares addresses: the lookup by name must return the very template the pool holds, not
      // an equal copy.
      EXPECT_EQ(pool->FindItemTemplate(name), tmpl.get());
      eng::Object* copy = pool->SpawnItemNamed(name, {40, 2, 0});
      ASSERT_TRUE(copy);
      EXPECT_EQ(copy->name(), name);
      // From here to the end of the loop body, items means the component of the spawned copy and
      // hides the pool of the same name outside.
      const auto* items = copy->GetComponent<game::Items>();
      ASSERT_TRUE(items && items->baseItemsContainer);
      EXPECT_EQ(items->baseItemsContainer->itemCodeName, name);
      EXPECT_EQ(copy->GetComponent<eng::SpriteRenderer>()->sprite, items->baseItemsContainer->itemsIcons);
      // Checked before any frame has run, so an item cannot be touched even in its first physics
      // step.
      EXPECT_FALSE(copy->GetComponent<eng::BoxCollider2D>()->enabled()) << "closed from the start";
      world.Destroy(copy);
    }
  }
  // Each name was found in the catalogue and none was repeated, so equal sizes mean that no
  // catalogue item is left out of the pools.
  EXPECT_EQ(seen.size(), game::ItemCatalogue().size());
  EXPECT_EQ(pool->SpawnItemNamed("Item-Nothing", {0, 0, 0}), nullptr);
}

}  // namespace
