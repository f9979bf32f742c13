// The HUD's numbers and the pieces that show them: the number formats (halves
// away from zero, "K" from 1000, the shortest float), the stats panel, the
// level counter, the ability bar's icons and sweeps, an unknown skin reading
// as the default badge and empty bars for a maximum of 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Template.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerLevel.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/User Interface/Abilitiesbar.hpp"
#include "Scripts/User Interface/Healthbar.hpp"
#include "Scripts/User Interface/HudNumberFormats.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"
#include "Scripts/User Interface/Shieldbar.hpp"
#include "Scripts/User Interface/UIPlayerLevel.hpp"
#include "Scripts/User Interface/UIPlayerStats.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

namespace hudtext = game::hudtext;
// The expected sweep is computed from this step as well: one frame of a five second cooldown takes
// off 0.1 / 5, or 0.02 of the fill.
constexpr float kFrame = 0.1f;

TEST(HudNumberFormats, ThousandsRoundHalvesAwayFromZeroAndEachValueDecidesForItself) {
  struct Case {
    std::int32_t value;
    const char* shown;
  };
  // The rows sit on the edges of the format. 1250 is exactly halfway and must go up to 1.3K, where
  // rounding to even would give 1.2K. 1150 is also a half, but 1.15 has no exact binary form, so
  // rounding the quotient could slip down to 1.1K. 9999 rounds up to 10.0K, and the largest 32-bit
  // value still uses K.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.0K"}, Case{1234, "1.2K"}, Case{1250, "1.3K"},
                        Case{1500, "1.5K"}, Case{1150, "1.2K"}, Case{1949, "1.9K"}, Case{9999, "10.0K"},
                        Case{-1250, "-1.3K"}, Case{-20, "-20"}, Case{2147483647, "2147483.6K"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(hudtext::Thousands(c.value), c.shown);
  }
}

TEST(HudNumberFormats, SecondsCritAndAttackRateReadAsThePlayerExpects) {
  // Seconds round to the nearest whole number with the half going up, so a countdown reads 0 as
  // soon as less than half a second is left.
  EXPECT_EQ(hudtext::WholeSeconds(2.5f), "3");
  EXPECT_EQ(hudtext::WholeSeconds(2.49f), "2");
  EXPECT_EQ(hudtext::WholeSeconds(0.4f), "0");
  // 0.15f x 100 in float is the float just above 15, and three 0.05 picked up one by one sum to
  // a float above 0.15: both read as the 15 the player collected.
  struct Crit {
    float chance;
    const char* shown;
  };
  // A real fraction such as 12.5% must survive while float noise must not show. The tiny and the
  // huge chance check that neither appears in exponent form: 1e-9 reads as 0%, and 123456 as
  // 12345600%.
  for (const Crit& c : {Crit{0.05f, "5%"}, Crit{0.15f, "15%"}, Crit{0.05f + 0.05f + 0.05f, "15%"}, Crit{0.25f, "25%"},
                        Crit{0.125f, "12.5%"}, Crit{0.0f, "0%"}, Crit{1e-9f, "0%"}, Crit{-0.1f, "-10%"},
                        Crit{123456.0f, "12345600%"}}) {
    SCOPED_TRACE(c.chance);
    EXPECT_EQ(hudtext::CritPercent(c.chance), c.shown);
  }
  EXPECT_EQ(hudtext::ShortestFloat(12.5f), "12.5");
  EXPECT_EQ(hudtext::ShortestFloat(0.1f), "0.1");
  // The rate is one divided by the delay, shown with one decimal: 1 / 0.5 is 2.0, and 1 / 0.3 is
  // 3.33, shown as 3.3.
  EXPECT_EQ(hudtext::AttacksPerSecond(0.5f), "2.0/S");
  EXPECT_EQ(hudtext::AttacksPerSecond(0.3f), "3.3/S");
  // The float 0.8f lies slightly above 0.8, so the exact quotient is just under 1.25. Divided in
  // float it rounds to 1.25 and then up to 1.3, whereas a division in double would read 1.2.
  EXPECT_EQ(hudtext::AttacksPerSecond(0.8f), "1.3/S") << "1.25 a second, the half up";
  // No delay at all has no rate to divide out; it reads as the fastest there is.
  EXPECT_EQ(hudtext::AttacksPerSecond(0.0f), "Max/S");
  EXPECT_EQ(hudtext::AttacksPerSecond(-1.0f), "Max/S");
}

class HudPanelsFixture : public gametest::GameWorldFixture {
 protected:
  // No frame is run here. Each test adds its own HUD pieces first, and its first RunFrames call
  // then runs with the character, the manager and those pieces all in place.
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    canvas = world.CreateObject("CanvasManager");
    eng::Object* controller = world.CreateObject("GameManager", canvas);
    controller->SetTag("GameController");
    gameManager = controller->AddComponent<game::GameManager>();
    gameManager->canvasGameplay = canvas;
    gameManager->characterSelectedName = "Character-Kyudo";
    player = world.CreateObject("Character-Kyudo");
    player->SetTag("Player");
    health = player->AddComponent<game::PlayerHealth>();
    health->maxHealth = 80;
  }

  // The component belongs to a new object under the canvas, so the returned pointer is only
  // borrowed and is valid as long as that object lives.
  eng::ui::Text* Label(const char* name) { return world.CreateObject(name, canvas)->AddComponent<eng::ui::Text>(); }
  eng::ui::Image* Picture(const char* name) { return world.CreateObject(name, canvas)->AddComponent<eng::ui::Image>(); }
  // Only the frame name is filled in. The tests identify a sprite by that name, so no image has to
  // be loaded.
  static eng::AssetRef<eng::Sprite> Sprite(std::string name) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->frameName = std::move(name);
    return sprite;
  }

  eng::Object* canvas = nullptr;
  game::GameManager* gameManager = nullptr;
  eng::Object* player = nullptr;
  game::PlayerHealth* health = nullptr;
};

TEST_F(HudPanelsFixture, ASkinIndexTheBadgesDoNotHaveReadsAsTheDefaultAndStaysStored) {
  // With three badges the valid indices are 0 to 2, so 7 lies past the end and -3 before the
  // start. Each pass builds another bar in the same world, with its own badge image.
  for (const int stored : {7, -3}) {
    SCOPED_TRACE(stored);
    store.SetInt(game::prefkeys::EquippedSkinKey("Kyudo"), stored);
    auto* bar = world.CreateObject("Healthbar", canvas)->AddComponent<game::Healthbar>();
    bar->headIcons = Picture("Head");
    for (int skin = 0; skin < 3; ++skin) bar->kyudoBadgeSprites.push_back(Sprite("kyudo" + std::to_string(skin)));
    RunFrames(1);
    ASSERT_TRUE(bar->headIcons->sprite);
    EXPECT_EQ(bar->headIcons->sprite->frameName, "kyudo0");
    // The fallback is for display only. Writing the default back would lose the player's stored
    // choice, so the preference must keep its odd value.
    EXPECT_EQ(store.GetInt(game::prefkeys::EquippedSkinKey("Kyudo")), stored);
  }
}

TEST_F(HudPanelsFixture, AMaximumOfZeroShowsEmptyBarsNeverNotANumber) {
  auto* bar = world.CreateObject("Healthbar", canvas)->AddComponent<game::Healthbar>();
  bar->healthFill = Picture("Fill");
  auto* shield = world.CreateObject("Shieldbar", canvas)->AddComponent<game::Shieldbar>();
  shield->shiedlFill = Picture("ShieldFill");
  shield->textMesh = Label("ShieldText");
  // The bars run once with the character's normal maximum before everything drops to zero, so the
  // zeros are not mixed up with the values filled in at the start.
  RunFrames(1);
  health->maxHealth = 0;
  health->currentHealth = 0;
  health->maxShield = 0;
  health->currentShield = 0;
  RunFrames(1);
  // A plain division would give 0 / 0, which is not a number in floating point. That value
  // compares unequal to everything, itself included, so these exact comparisons would catch it.
  EXPECT_EQ(bar->healthFill->fillAmount(), 0.0f);
  EXPECT_EQ(shield->shiedlFill->fillAmount(), 0.0f);
  EXPECT_EQ(shield->textMesh->text, "0 / 0");
}

TEST_F(HudPanelsFixture, TheStatsPanelAndLevelCounterShowTheCharacterInTheHudsFormats) {
  auto* attack = player->AddComponent<game::PlayerAttack>();
  auto* movement = player->AddComponent<game::PlayerMovement>();
  auto* level = player->AddComponent<game::PlayerLevel>();
  eng::Object* body = world.CreateObject("PlayerBody", player);
  body->SetTag("PlayerBody");
  auto* stats = body->AddComponent<game::PlayerStatsCalculator>();
  // The panel sits on the manager's object while the numbers come from several places: health,
  // attack, movement and level on the character, the crit chance and jumps on its body, and the
  // kills from the preference store.
  auto* panel = gameManager->object().AddComponent<game::UIPlayerStats>();
  panel->textCurrentHealth = Label("CurrentHealth");
  panel->textMaxHealth = Label("MaxHealth");
  panel->textCurrentShield = Label("CurrentShield");
  panel->textMaxShield = Label("MaxShield");
  panel->textAttack = Label("Attack");
  panel->textMoveSpeed = Label("MoveSpeed");
  panel->textKillCounter = Label("Kills");
  panel->textAttackSpeed = Label("AttackSpeed");
  panel->textCritChance = Label("Crit");
  panel->textJumpAmount = Label("Jumps");
  panel->textCurrentLevel = Label("Level");
  panel->levelExperienceBar = Picture("LevelBar");
  auto* counter = world.CreateObject("LevelCounter", canvas)->AddComponent<game::UIPlayerLevel>();
  counter->textLevelCounter = Label("LevelCounterText");
  // The components start in this frame, before the values are assigned. Starting fills in values
  // of its own, such as the current health, and would otherwise overwrite what the test sets.
  RunFrames(1);

  health->maxHealth = 1000;
  health->currentHealth = 999;
  health->maxShield = 1500;
  health->currentShield = 200;
  attack->maxRangeDamage = 42;
  attack->initDelayAttack = 0.5f;
  movement->moveSpeed = 7.9f;
  stats->critChance = 0.05f;
  stats->jumpQuota = 2;
  store.SetInt(game::prefkeys::kKillCounter, 12);
  level->currentLevel = 4;
  level->levelExpAmount = 0;
  RunFrames(1);
  // Level 4 needs 569, so 284.5 fills the bar to exactly 0.5. The level changes in one frame and
  // the experience in the next, so the two changes are not handled together.
  level->levelExpAmount = 284.5f;  // half of what level 4 needs
  RunFrames(1);

  // The format is chosen for each number separately, so 999 stays plain right beside a maximum of
  // 1.0K.
  EXPECT_EQ(panel->textCurrentHealth->text, "999");
  EXPECT_EQ(panel->textMaxHealth->text, "1.0K");
  EXPECT_EQ(panel->textCurrentShield->text, "200");
  EXPECT_EQ(panel->textMaxShield->text, "1.5K");
  EXPECT_EQ(panel->textAttack->text, "42");
  // The speed of 7.9 loses its fraction instead of being rounded, so it reads 7 and not 8.
  EXPECT_EQ(panel->textMoveSpeed->text, "7");
  EXPECT_EQ(panel->textKillCounter->text, "12");
  EXPECT_EQ(panel->textAttackSpeed->text, "2.0/S");
  EXPECT_EQ(panel->textCritChance->text, "5%");
  EXPECT_EQ(panel->textJumpAmount->text, "2");
  EXPECT_EQ(panel->textCurrentLevel->text, "4");
  EXPECT_FLOAT_EQ(panel->levelExperienceBar->fillAmount(), 0.5f);
  EXPECT_EQ(counter->textLevelCounter->text, "Lv 4");
}

TEST_F(HudPanelsFixture, TheAbilityBarShowsTheCharactersIconsAndSweepsAFreshCooldownDown) {
  auto* abilities = player->AddComponent<game::PlayerAbilities>();
  auto* bar = world.CreateObject("HUD", canvas)->AddComponent<game::Abilitiesbar>();
  bar->imageDelayM1 = Picture("SweepM1");
  bar->imageDelayM2 = Picture("SweepM2");
  bar->cooldownTextM1 = Label("TextM1");
  bar->cooldownTextM2 = Label("TextM2");
  bar->abilitiesImagesM1 = Picture("IconM1");
  bar->abilitiesImagesM2 = Picture("IconM2");
  // The order matters, since the bar picks an icon by the character's position in this list. Kyudo
  // is fourth, at index 3, and the names in the sprites reveal a wrong pick.
  for (const char* who : {"Dual", "Rashidun", "Sojutsu", "Kyudo", "Falchion", "Shair"}) {
    bar->M1abilitiesImageArray.push_back(Sprite(std::string("m1-") + who));
    bar->M2abilitiesImageArray.push_back(Sprite(std::string("m2-") + who));
  }
  RunFrames(1);
  ASSERT_TRUE(bar->abilitiesImagesM1->sprite && bar->abilitiesImagesM2->sprite);
  EXPECT_EQ(bar->abilitiesImagesM1->sprite->frameName, "m1-Kyudo");
  EXPECT_EQ(bar->abilitiesImagesM2->sprite->frameName, "m2-Kyudo");
  // A name outside the list gets a marker value of its own instead of the index of some other
  // character's icon.
  EXPECT_EQ(game::Abilitiesbar::CharacterIconIndex("Character-Nobody"), game::Abilitiesbar::kNoCharacter);

  // The character's own countdown drives the text; the sweep runs on its own clock.
  abilities->initDelayM1 = 5;
  abilities->delayM1 = 5;
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar->imageDelayM1->fillAmount(), 1);
  EXPECT_EQ(bar->cooldownTextM1->text, "5");
  // Jumping the countdown to 2.5 separates the two clocks. After the frame 2.4 s are left and the
  // text says 2, but the sweep has moved by one frame only, to 0.98, and does not jump to about
  // half.
  abilities->delayM1 = 2.5f;
  RunFrames(1);
  EXPECT_NEAR(bar->imageDelayM1->fillAmount(), 1 - kFrame / 5, 1e-5);
  EXPECT_EQ(bar->cooldownTextM1->text, "2") << "2.5 less the frame shown";
  EXPECT_EQ(bar->cooldownTextM1->color.a, bar->visibleColor.a);
  // A countdown at zero ends the sweep at once, although its own clock had barely begun, and the
  // text takes the invisible colour. The second ability was not used, so its sweep stays empty
  // throughout.
  abilities->delayM1 = 0;
  RunFrames(1);
  EXPECT_EQ(bar->imageDelayM1->fillAmount(), 0);
  EXPECT_EQ(bar->cooldownTextM1->text, "0");
  EXPECT_EQ(bar->cooldownTextM1->color.a, bar->invisibleColor.a);
  EXPECT_EQ(bar->imageDelayM2->fillAmount(), 0);
}

// A pause (time scale 0) holds what counts down on the HUD: the sweeps, the
// seconds and the status icons keep where they stood and go on afterwards.
TEST_F(HudPanelsFixture, APauseHoldsTheSweepsAndTheStatusIconsWhereTheyStand) {
  auto* abilities = player->AddComponent<game::PlayerAbilities>();
  auto* bar = world.CreateObject("HUD", canvas)->AddComponent<game::Abilitiesbar>();
  bar->imageDelayM1 = Picture("SweepM1");
  bar->cooldownTextM1 = Label("TextM1");
  auto* icons = player->AddComponent<game::PlayerStatusGUI>();
  icons->statusPanel = world.CreateObject("StatusPanel", player);
  icons->status.push_back(eng::Assets().Load<eng::Template>("Templates/Status/Buff-AttackUp.template.json"));
  ASSERT_TRUE(icons->status.front());
  RunFrames(1);
  // Both countdowns start together, five seconds for the ability and three for the status icon, so
  // each is still running when the pause begins a second later.
  abilities->initDelayM1 = abilities->delayM1 = 5;
  icons->SpawnDisplayStatusGUI("Buff-AttackUp", 3);
  RunFor(1);
  eng::Object* icon = icons->statusPanel->FindChild("Buff-AttackUp");
  ASSERT_NE(icon, nullptr);
  const auto* countdown = icon->GetComponent<game::ModifierStatusGUI>();
  // These are copies taken just before the pause. They are compared exactly afterwards, because
  // even one frame of progress during the pause would be an error.
  const float fill = bar->imageDelayM1->fillAmount(), left = countdown->dur, delay = abilities->delayM1;
  const std::string seconds = bar->cooldownTextM1->text;
  eng::SetTimeScale(0);
  // One second before the pause and two during it add up to the icon's whole three seconds, so an
  // icon that kept counting would be at its end by now.
  RunFor(2);
  EXPECT_EQ(bar->imageDelayM1->fillAmount(), fill);
  EXPECT_EQ(bar->cooldownTextM1->text, seconds);
  EXPECT_EQ(abilities->delayM1, delay);
  // Comparing the pointer shows that the same icon is still there, and not a new one spawned in
  // its place.
  ASSERT_EQ(icons->statusPanel->FindChild("Buff-AttackUp"), icon);
  EXPECT_EQ(countdown->dur, left);
  eng::SetTimeScale(1);
  // Only unpaused time counts: 1 + 1.5 s leaves the icon half a second, and the further second
  // below takes it past its three.
  RunFor(1.5f);
  EXPECT_LT(bar->imageDelayM1->fillAmount(), fill);
  EXPECT_EQ(icons->statusPanel->FindChild("Buff-AttackUp"), icon) << "0.5 s of its 3 still to go";
  RunFor(1);
  EXPECT_EQ(icons->statusPanel->FindChild("Buff-AttackUp"), nullptr);
}

}  // namespace
