// The character's skin in play and its cosmetic effects: the equipped skin's
// animation set, the double figure, the after-image trail and when it runs,
// the effects' tint by character and skin, the item particles (attached
// against burst, slots, clean-up) and the hurt text.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Player/CharacterAttackStance.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerEffectsColorChanger.hpp"
#include "Scripts/Player/PlayerGhostEffect.hpp"
#include "Scripts/Player/PlayerHurtTextPopup.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerSkinsManager.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::PlayerEffectsColorChanger;
using game::PlayerGhostEffect;
using Tint = PlayerEffectsColorChanger::Tint;

// Gives each test a physics world with the shipped settings, animation and a floor, plus helpers
// that spawn from the shipped templates. The tests therefore check the real content files together
// with the scripts, and a changed template can break them just as a changed script can.
class SkinsInPlayTest : public gametest::GameWorldFixture {
 protected:
  // The base SetUp comes first, since the later calls work on the world it prepares. The ASSERT on
  // the physics settings matters: a fatal failure in SetUp makes gtest skip the test body, so no
  // test runs on half-loaded settings.
  void SetUp() override {
    GameWorldFixture::SetUp();
    UsePhysics();
    UseShippedSettings();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));
    UseAnimation();
    eng::Object* floor = world.CreateObject("Floor");
    floor->SetTag("Ground");
    floor->SetLayer(eng::NameToLayer("Ground"));
    // With a height of 1 and its centre at -0.5, the floor's top edge lies at y = 0 and it spans x
    // from -40 to 40. A character spawned at the default origin therefore starts at floor level.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider2D>()->SetSize({80, 1});
  }

  // Returns null when the template does not load and records a failure naming the path. The EXPECT
  // does not stop the test, so a caller that goes on to use the object needs its own ASSERT.
  eng::Object* Spawn(const std::string& path, eng::Vec3 at = {}) {
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(path, error);
    EXPECT_EQ(error, "") << path;
    return tmpl ? world.Instantiate(*tmpl, at) : nullptr;
  }

  // Puts a character in the world as the selected one. The rename replaces the name the copy was
  // given, because scripts tell characters apart by the exact "Character-" name. The same text
  // goes under CharSelected, and it is written even when the spawn failed.
  eng::Object* Character(const std::string& name, eng::Vec3 at = {}) {
    eng::Object* player = Spawn("Templates/Characters/Character-" + name + ".template.json", at);
    if (player) player->SetName("Character-" + name);
    store.SetString("CharSelected", "Character-" + name);
    return player;
  }

  // Objects already marked for destruction are left out, so a count taken between the Destroy call
  // and the end of the frame does not include copies that are on their way out.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->IsDestroyPending()) ++n;
    return n;
  }
};

// Needs an object with an Animator, as the component is used without a check. An Animator that has
// no controller gives an empty string, which then fails the path comparison instead of crashing.
std::string ControllerOf(const eng::Object& o) {
  const auto& controller = o.GetComponent<eng::Animator>()->runtimeAnimatorController();
  return controller ? controller->path() : "";
}

// Each character keeps its skin number under its own name as the key. The number picks the
// controller, and the same stored pair later decides the tint of the projectiles.
TEST_F(SkinsInPlayTest, TheStoredSkinPicksTheAnimationSetAndTheEffectsTint) {
  struct Case {
    std::string character;
    int stored;
    std::string controller;
  };
  const Case cases[] = {
      {"Kyudo", 3, "Animations/Characters/Skins/Kyudo-Skin3.controller.json"},
      {"Dual", 0, "Animations/Characters/Dual.controller.json"},
      {"Sojutsu", 4, "Animations/Characters/Skins/Sojutsu-Skin4.controller.json"},
      // Outside the list: the first set, and the store keeps what it held.
      {"Rashidun", 77, "Animations/Characters/Rashidun.controller.json"},
      {"Shair", -2, "Animations/Characters/Shair.controller.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character + " " + std::to_string(c.stored));
    // Only the world is emptied between cases, not the store. That works because each character
    // appears once in the table, so no case reads a number left by another.
    world.Clear();
    store.SetInt("Character-" + c.character, c.stored);
    eng::Object* player = Character(c.character);
    ASSERT_NE(player, nullptr);
    RunFrames(2);
    EXPECT_EQ(ControllerOf(*player), c.controller);
    // The manager keeps the raw stored number even when it fell back to the first set: for
    // Rashidun it reads 77 while the controller is the base one. Code that uses this field as an
    // index has to check the range itself.
    EXPECT_EQ(player->GetComponent<game::PlayerSkinsManager>()->skinSelectedIndex, c.stored);
    EXPECT_EQ(store.GetInt("Character-" + c.character), c.stored);
  }

  // Kyudo in skin 3: its arrows come out blue ice.
  world.Clear();
  store.SetInt("Character-Kyudo", 3);
  // Besides spawning, this sets CharSelected back to Kyudo; the loop above left it at Shair, whose
  // stored skin is -2.
  Character("Kyudo");
  RunFrames(2);
  eng::Object* arrow = Spawn("Templates/Projectiles/Kyudo-Arrow.template.json", {3, 1, 0});
  ASSERT_NE(arrow, nullptr);
  const auto* tint = arrow->GetComponent<PlayerEffectsColorChanger>();
  // No frame runs between the spawn and this check, so the tint has to be applied while the arrow
  // is being instantiated. Moving it to a later update would show the arrow in its plain colour
  // first.
  EXPECT_EQ(arrow->GetComponent<eng::SpriteRenderer>()->color, tint->blueIceColor);
}

TEST_F(SkinsInPlayTest, TheTintTableByCharacterAndSkin) {
  struct Case {
    const char* character;
    int skin;
    // Empty means the table has no row for the pair, which is not the same as White. Falchion's
    // skin 0 answers White and writes that colour, while its skin 1 answers nothing and leaves the
    // sprite alone.
    std::optional<Tint> tint;
  };
  const Case cases[] = {
      {"Character-Dual", 0, Tint::White},     {"Character-Dual", 2, Tint::Crystal},
      {"Character-Dual", 4, Tint::Black},     {"Character-Rashidun", 3, Tint::Gold},
      {"Character-Rashidun", 4, Tint::White}, {"Character-Kyudo", 1, Tint::White},
      {"Character-Kyudo", 3, Tint::BlueIce},  {"Character-Kyudo", 4, Tint::Orange},
      {"Character-Sojutsu", 2, Tint::Gold},   {"Character-Sojutsu", 4, Tint::Black},
      {"Character-Falchion", 0, Tint::White}, {"Character-Falchion", 1, std::nullopt},
      {"Character-Shair", 3, std::nullopt},   {"Character-Dual", 5, std::nullopt},
      {"Character-Kyudo", -1, std::nullopt},  {"Character-Nobody", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.character) + " " + std::to_string(c.skin));
    EXPECT_EQ(PlayerEffectsColorChanger::TintFor(c.character, c.skin), c.tint);
  }
  // No entry leaves the sprite as it is; the per-character calls answer by their own row.
  eng::Object* effect = world.CreateObject("Effect");
  auto* image = effect->AddComponent<eng::SpriteRenderer>();
  auto* changer = effect->AddComponent<PlayerEffectsColorChanger>();
  // A start colour unlike white, so that a call which wrongly wrote a default would show up in the
  // next check.
  image->color = {0.1f, 0.2f, 0.3f, 1};
  changer->ShairChangingColor(2);
  changer->DualChangingColor(5);
  EXPECT_EQ(image->color, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
  // Dual's skin 3 does have an entry, so this call writes, unlike the two before it. That shows
  // the earlier calls left the colour alone for want of a row and not because the changer was
  // idle.
  changer->DualChangingColor(3);
  EXPECT_EQ(image->color, changer->orangeColor);
}

// Follows the figure from before it exists until it is gone. It must take the player's current
// skin set, here skin 2, and not the set its own template may hold.
TEST_F(SkinsInPlayTest, TheDoubleFigurePlaysTheCharactersSetStandingAndGoesAway) {
  store.SetInt("Character-Dual", 2);
  eng::Object* player = Character("Dual", {2, 0, 0});
  RunFrames(2);
  auto* skins = player->GetComponent<game::PlayerSkinsManager>();
  EXPECT_EQ(skins->GetDummyTransform(), nullptr);
  skins->SpawnDummyAnimator();
  eng::Object* dummy = skins->spawnedDummyAnimator.Get();
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(ControllerOf(*dummy), "Animations/Characters/Skins/Dual-Skin2.controller.json");
  // Read before any frame has run, so the spawn itself has to set isGrounded on the figure's
  // animator. Nothing else in this test sets it.
  EXPECT_TRUE(dummy->GetComponent<eng::Animator>()->GetBool("isGrounded"));
  EXPECT_EQ(skins->GetDummyTransform(), &dummy->transform());
  EXPECT_NEAR(dummy->transform().position().x, player->transform().position().x, 1e-4f);
  skins->DestroySpawnedDummyAnimator();
  // One frame lets the destruction finish. After it the handle has to read empty, so
  // GetDummyTransform returns null again as it did before the spawn.
  RunFrames(1);
  EXPECT_EQ(skins->GetDummyTransform(), nullptr);
  EXPECT_EQ(Count("CharacterDummy(Clone)"), 0);
}

// In these cases attacking or sliding is enough to trail, whatever else holds. Being in the air
// trails only when the player is neither against a wall nor, as Dual, in its M2; standing still
// does not trail.
TEST_F(SkinsInPlayTest, WhenThePlayerTrails) {
  eng::Object* player = Character("Dual");
  RunFor(0.5f);
  auto* ghost = player->GetComponent<PlayerGhostEffect>();
  auto* motor = player->GetComponent<game::CharacterController2D>();
  auto* movement = player->GetComponent<game::PlayerMovement>();
  auto* stance = player->GetComponent<game::CharacterAttackStance>();
  auto* abilities = player->GetComponent<game::PlayerAbilities>();
  struct Case {
    const char* what;
    bool grounded, sliding, wall, attacking, dualM2;
    bool trails;
  };
  const Case cases[] = {
      {"standing", true, false, false, false, false, false},
      {"standing, attacking", true, false, false, true, false, true},
      {"in the air", false, false, false, false, false, true},
      {"sliding", true, true, false, false, false, true},
      {"against a wall in the air", false, false, true, false, false, false},
      {"against a wall, attacking", false, false, true, true, false, true},
      {"Dual's M2 in the air", false, false, false, false, true, false},
      {"Dual's M2 standing, attacking", true, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags are written straight into the components and Trails is asked at once. A frame in
    // between would let the motor and the movement work out their own values and overwrite the
    // case.
    motor->m_Grounded = c.grounded;
    movement->isSliding = c.sliding;
    motor->isTouchingWall = c.wall;
    stance->attacking = c.attacking;
    abilities->activeM2 = c.dualM2;
    EXPECT_EQ(ghost->Trails(), c.trails);
  }
  // Only Dual hides during its M2.
  player->SetName("Character-Rashidun");
  motor->m_Grounded = false;
  motor->isTouchingWall = false;
  abilities->activeM2 = true;
  EXPECT_TRUE(ghost->Trails());
}

// The first frame takes one frame's time off the delay. With the M2 active the next frame takes
// two, so the total is 1 + 2 = 3 frames' time, and after-images come about twice as often.
TEST_F(SkinsInPlayTest, RashidunsM2RunsTheIntervalDownTwiceAFrame) {
  eng::Object* player = Character("Rashidun", {0, 6, 0});  // in the air: it trails by itself too
  RunFrames(2);
  auto* ghost = player->GetComponent<PlayerGhostEffect>();
  // A full second is far longer than the two frames measured, so the countdown never reaches zero
  // here. Otherwise the delay would be reset and the subtraction could not be read off.
  ghost->initGhostDelay = 1;
  ghost->ghostDelay = 1;
  RunFrames(1);
  EXPECT_NEAR(ghost->ghostDelay, 1 - frameSeconds, 1e-4f);
  player->GetComponent<game::PlayerAbilities>()->activeM2 = true;
  RunFrames(1);
  EXPECT_NEAR(ghost->ghostDelay, 1 - 3 * frameSeconds, 1e-4f);
}

TEST_F(SkinsInPlayTest, AnyObjectThatTrailsLeavesTimedAfterImagesInItsOwnLook) {
  // Not the player: it trails every frame, and its sprite is read all the same.
  eng::Object* runner = world.CreateObject("Runner");
  runner->transform().SetPosition({4, 2, 0});
  auto* image = runner->AddComponent<eng::SpriteRenderer>();
  image->sprite = eng::Assets().Load<eng::Sprite>("Sprites/Characters/Dual.sheet.json#idle_0");
  image->color = {1, 0.5f, 0.5f, 1};
  auto* ghost = runner->AddComponent<PlayerGhostEffect>();
  ghost->initGhostDelay = 0.1f;
  // Template and interval are both set by hand, since this object does not come from a character
  // template that would fill them in.
  ghost->ghost = eng::Assets().Load<eng::Template>("Templates/Effects/PlayerGhost.template.json");
  RunFrames(1);
  ASSERT_EQ(Count("PlayerGhost(Clone)"), 1);
  const eng::Object* first = world.Find("PlayerGhost(Clone)");
  EXPECT_EQ(first->GetComponent<eng::SpriteRenderer>()->sprite, image->sprite);
  EXPECT_NEAR(first->transform().position().x, 4, 1e-5f);
  // One every 0.1 s (six frames of countdown then one made), each gone after 0.5 s.
  RunFor(0.45f);
  // At 60 frames a second the first image comes on frame 1 and the next on frames 8, 15 and 22,
  // seven frames apart. This check falls on frame 1 + 27 = 28, before the fifth is due on 29 and
  // before the first runs out.
  EXPECT_EQ(Count("PlayerGhost(Clone)"), 4);
  RunFor(1);
  // An image lives about 30 frames and a new one comes every seven, so four or five exist at a
  // time. A larger number would mean that old images are not removed.
  EXPECT_LE(Count("PlayerGhost(Clone)"), 5);
  ghost->SetColorSpriteRenderer(2);
  EXPECT_EQ(image->color, ghost->colorGold);
  // A number with no colour of its own leaves the sprite as it was, so the gold from the call
  // before stays.
  ghost->SetColorSpriteRenderer(9);
  EXPECT_EQ(image->color, ghost->colorGold);
  ghost->SetColorSpriteRenderer(0);
  EXPECT_EQ(image->color, eng::Color::White());
}

TEST_F(SkinsInPlayTest, ItemParticlesAttachedKeepTheirSlotAndBurstsPlayOut) {
  eng::Object* player = Character("Kyudo");
  RunFrames(2);
  auto* effects = player->GetComponent<game::PlayerItemsParticlesEffects>();
  // Every item the character's list names, in its order.
  const char* names[] = {"Dynamite",    "Ankle Weight", "Chainmail",    "Anvil",       "Honey Potion",
                         "Gold Sack",   "Light Armor",  "Barbed Wire",  "Armor Plate", "Herbal Bandages",
                         "Red Ginseng", "Dragon Tail",  "Old Hourglass"};
  // The slot is the item's place in the template's list, and spawnedObjects uses the same index.
  // Reordering the list in the character template would move the slots, and code that passes slot
  // numbers would reach the wrong copy.
  for (int slot = 0; slot < 13; ++slot) EXPECT_EQ(effects->SlotOf(names[slot]), slot) << names[slot];

  effects->SpawnItemsParticles("Light Armor", true, player->transform(), 1);
  eng::Object* firstCopy = effects->spawnedObjects[6].Get();
  // Spawning the same attached item again makes a second child and the slot then points at the
  // newer one. The first copy stays on the player but can no longer be reached through the slot,
  // so a caller that wants a single copy has to guard against repeats itself.
  effects->SpawnItemsParticles("Light Armor", true, player->transform(), 1);
  eng::Object* secondCopy = effects->spawnedObjects[6].Get();
  ASSERT_TRUE(firstCopy && secondCopy);
  EXPECT_NE(firstCopy, secondCopy);
  EXPECT_EQ(firstCopy->parent(), player);
  EXPECT_EQ(secondCopy->parent(), player);

  effects->SetupSpawnedItemsParticlesPosition({9, 9, 0}, "Light Armor", 6);
  EXPECT_NEAR(secondCopy->transform().position().x, 9, 1e-5f);
  // Only the copy the slot holds is moved; the older one remains where it was.
  EXPECT_NE(firstCopy->transform().position().x, 9);
  auto picture = eng::Assets().Load<eng::Sprite>("Sprites/Items/Items.sheet.json#Anvil");
  effects->ChangeItemsParticlesSprite(picture, "", 6);              // no name: nothing
  effects->ChangeItemsParticlesSprite(picture, "Light Armor", 13);  // past the slots: nothing
  EXPECT_NE(secondCopy->GetComponent<eng::ParticleSystem>()->sprite, picture);
  effects->ChangeItemsParticlesSprite(picture, "Light Armor", 6);
  EXPECT_EQ(secondCopy->GetComponent<eng::ParticleSystem>()->sprite, picture);

  // With false the copies form a burst: five loose objects are made and the slot, 5 for Gold Sack,
  // stays empty, so bursts cannot be moved or given another sprite through it.
  effects->SpawnItemsParticles("Gold Sack", false, player->transform(), 5);
  EXPECT_EQ(effects->amountSpawning, 5);
  EXPECT_EQ(Count("Gold Sack(Clone)"), 5);
  EXPECT_EQ(effects->spawnedObjects[5].Get(), nullptr);
  effects->SpawnItemsParticles("Not An Item", false, player->transform(), 3);
  EXPECT_EQ(Count("Not An Item(Clone)"), 0);

  // Played out, they go, attached ones too; a slot whose copy went reads empty.
  RunFor(4);
  EXPECT_EQ(Count("Gold Sack(Clone)"), 0);
  EXPECT_EQ(Count("Light Armor(Clone)"), 0);
  EXPECT_EQ(effects->spawnedObjects[6].Get(), nullptr);
  effects->SetupSpawnedItemsParticlesPosition({1, 1, 0}, "Light Armor", 6);  // harmless
}

// The first part checks the draw of the index, the second checks that each copy's motion matches
// the index it drew.
TEST_F(SkinsInPlayTest, TheHurtTextPicksOneOfSevenRisesAndGoes) {
  auto popup = eng::Assets().Load<eng::Template>("Templates/Effects/PlayerHurtTextPopup.template.json");
  ASSERT_TRUE(popup);
  std::set<int> seen;
  // If the seven are equally likely, the chance that 80 draws miss one of them is about 7 x
  // (6/7)^80, or 3 in 100,000. Far fewer draws would make the test fail now and then.
  for (int i = 0; i < 80; ++i) {
    eng::Object* copy = world.Instantiate(*popup, {0, 0, 0});
    // Read straight after the instantiation, so the index has to be drawn there and not in the
    // first frame.
    const int index = copy->GetComponent<game::PlayerHurtTextPopup>()->indexNum;
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 7);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 7u);
  RunFrames(1);
  world.Clear();

  // These raw pointers stay usable only while the popups live. They are read at 0.25 s, when all
  // still exist, and must not be touched after the later wait, by which time every copy is gone.
  std::vector<eng::Object*> copies;
  for (int i = 0; i < 24; ++i) copies.push_back(world.Instantiate(*popup, {1, 2, 0}));
  RunFor(0.25f);
  for (eng::Object* copy : copies) {
    const int index = copy->GetComponent<game::PlayerHurtTextPopup>()->indexNum;
    SCOPED_TRACE(index);
    EXPECT_EQ(copy->GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo().name, "Awake" + std::to_string(index));
    // The popup rises one unit a second: from y = 2, a quarter of a second gives 2.25. The
    // tolerance leaves room for about one frame of 1/60 s.
    EXPECT_NEAR(copy->transform().position().y, 2.25f, 0.02f);
    // Its animation sets the drift: 1 to 3 go left, 4 straight up, 5 to 7 right.
    const float x = copy->transform().position().x;
    if (index < 4) {
      EXPECT_LT(x, 1);
    } else if (index == 4) {
      EXPECT_NEAR(x, 1, 1e-4f);
    } else {
      EXPECT_GT(x, 1);
    }
  }
  RunFor(0.3f);
  EXPECT_EQ(Count("PlayerHurtTextPopup(Clone)"), 0);
}

// Each skin's set is its character's own, drawn from the skin's sheet.
TEST(SkinControllers, EachSkinPlaysItsCharactersStatesFromItsOwnSheet) {
  const std::string root = gametest::ShippedContentRoot() + "/Animations/Characters/";
  // A file that cannot be opened records a failure with its path and gives an empty value, so the
  // comparison fails for that skin while the remaining ones are still checked.
  auto read = [](const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    return in.good() ? eng::Json::parse(in) : eng::Json();
  };
  for (const char* name : {"Dual", "Falchion", "Kyudo", "Rashidun", "Shair", "Sojutsu"}) {
    eng::Json base = read(root + name + ".controller.json");
    const std::string own = std::string("Sprites/Characters/") + name + ".sheet.json";
    for (int skin = 1; skin <= 4; ++skin) {
      SCOPED_TRACE(std::string(name) + " skin " + std::to_string(skin));
      // The expected file is the whole base controller with only the sheet changed. States drawn
      // from some other sheet, or naming none, stay as they are. For Dual's skin 2,
      // Dual.sheet.json becomes Dual-Skin2.sheet.json.
      eng::Json expected = base;
      for (auto& state : expected["states"])
        if (state.value("sheet", "") == own)
          state["sheet"] = std::string("Sprites/Characters/") + name + "-Skin" + std::to_string(skin) + ".sheet.json";
      // The whole documents are compared, so any edit to a base controller makes its four skin
      // files fail until they match it again.
      EXPECT_EQ(read(root + "Skins/" + name + "-Skin" + std::to_string(skin) + ".controller.json"), expected)
          << "run Tools/assetgen/skins.py";
    }
  }
}

}  // namespace
