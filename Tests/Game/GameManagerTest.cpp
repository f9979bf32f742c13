// The gameplay controller: the character it creates for the run, the
// forwarded controls, the HUD duties of each frame, music by scene, the spawn
// set-up, the HUD layouts and the merchant slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Audio/AudioSource.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Joystick.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerInteract.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UIMovementButtons.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::GameManager;

// Every control the on-screen buttons are bound to.
constexpr const char* kControls[] = {"Attack",   "MoveLeft",    "MoveRight",     "ResetMovement",
                                     "Jump",     "ResetJump",   "LedgeClimbing", "Slide",
                                     "Interact", "NotInteract", "M1Abilities",   "M2Abilities"};

// A thousand zero-valued samples are clip enough here: the tests ask which cues were requested and
// whether a source is playing, not what is heard.
eng::AssetRef<eng::AudioClip> Silence() { return eng::AudioClip::FromSamples(std::vector<int16_t>(1000), 1000); }

// What the global sound table was asked to do, as "operation cue".
std::vector<std::string> GlobalCueLog() {
  // The event log is shared by the whole process and keeps the order of the requests. Entries of
  // other sound tables are skipped, so comparing the result with a full list checks the order and
  // also that no further global cue was touched. A test that wants one step alone calls
  // ClearAudioEvents just before it.
  std::vector<std::string> lines;
  for (const auto& e : eng::AudioEvents())
    if (e.table == "AudioManager") lines.push_back(e.operation + " " + e.cue);
  return lines;
}

// A controller built in code, with the global sound table and a character
// made of the parts the controller reaches.
class GameManagerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();

    eng::Object* tableObject = world.CreateObject("AudioManager");
    // The object stays inactive while the cues are added, so the component does not wake with an
    // empty list; it is switched on once all six entries are in.
    tableObject->SetActive(false);
    table = tableObject->AddComponent<game::AudioManager>();
    for (const char* cue :
         {"BGM-MainMenu", "BGM-PreparationScene", "BGM-Jungle", "BGM-Desert", "BGM-Snow", "SFX-Spawn"}) {
      game::Sounds entry;
      entry.name = cue;
      entry.clip = {Silence()};
      // True for the five music cues and false for SFX-Spawn, the one name that does not begin
      // with BGM.
      entry.loop = std::string(cue).starts_with("BGM");
      table->sounds.push_back(entry);
    }
    tableObject->SetActive(true);

    spawn = world.CreateObject("SpawnPoint");
    spawn->transform().SetPosition({4, 1, 0});
    controller = world.CreateObject("GameManager");
    controller->SetTag(std::string(game::tags::kGameController));
    gm = controller->AddComponent<GameManager>();
    objectives = controller->AddComponent<game::UIObjectivesText>();
    objectives->objectivesText = world.CreateObject("Objective")->AddComponent<eng::ui::Text>();
    // Each list holds a single line, so the text to expect is known whichever way an entry is
    // picked.
    objectives->textTutorial = {"tutorial"};
    objectives->textMerchantsHideout = {"hideout"};
    // Drops whatever the set-up itself logged, so a test's first look at the log starts from
    // nothing.
    eng::ClearAudioEvents();
  }

  // The character, placed and taken in by the controller as a spawn intro does it.
  void MakePlayer() {
    // Not part of SetUp, because some tests need a controller with no character. The order
    // matters: the parts are added and wired, one frame runs their start steps, and only then does
    // the teleport hand them to the controller, which forwards the controls to them from there on.
    player = world.CreateObject("Character-Test");
    player->SetTag("Player");
    movement = player->AddComponent<game::PlayerMovement>();
    attack = player->AddComponent<game::PlayerAttack>();
    health = player->AddComponent<game::PlayerHealth>();
    interact = player->AddComponent<game::PlayerInteract>();
    player->AddComponent<game::CharacterController2D>();
    abilities = player->AddComponent<game::PlayerAbilities>();
    abilities->playerHealth = health;
    trigger = world.CreateObject("InteractTrigger", player);
    // Starts switched off, so that a later active trigger can only come from an interact call.
    trigger->SetActive(false);
    interact->interractTrigger = trigger;
    world.Frame(1.0f / 60);  // the parts' start steps
    gm->TeleportingPlayerToSpawnPoint(*spawn);
  }

  // Plain pointers into the world, which owns the objects; the base TearDown clears them away.
  // Those from `player` down stay null until MakePlayer has run.
  game::AudioManager* table = nullptr;
  eng::Object* spawn = nullptr;
  eng::Object* controller = nullptr;
  GameManager* gm = nullptr;
  game::UIObjectivesText* objectives = nullptr;
  eng::Object* player = nullptr;
  eng::Object* trigger = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::PlayerAttack* attack = nullptr;
  game::PlayerHealth* health = nullptr;
  game::PlayerInteract* interact = nullptr;
  game::PlayerAbilities* abilities = nullptr;
};

TEST_F(GameManagerTest, LowHealthOverlayShowsBelowThirtyPercentInIntegerArithmetic) {
  MakePlayer();
  eng::Object* overlay = world.CreateObject("LowHealthEffect");
  // Hidden at first, and the cases below alternate between hidden and shown, so the overlay has to
  // be switched off again as well as on.
  overlay->SetActive(false);
  gm->lowHealthEffect = overlay;
  struct Case {
    int maxHealth, currentHealth;
    bool shown;
  };
  // 99 x 30 / 100 truncates to 29: the overlay waits for 28.
  for (const Case c : {Case{100, 30, false}, Case{100, 29, true}, Case{99, 29, false}, Case{99, 28, true}}) {
    // With 100 as the maximum the limit is 100 x 30 / 100 = 30, and the comparison is strict: 30
    // keeps the overlay hidden, 29 shows it.
    health->maxHealth = c.maxHealth;
    health->currentHealth = c.currentHealth;
    // Update is called directly instead of running a frame, so no other component gets a turn to
    // change the health just set.
    gm->Update();
    EXPECT_EQ(overlay->activeSelf(), c.shown) << c.currentHealth << " of " << c.maxHealth;
  }
}

TEST_F(GameManagerTest, CountersShowJumpsAndTheSlidesLeft) {
  MakePlayer();
  auto* jumps = world.CreateObject("JumpAmount")->AddComponent<eng::ui::Text>();
  auto* slides = world.CreateObject("SlideAmount")->AddComponent<eng::ui::Text>();
  gm->jumpAmount = jumps;
  gm->slideAmount = slides;
  // Set after MakePlayer's frame and read by a direct Update, so the movement component has no
  // step in between in which to alter them.
  movement->jumpQuota = 3;
  movement->slideQuota = 2;
  movement->slideCounter = 1;
  gm->Update();
  EXPECT_EQ(jumps->text, "3");
  EXPECT_EQ(slides->text, "1");
}

TEST_F(GameManagerTest, InteractSwitchesThePlayersTriggerOnAndOff) {
  MakePlayer();
  // The call goes from the controller to the PlayerInteract taken in by the teleport, and from
  // there to the trigger object wired up in MakePlayer.
  gm->Interact();
  EXPECT_TRUE(trigger->activeSelf());
  gm->NotInteract();
  EXPECT_FALSE(trigger->activeSelf());
}

TEST_F(GameManagerTest, WithoutAPlayerTheControlsAndHudDutiesDoNothing) {
  auto* jumps = world.CreateObject("JumpAmount")->AddComponent<eng::ui::Text>();
  // A marker no counter would write: if the HUD duty ran without a player, the dash would be
  // replaced. The overlay works the same way, being left active so that hiding it would show.
  jumps->text = "-";
  eng::Object* overlay = world.CreateObject("LowHealthEffect");
  gm->jumpAmount = jumps;
  gm->lowHealthEffect = overlay;
  // The result tells whether the operation was found by its name, so each control must stay bound
  // even when there is nobody to act on it.
  for (const char* op : kControls) EXPECT_TRUE(gm->CallOperation(op)) << op;
  world.Frame(1.0f / 60);
  gm->TeleportingPlayerToSpawnPoint(*spawn);
  EXPECT_EQ(jumps->text, "-");
  EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(GameManagerTest, StageMusicStopsTheOtherBiomesAndTheHideoutKeepsWhatPlays) {
  // Starts the jungle music first, so the change to Stage2-1 has another biome's cue to end. The
  // log is then cleared to leave only the second call's requests.
  gm->SetupMusic("Stage1-3");
  eng::ClearAudioEvents();
  // The stops come before the new loop, and a stop is requested whether or not the cue is playing.
  // The preparation cue is not in this list, while the step to Stage1-1 in the next test does stop
  // it.
  gm->SetupMusic("Stage2-1");
  EXPECT_EQ(GlobalCueLog(),
            (std::vector<std::string>{"stop BGM-MainMenu", "stop BGM-Jungle", "stop BGM-Snow", "loop BGM-Desert"}));

  eng::ClearAudioEvents();
  // Depends on the step before: the desert cue is still running from Stage2-1, and the hideout
  // asks for neither a stop nor a start of it. The source itself is checked too, since the log
  // shows requests only.
  gm->SetupMusic("Stage-Blue Portal");
  EXPECT_EQ(GlobalCueLog(), std::vector<std::string>{"stop BGM-MainMenu"});  // it was not playing
  EXPECT_TRUE(table->FindCue("BGM-Desert")->source->isPlaying());
}

TEST_F(GameManagerTest, MenuAndRunStartMusic) {
  // The menu starts its own cue first and then stops the four others, the reverse of the order the
  // stages use.
  gm->SetupMusic("MainMenu");
  EXPECT_EQ(GlobalCueLog(), (std::vector<std::string>{"loop BGM-MainMenu", "stop BGM-PreparationScene",
                                                      "stop BGM-Jungle", "stop BGM-Desert", "stop BGM-Snow"}));
  eng::ClearAudioEvents();
  // Differs from the plain hideout name only by its last word, yet this scene starts the
  // preparation music, so the two names must not be matched by their common beginning.
  gm->SetupMusic("Stage-Blue Portal First");
  EXPECT_EQ(GlobalCueLog(), (std::vector<std::string>{"stop BGM-MainMenu", "loop BGM-PreparationScene"}));
  eng::ClearAudioEvents();
  gm->SetupMusic("Stage1-1");
  EXPECT_EQ(GlobalCueLog(), (std::vector<std::string>{"stop BGM-MainMenu", "stop BGM-PreparationScene",
                                                      "stop BGM-Desert", "stop BGM-Snow", "loop BGM-Jungle"}));
}

TEST_F(GameManagerTest, TeleportPlacesThePlayerAndSetsTheObjectiveByScene) {
  MakePlayer();
  struct Case {
    const char* scene;
    const char* objective;
  };
  for (const Case c : {Case{"PreparationScene", "tutorial"}, Case{"Stage-Blue Portal", "hideout"},
                       Case{"Stage-Blue Portal First", "hideout"}, Case{"Stage1-1", "unchanged"}}) {
    // Put back in each round, so a text left by the previous case cannot pass for this one's. For
    // Stage1-1 it has to survive the teleport.
    objectives->objectivesText->text = "unchanged";
    // The name is assigned directly and no scene is loaded; the objective follows from this field
    // alone.
    gm->sceneName = c.scene;
    // Away from (4, 1), where MakePlayer placed the character, so the first round proves a real
    // move.
    spawn->transform().SetPosition({7, -2, 0});
    gm->TeleportingPlayerToSpawnPoint(*spawn);
    EXPECT_EQ(objectives->objectivesText->text, c.objective) << c.scene;
    EXPECT_EQ(player->transform().position().x, 7);
    EXPECT_EQ(player->transform().position().y, -2);
  }
  // The controller must hold the very components MakePlayer added, not merely some of the right
  // kind.
  EXPECT_EQ(gm->playerMovement.Get(), movement);
  EXPECT_EQ(gm->playerAbilities.Get(), abilities);
}

TEST_F(GameManagerTest, LayoutsOneAndTwoAreChosenByNumberAndEveryOtherIndexIsThree) {
  std::vector<eng::ui::RectTransform*> rects;
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = world.CreateObject("Button" + std::to_string(i));
    rects.push_back(o->AddComponent<eng::ui::RectTransform>());
    gm->buttonsHUD.push_back(o->AddComponent<eng::ui::Button>());
  }
  // The numbers tell their own place: the tens give the layout, and the units run through x and y
  // of the first button, then of the second. In layout 2 the second button's y is 23, which is
  // firstX + 3 = 20 + 3.
  gm->buttonRectPos1 = {{10, 11, 0}, {12, 13, 0}};
  gm->buttonRectPos2 = {{20, 21, 0}, {22, 23, 0}};
  gm->buttonRectPos3 = {{30, 31, 0}, {32, 33, 0}};
  struct Case {
    int index;
    float firstX;
  };
  // 0, 7 and -1 name no layout and must fall to the third instead of being refused or leaving the
  // buttons where they were.
  for (const Case c : {Case{1, 10}, Case{2, 20}, Case{3, 30}, Case{0, 30}, Case{7, 30}, Case{-1, 30}}) {
    gm->SetupButtonHUDPosition(c.index);
    EXPECT_EQ(rects[0]->anchoredPosition.x, c.firstX) << c.index;
    EXPECT_EQ(rects[1]->anchoredPosition.y, c.firstX + 3) << c.index;
  }
  // A layout with more positions than buttons places the buttons it has.
  gm->buttonRectPos3.push_back({99, 99, 0});
  // Three positions now meet two buttons. The extra (99, 99) has no button to go to, and the
  // second button keeps its own x of 32.
  gm->SetupButtonHUDPosition(3);
  EXPECT_EQ(rects[1]->anchoredPosition.x, 32);
}

TEST_F(GameManagerTest, ArrowSpawnSetupResetsTheHeldControlsFromTheSecondSceneOn) {
  MakePlayer();
  // The stored choice of controls decides which branch of the spawn set-up runs: this one resets
  // the arrow buttons, the joystick has a test of its own below.
  store.SetString(game::prefkeys::kMovementButton, "Arrow");
  // The object's name matters: it marks the button as the interact control, so that its reset ends
  // in NotInteract and switches the trigger off.
  eng::Object* button = world.CreateObject(std::string(game::names::kButtonAreaInteract));
  auto* control = button->AddComponent<game::UIMovementButtons>();
  gm->arrowButtonMovement = {control};
  gm->Interact();
  // Together with Interact this leaves a control held down and the trigger on, the state a player
  // may carry into the next scene.
  control->OnPointerDown();
  eng::ClearAudioEvents();

  gm->SetupSpawnPoint();  // the run-start scene's own spawn: nothing counted yet
  EXPECT_TRUE(control->pointerDown);
  EXPECT_EQ(GlobalCueLog(), std::vector<std::string>{"play SFX-Spawn"});

  // The counter goes from 0 to 1, and from then on the same call releases held controls.
  gm->IncrementSceneLoaded();
  gm->SetupSpawnPoint();
  EXPECT_FALSE(control->pointerDown);
  EXPECT_FALSE(trigger->activeSelf());  // the interact control let go
}

TEST_F(GameManagerTest, AResetBeforeTheControlHasStartedStillReleasesThroughTheController) {
  MakePlayer();
  // Called on the controller itself, so the trigger is already on before the control exists.
  gm->Interact();
  // Made and reset within the same frame: its start step has not run.
  auto* control =
      world.CreateObject(std::string(game::names::kButtonAreaInteract))->AddComponent<game::UIMovementButtons>();
  // No frame runs between adding the component and this call, so Reset cannot rely on anything the
  // start step would have looked up.
  control->Reset();
  EXPECT_FALSE(trigger->activeSelf());
}

TEST_F(GameManagerTest, JoystickSpawnSetupRecentresTheHandleAtHalfRange) {
  store.SetString(game::prefkeys::kMovementButton, "Joystick");
  auto* joystick = world.CreateObject("Joystick")->AddComponent<eng::ui::Joystick>();
  gm->joystickButtonMovement = joystick;
  // MakePlayer is not called here, so this branch must also work without a character.
  gm->SetupSpawnPoint();
  EXPECT_FLOAT_EQ(joystick->HandleRange(), 0.5f);
}

TEST_F(GameManagerTest, CountersAndFlagsOfTheRun) {
  gm->IncrementSceneLoaded();
  gm->IncrementSceneLoaded();
  EXPECT_EQ(gm->sceneLoadedCounter, 2);
  EXPECT_FALSE(gm->canAds);
  // The flag starts out false and changes only when asked; the two scene counts before it leave it
  // alone.
  gm->AdsEnable();
  EXPECT_TRUE(gm->canAds);
  gm->AdsDisable();
  EXPECT_FALSE(gm->canAds);
}

class MerchantSlotsTest : public GameManagerTest {
 protected:
  // Sets the tag as well as the component, because each slot is a pair: the object in one list and
  // its ItemsMerchant in the other.
  eng::Object* Merchant(const std::string& name) {
    eng::Object* o = world.CreateObject(name);
    o->SetTag("Merchant");
    o->AddComponent<game::ItemsMerchant>();
    return o;
  }
  // Fills two parallel lists in which the same index means the same merchant. The first `live`
  // slots get merchants named Old0, Old1 and so on, the rest get null in both lists; 4 leaves the
  // last slot empty and 5 fills them all.
  void FillSlots(size_t live) {
    gm->merchantSpawned.clear();
    gm->merchantItemsMerchant.clear();
    for (size_t i = 0; i < GameManager::kMerchantSlots; ++i) {
      eng::Object* m = i < live ? Merchant("Old" + std::to_string(i)) : nullptr;
      gm->merchantSpawned.push_back(m);
      gm->merchantItemsMerchant.push_back(m ? m->GetComponent<game::ItemsMerchant>() : nullptr);
    }
  }
};

TEST_F(MerchantSlotsTest, AnEmptySlotLeavesEverySlotAndMerchantAsItIs) {
  FillSlots(4);
  // A candidate for renewal is present, so the slots staying as they are must come from the empty
  // slot and not from a lack of merchants.
  Merchant("New");
  std::vector<eng::Object*> before;
  for (const auto& slot : gm->merchantSpawned) before.push_back(slot.Get());
  gm->sceneName = "Stage1-2";
  gm->TeleportingPlayerToSpawnPoint(*spawn);
  // Destruction takes effect with the frame, so a merchant wrongly marked for removal would be
  // gone by the checks below.
  world.Frame(1.0f / 60);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(gm->merchantSpawned[i].Get(), before[i]) << i;
  EXPECT_TRUE(gm->merchantSpawned[0].IsValid());
}

TEST_F(MerchantSlotsTest, FullSlotsAreRenewedWithTheStagesFirstMerchantOutsideHideouts) {
  FillSlots(5);
  // Hideout first, with all slots filled: the renewal is held back by the scene name alone.
  gm->sceneName = "Stage-Blue Portal";
  gm->TeleportingPlayerToSpawnPoint(*spawn);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(gm->merchantSpawned[0].IsValid());  // hideouts keep their slots

  // Made while the five old merchants still stand in the world with the same tag, so the renewal
  // has to settle on this one and not on an old one.
  eng::Object* fresh = Merchant("New");
  gm->sceneName = "Stage1-2";
  gm->TeleportingPlayerToSpawnPoint(*spawn);
  world.Frame(1.0f / 60);
  ASSERT_EQ(gm->merchantSpawned.size(), GameManager::kMerchantSlots);
  // One merchant fills every slot, and the component list must follow the object list index by
  // index.
  for (size_t i = 0; i < GameManager::kMerchantSlots; ++i) {
    EXPECT_EQ(gm->merchantSpawned[i].Get(), fresh);
    EXPECT_EQ(gm->merchantItemsMerchant[i].Get(), fresh->GetComponent<game::ItemsMerchant>());
  }
  // The replaced merchants leave the world and not just the slots; the frame above has carried the
  // removal out.
  EXPECT_EQ(world.Find("Old0"), nullptr);
}

// ---- The shipped run-start scene ----

class RunStartSceneTest : public gametest::GameWorldFixture {
 protected:
  // Content is set up on top of the base fixture, since scenes here are built from the shipped
  // files and bring their own controller and spawn point.
  void SetUp() override {
    GameWorldFixture::SetUp();
    UseShippedScenes();
    eng::InstallAudio(world);
  }
  // Looked up afresh by tag on each call, so it also shows whether the controller outlived a scene
  // load. It gives null when there is none, which callers check first.
  GameManager* Controller() const {
    eng::Object* o = world.FindWithTag(game::tags::kGameController);
    return o ? o->GetComponent<GameManager>() : nullptr;
  }
};

TEST_F(RunStartSceneTest, TheSelectedCharacterIsCreatedOnceAtTheSpawnPointAndSurvivesTheHideout) {
  // Both preferences are written before the load, because the controller reads them while the
  // scene starts.
  store.SetString(game::prefkeys::kCharSelected, "Character-Kyudo");
  store.SetInt(game::prefkeys::kDifficulty, 2);
  ASSERT_TRUE(world.LoadSceneNow("Stage-Blue Portal First"));
  RunFrames(2);
  auto players = world.FindAllWithTag("Player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]->name(), "Character-Kyudo");
  const eng::Vec3 spawnAt = world.Find("SpawnPoint")->transform().position();
  EXPECT_EQ(players[0]->transform().position().x, spawnAt.x);
  EXPECT_EQ(players[0]->transform().position().y, spawnAt.y);
  GameManager* gm = Controller();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->characterSelectedName, "Character-Kyudo");
  EXPECT_EQ(gm->sceneName, "Stage-Blue Portal First");
  EXPECT_TRUE(gm->playerMovement.IsValid());
  EXPECT_TRUE(gm->playerAbilities.IsValid());
  EXPECT_TRUE(gm->playerAbilities->playerHealth.IsValid());
  // The stored difficulty counts from 1 and the sprites from 0: 2 reads "Hard" and takes sprite 2
  // - 1 = 1.
  EXPECT_EQ(gm->difficultyText->text, "Hard");
  EXPECT_EQ(gm->difficultyImage->sprite, gm->difficultyImageArraySprite[1]);

  // A handle can tell that its object is gone, which a plain pointer cannot, so it can be asked
  // after the next scene has loaded.
  eng::Handle<eng::Object> kept(players[0]);
  world.LoadScene("Stage-Blue Portal");
  RunFrames(2);
  ASSERT_EQ(world.activeSceneName(), "Stage-Blue Portal");
  EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u);
  EXPECT_TRUE(kept.IsValid());
  EXPECT_EQ(Controller(), gm);
  // The errors were cleared in SetUp, so this covers both scene loads.
  EXPECT_TRUE(eng::LoggedErrors().empty());
}

TEST_F(RunStartSceneTest, ACharacterNameThatNamesNoTemplateCreatesNoPlayer) {
  store.SetString(game::prefkeys::kCharSelected, "Character-Nobody");
  ASSERT_TRUE(world.LoadSceneNow("Stage-Blue Portal First"));
  // Several frames here and again at the end, so a complaint repeated each frame would show up as
  // more than the one expected line.
  RunFrames(3);
  EXPECT_TRUE(world.FindAllWithTag("Player").empty());
  GameManager* gm = Controller();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->characterSelectedName, "");
  // The on-screen buttons still reach the controller, which has nobody to move.
  for (const char* op : kControls) gm->CallOperation(op);
  gm->TeleportingPlayerToSpawnPoint(*world.Find("SpawnPoint"));
  RunFrames(3);
  // Said once, naming the key and the name it holds; nothing else goes wrong.
  EXPECT_EQ(eng::LoggedErrors(),
            std::vector<std::string>{"GameManager: \"CharSelected\" names 'Character-Nobody', which is none of the "
                                     "characters; the run starts without one"});
}

}  // namespace
