// The character selection panel of the main menu: paging, the badges and
// cards in each character's equipped skin (a skin index out of range reads as
// the first), the stats texts, the difficulty buttons, and the card marker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/MainMenu/CharacterPanel.hpp"
#include "Scripts/MainMenu/CharacterPanelAnimatorManager.hpp"
#include "Scripts/MainMenu/ChooseCharacterManager.hpp"
#include "Scripts/MainMenu/ChooseCharacterPlayerStats.hpp"
#include "Scripts/MainMenu/DifficultyManager.hpp"
#include "Scripts/MainMenu/MainMenuManager.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::ChooseCharacterManager;

// Opens the character selection panel of the shipped MainMenu scene and checks what it shows: the
// camera's place, sprites, texts and the selection marker. SetUp installs animation, render, audio
// and UI before a scene is loaded. A test writes what it needs into the store, then calls
// OpenSelection, which runs the menu up to the panel and leaves the live manager in choose. After
// that the tests call the managers directly and read the results from objects found by name. Tests
// that run several cases through the menu clear the world and the store before each one.
class CharacterSelectionTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    eng::SetLogToStderr(false);
    UseShippedScenes();
    UseAnalytics();
    UseAnimation();
    eng::InstallRender(world);
    eng::InstallAudio(world);
    eng::InstallUI(world);
  }
  void TearDown() override {
    GameWorldFixture::TearDown();
    eng::SetLogToStderr(true);
  }
  // The menu with the selection panel open.
  void OpenSelection() {
    ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
    RunFor(1.0f);
    world.FindObjectOfType<game::MainMenuManager>()->SinglePlayer();
    RunFor(1.0f);
    // Looked up anew on each call, because a case that clears the world and loads the menu again
    // leaves the former pointer stale.
    choose = world.FindObjectOfType<ChooseCharacterManager>();
    ASSERT_TRUE(choose);
  }
  float CameraX() { return world.FindWithTag("MainCamera")->transform().position().x; }
  // An empty result means that the image has no sprite at the moment. The object and its Image
  // component must exist, since both are used without a check.
  std::string SpriteName(const char* imageObject) {
    auto* image = world.Find(imageObject)->GetComponent<eng::ui::Image>();
    return image->sprite ? image->sprite->frameName : "";
  }
  std::string TextOf(const std::string& name) { return world.Find(name)->GetComponent<eng::ui::Text>()->text; }

  ChooseCharacterManager* choose = nullptr;
};

TEST_F(CharacterSelectionTest, PagingWrapsAtBothEndsAndShowsOnlyTheCharacterOnShow) {
  OpenSelection();
  EXPECT_EQ(choose->index, 0);
  EXPECT_FLOAT_EQ(CameraX(), 40);
  struct Step {
    bool next;
    int index;
  };
  // The steps run on from index 0: one back wraps to 5, one forward wraps to 0, then 1 and 2, and
  // one back gives 1. Each expected index therefore depends on the step before it, so the order
  // matters.
  for (const Step& s : {Step{false, 5}, Step{true, 0}, Step{true, 1}, Step{true, 2}, Step{false, 1}}) {
    SCOPED_TRACE(s.index);
    s.next ? choose->NextPlayer() : choose->PreviousPlayer();
    RunFrames(1);
    EXPECT_EQ(choose->index, s.index);
    EXPECT_EQ(choose->characterSelectedNames, ChooseCharacterManager::kCharacters[std::size_t(s.index)]);
    // The characters stand 30 apart from x = 40, so index 2 puts the camera at 100 and index 5 at
    // 190.
    EXPECT_FLOAT_EQ(CameraX(), 40.0f + 30.0f * float(s.index));
    for (int i = 0; i < 6; ++i) {
      // All six entries are checked on every step, so a page that shows the new character without
      // hiding the former one fails too.
      EXPECT_EQ(choose->characterSpritesAnimator[std::size_t(i)]->enabled(), i == s.index) << i;
      EXPECT_EQ(choose->characterInfoPanel[std::size_t(i)]->activeSelf(), i == s.index) << i;
    }
  }
}

TEST_F(CharacterSelectionTest, EnablingAgainPutsTheCameraAtTheFirstCharacterButKeepsTheOneOnShow) {
  OpenSelection();
  choose->NextPlayer();
  choose->NextPlayer();
  RunFrames(1);
  EXPECT_FLOAT_EQ(CameraX(), 100);
  // No frame runs between the two calls, so the camera's return has to come from the enabling
  // itself or the frame after it, not from a frame spent disabled.
  choose->SetEnabled(false);
  choose->SetEnabled(true);
  RunFrames(1);
  EXPECT_FLOAT_EQ(CameraX(), 40) << "the camera starts at character 0";
  // Only the camera goes back. The index, the name and the info panel still belong to the
  // character two pages on, although x = 40 is the place of index 0.
  EXPECT_EQ(choose->index, 2);
  EXPECT_EQ(choose->characterSelectedNames, "Character-Sojutsu");
  EXPECT_TRUE(choose->characterInfoPanel[2]->activeSelf());
}

// The badges read the skin index of the character on show; one past a badge's pictures,
// negative, or a character without a badge of its own reads the first picture.
TEST_F(CharacterSelectionTest, BadgesShowTheEquippedSkinAndAnIndexOutOfRangeReadsAsTheFirst) {
  struct Case {
    int page;  // index of the character on show
    const char* key;
    int stored;
    int shown;  // picture shown on every badge
  };
  // For Sojutsu 4 is shown as stored and 5 falls back to 0, which sets the edge between the last
  // picture and the first index out of range. 77 and -3 lie well past either end.
  for (const Case& c :
       {Case{2, "Character-Sojutsu", 2, 2}, Case{2, "Character-Sojutsu", 4, 4}, Case{2, "Character-Sojutsu", 5, 0},
        Case{2, "Character-Sojutsu", 77, 0}, Case{2, "Character-Sojutsu", -3, 0}, Case{4, "Character-Falchion", 9, 0},
        Case{5, "Character-Shair", 3, 3}}) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
    world.Clear();
    // Emptied before the case's value is written, so an index left by an earlier case cannot reach
    // this one. The other way round would delete the value under test.
    store.DeleteAll();
    store.SetInt(c.key, c.stored);
    OpenSelection();
    // A newly opened panel is at index 0, so this many pages forward lands on the wanted
    // character, two for Sojutsu.
    for (int i = 0; i < c.page; ++i) choose->NextPlayer();
    RunFrames(2);
    for (const char* badge : {"Badge-Dual", "Badge-Rashidun", "Badge-Sojutsu", "Badge-Kyudo"}) {
      // Cuts off the six characters of "Badge-": "Badge-Dual" gives "Dual", and with picture 2 the
      // expected frame is "head_Dual_2". The four badges share the number and differ only in the
      // name.
      std::string name = std::string(badge).substr(6);
      EXPECT_EQ(SpriteName(badge), "head_" + name + "_" + std::to_string(c.shown)) << badge;
    }
    EXPECT_EQ(store.GetInt(c.key), c.stored) << "the stored index is left as it is";
  }
}

TEST_F(CharacterSelectionTest, EachCardAnimatesInItsCharactersSkinAndAnUnknownSkinInTheFirst) {
  OpenSelection();
  auto* cards = world.FindObjectOfType<game::CharacterPanelAnimatorManager>();
  ASSERT_TRUE(cards);
  // Controllers of three different characters serve as skins 0, 1 and 2, so comparing the asset on
  // the card tells which entry was picked.
  std::vector<eng::AssetRef<eng::AnimatorController>> skins;
  for (const char* c : {"Sojutsu", "Dual", "Kyudo"})
    skins.push_back(
        eng::Assets().Load<eng::AnimatorController>(std::string("Animations/Characters/") + c + ".controller.json"));
  cards->animSojutsu = skins;
  // With three skins, 3 is the first index past the end and -1 the first below the start. 3 comes
  // right after 1, so falling back to the first skin is a visible change and not a leftover.
  for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{2, 2}, {1, 1}, {3, 0}, {-1, 0}, {0, 0}}) {
    SCOPED_TRACE(stored);
    // The panel stays open through all cases, so the card has to pick up a changed index within
    // the next frame, without being opened again.
    store.SetInt("Character-Sojutsu", stored);
    RunFrames(1);
    EXPECT_EQ(cards->sojutsuPanel->runtimeAnimatorController(), skins[std::size_t(expected)]);
  }
}

TEST_F(CharacterSelectionTest, TheStatsTextsJoinBaseValuesAndBoughtBonuses) {
  store.SetInt("MaxShield", 10);
  store.SetInt("MaxHP", 20);
  store.SetInt("Attack", 2);
  store.SetInt("AttackSpeed", 5);
  OpenSelection();
  for (int i = 0; i < 3; ++i) choose->NextPlayer();  // Kyudo
  RunFrames(1);
  // Base and bonus stay two numbers joined by a plus sign, so a shield of 15 with 10 bought reads
  // "15+10" and not 25. The attack speed bonus is written as a percentage, and the movement line
  // has no bonus part.
  EXPECT_EQ(TextOf("Info-Kyudo-shield"), "Shieldpoint : 15+10 (from Upgrade Stats)");
  EXPECT_EQ(TextOf("Info-Kyudo-health"), "Healthpoint : 95+20 (from Upgrade Stats)");
  EXPECT_EQ(TextOf("Info-Kyudo-attackMax"), "Attack Max : 18+2 (from Upgrade Stats)");
  EXPECT_EQ(TextOf("Info-Kyudo-attackSpeed"), "Attack Speed : 0.55/s+5% (from Upgrade Stats)");
  EXPECT_EQ(TextOf("Info-Kyudo-movement"), "Movement Speed: 40");
}

TEST(ChooseCharacterPlayerStatsTest, FloatsAreWrittenInTheDefaultFormat) {
  struct Case {
    float value;
    const char* text;
  };
  // At most seven significant digits are written: 1234567 appears in full, while 12345678 is
  // rounded to 1.234568E+07. Small values change to exponent form between 0.0001 and 0.00001, and
  // the exponent has two digits. The sum 0.1f + 0.2f must read "0.3", without a tail of rounding
  // digits.
  for (const Case& c :
       {Case{40.0f, "40"}, Case{0.55f, "0.55"}, Case{0.5f, "0.5"}, Case{1.25f, "1.25"}, Case{0.1f + 0.2f, "0.3"},
        Case{0.3000001f, "0.3000001"}, Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"},
        Case{0.0001f, "0.0001"}, Case{0.00001f, "1E-05"}, Case{-2.5f, "-2.5"}, Case{0.0f, "0"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(game::ChooseCharacterPlayerStats::FloatText(c.value), c.text);
  }
}

TEST_F(CharacterSelectionTest, AFreshStorePicksNormalWhenThePanelOpens) {
  OpenSelection();
  // The choice is written to the store and not merely shown, so code that reads the difficulty
  // later finds 1 even if no button was pressed.
  EXPECT_EQ(store.GetInt("Difficulty"), 1);
  EXPECT_EQ(TextOf("Difficulty Title"), "Normal Difficulty");
  EXPECT_EQ(SpriteName("Button-Normal"), "wide_green_normal");
  EXPECT_EQ(SpriteName("Button-Hard"), "wide_grey_normal");
  EXPECT_EQ(TextOf("Difficulty-Crystal"), "Enemies drop no crystals");
}

TEST_F(CharacterSelectionTest, DifficultyButtonsStoreTheirCodeAndAnUnknownTextStoresNothing) {
  struct Case {
    const char* text;
    int stored;
    const char* title;
    const char* pressed;  // the one button showing its pressed picture
  };
  // Matching is case sensitive: "hard" leaves code 3 and the Insane title in place, yet the button
  // drawn as pressed is then Button-Normal.
  for (const Case& c :
       {Case{"Hard", 2, "Hard Difficulty", "Button-Hard"}, Case{"Insane", 3, "Insane Difficulty", "Button-Insane"},
        Case{"Normal", 1, "Normal Difficulty", "Button-Normal"}, Case{"hard", 3, "Insane Difficulty", "Button-Normal"},
        Case{"", 3, "Insane Difficulty", "Button-Normal"}}) {
    SCOPED_TRACE(c.text);
    world.Clear();
    store.DeleteAll();
    // Every case starts from 3, so a text that stores nothing can be told from one that stores 1
    // or 2.
    store.SetInt("Difficulty", 3);
    OpenSelection();
    world.FindObjectOfType<game::DifficultyManager>()->DifficultySetup(c.text);
    EXPECT_EQ(store.GetInt("Difficulty"), c.stored);
    EXPECT_EQ(TextOf("Difficulty Title"), c.title);
    // Both sides are truth values: a button must differ from the grey picture exactly when it is
    // the pressed one. This checks all three without naming each pressed picture.
    for (const char* b : {"Button-Normal", "Button-Hard", "Button-Insane"})
      EXPECT_EQ(SpriteName(b) != "wide_grey_normal", std::string(b) == c.pressed) << b;
  }
}

TEST_F(CharacterSelectionTest, AStoredCodeOutOfRangeShowsNothingNewAndMarksNoButton) {
  // Unlike a missing code, which becomes 1 on opening, a stored 7 is kept.
  store.SetInt("Difficulty", 7);
  OpenSelection();
  EXPECT_EQ(store.GetInt("Difficulty"), 7);
  for (const char* b : {"Button-Normal", "Button-Hard", "Button-Insane"}) EXPECT_EQ(SpriteName(b), "wide_grey_normal");
}

// Choosing a second card takes the marker off the first, so only one card looks selected.
TEST_F(CharacterSelectionTest, OneCardCarriesTheSelectionMarkerAtATime) {
  OpenSelection();
  eng::Json marker = {{"name", "Marker"}, {"tag", "SelectionEffect"}};
  // Replaces the scene's own effect with a bare object that has just a name and the tag, so the
  // marker can be counted by tag.
  choose->selectionEffect = std::make_shared<eng::Template>(marker, "test-marker");
  eng::Object* first = world.CreateObject("Card-Point-1");
  eng::Object* second = world.CreateObject("Card-Point-2");
  eng::Object* image = world.CreateObject("Card-Image");
  image->AddComponent<eng::ui::Image>();
  auto* card = image->AddComponent<game::CharacterPanel>();
  card->character = image->GetComponent<eng::ui::Image>();
  card->charImages = eng::Assets().Load<eng::Sprite>("Sprites/UI/Characters.sheet.json#card_Dual_0");
  card->selectedImages = eng::Assets().Load<eng::Sprite>("Sprites/UI/Characters.sheet.json#card_Dual_1");
  // Ties the card to the first point: its picture is expected to follow whether that point carries
  // the marker.
  card->parentPoint = first;

  RunFrames(1);
  EXPECT_EQ(card->character->sprite, card->charImages);
  choose->SpawnSelectionEffect("Card-Point-1");
  RunFrames(1);
  ASSERT_EQ(first->children().size(), 1u);
  // The marker is a child of the point and takes its name from it, with "-SelectionEffect" added.
  EXPECT_EQ(first->children()[0]->name(), "Card-Point-1-SelectionEffect");
  EXPECT_FLOAT_EQ(first->children()[0]->transform().localScale().x, 4);
  EXPECT_EQ(card->character->sprite, card->selectedImages);

  choose->SpawnSelectionEffect("Card-Point-2");
  RunFrames(2);
  EXPECT_TRUE(first->children().empty());
  ASSERT_EQ(second->children().size(), 1u);
  // Counted over the whole world, so a former marker that was merely detached from its point would
  // be noticed too.
  EXPECT_EQ(world.FindAllWithTag("SelectionEffect").size(), 1u);
  EXPECT_EQ(card->character->sprite, card->charImages);
}

}  // namespace
