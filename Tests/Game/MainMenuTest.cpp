// The story cutscene and the main menu's hub: one copy of each kept object
// however the game is entered, the shared fade overlay found even when a
// finished fade left it hidden, the panel switches at the fade's black, and
// the menus played with the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Input/InputBindings.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/UI/UISystem.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MainMenu/BlackScreenTransition.hpp"
#include "Scripts/MainMenu/CutsceneStoryManager.hpp"
#include "Scripts/MainMenu/MainMenuManager.hpp"
#include "Scripts/MainMenu/UITextMeshTypingEffect.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Loads the shipped scenes into a world with physics, animation, rendering, audio and UI
// installed, then steps it frame by frame and looks at what a player would meet: active panels,
// focus, camera, overlay, sounds and analytics events. Panel changes happen part way through a
// fade, so the tests call the menu or press a key, run a measured time, and check on both sides of
// the switch. Load, Run and Press share one frame length, which the typing tests change to get
// exact frame counts. Objects are looked up by name or tag from the live world.
class MainMenuTest : public gametest::GameWorldFixture {
 protected:
  // The physics settings are read before physics is installed, and the chosen character is stored
  // before a test loads its first scene. The log switch does not belong to the fixture or its
  // world, so TearDown has to turn it back on for the tests that follow.
  void SetUp() override {
    GameWorldFixture::SetUp();
    eng::SetLogToStderr(false);
    UseShippedScenes();
    UseAnalytics();
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json"));
    eng::InstallPhysics(world);
    UseAnimation();
    eng::InstallRender(world);
    eng::InstallAudio(world);
    eng::InstallUI(world);
    store.SetString("CharSelected", "Character-Kyudo");
  }
  void TearDown() override {
    GameWorldFixture::TearDown();
    eng::SetLogToStderr(true);
  }

  // Zero seconds loads the scene and runs no frame, which lets a test change a component before
  // its first update. A scene that fails to load ends this helper before its frames, not the test
  // that called it.
  void Load(const std::string& scene, float seconds = 0.1f) {
    ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
    Run(seconds);
  }
  // Frames as the app runs them: the input's edges last one frame.
  void Run(float seconds) {
    // The quotient is rounded, not cut, so a value just under a whole number still gives that many
    // frames: 3 seconds at 0.25 a frame is 12.
    for (int i = 0, n = int(std::lround(seconds / frameSeconds)); i < n; ++i) {
      input.BeginFrame();
      world.Frame(frameSeconds);
    }
  }
  // The key goes in after BeginFrame and before the world's frame, so its edge is seen by exactly
  // one frame. What the press does at once can be checked on return; a panel change still needs
  // Run to carry the fade past its black.
  void Press(const char* key) {
    input.BeginFrame();
    ASSERT_TRUE(input.InjectKey(key)) << key;
    world.Frame(frameSeconds);
  }
  // Searched for anew at each call, so a test need not hold a menu pointer across a scene load.
  game::MainMenuManager& Menu() {
    auto* menu = world.FindObjectOfType<game::MainMenuManager>();
    EXPECT_TRUE(menu);
    return *menu;
  }
  // Takes the parents into account, so a panel counts as hidden when something above it is off. A
  // missing name fails the test instead of passing for a hidden object.
  bool Active(const std::string& name) {
    eng::Object* o = world.Find(name);
    EXPECT_TRUE(o) << name;
    return o && o->activeInHierarchy();
  }
  std::string Focused() {
    eng::ui::Button* b = world.GetSystem<eng::ui::UISystem>()->focus().focused();
    return b ? b->object().name() : std::string("(none)");
  }
  // Adds up the whole event list apart from stops, so callers take the number before an action and
  // compare the difference.
  int Cues(const std::string& cue) {
    int n = 0;
    for (const auto& e : eng::AudioEvents()) n += e.cue == cue && e.operation != "stop";
    return n;
  }
};

// However the game is entered, and however often a scene is loaded, one global sound table,
// one achievements tracker and one fade overlay remain, and the run reads the first table.
TEST_F(MainMenuTest, OneCopyOfEachKeptObjectWhateverTheWayIn) {
  // The routes enter through the opening, straight into the preparation scene, and straight into
  // the menu. The second one also loads MainMenu twice running, where a second copy would easily
  // slip in.
  const std::vector<std::vector<std::string>> routes = {
      {"Opening", "Cutscene", "MainMenu", "PreparationScene", "MainMenu", "Stage-Blue Portal First", "MainMenu"},
      {"PreparationScene", "Stage1-1", "Stage1-2", "MainMenu", "MainMenu"},
      {"MainMenu", "Stage-Blue Portal First", "Stage1-1", "MainMenu"},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.front());
    // An empty world for each route, so the kept objects come from that route's own scenes and not
    // from the one before.
    world.Clear();
    eng::Handle<eng::Object> firstTable;
    for (const std::string& scene : route) {
      SCOPED_TRACE(scene);
      Load(scene, 0.5f);
      EXPECT_EQ(world.FindAllWithTag("AudioManager").size(), 1u);
      EXPECT_EQ(world.FindAllWithTag("AchievementsManager").size(), 1u);
      int overlays = 0;
      // Counted by component as well as tag, so an object that has the tag but no transition is
      // not taken for an overlay. None at all is accepted too.
      for (eng::Object* o : world.FindAllWithTag("FadeInFadeOut"))
        overlays += o->GetComponent<game::BlackScreenTransition>() != nullptr;
      EXPECT_LE(overlays, 1);
      if (!firstTable) firstTable = world.FindWithTag("AudioManager");
      EXPECT_EQ(world.FindWithTag("AudioManager"), firstTable.Get()) << "the first table is the one kept";
      // Scenes without a GameManager skip this check. Where there is one, it must hold the first
      // table and not the copy its own scene may have brought.
      if (auto* controller = world.FindObjectOfType<game::GameManager>()) {
        EXPECT_EQ(&controller->audioManager->object(), firstTable.Get());
      }
      if (scene == "MainMenu") {
        ASSERT_TRUE(Menu().audioManager);
        EXPECT_EQ(&Menu().audioManager->object(), firstTable.Get());
      }
    }
  }
}

TEST_F(MainMenuTest, TheFadeOverlayIsFoundAfterAFinishedFadeAndAgainInTheNextMenu) {
  Load("MainMenu");
  eng::Object* overlay = world.FindWithTag("FadeInFadeOut");
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->activeSelf()) << "the menu opens by fading in";
  // Load ran just 0.1 seconds, so the overlay was still visible above; one more second takes the
  // fade in past its end.
  Run(1.0f);
  EXPECT_FALSE(overlay->activeSelf()) << "the fade in hides the overlay when it ends";

  Menu().SinglePlayer();
  Run(0.1f);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(overlay->GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo().name, "FadeInFadeOut");
  // 0.8 seconds after SinglePlayer the overlay is at its darkest. The further 1.1 below bring it
  // to 1.9, when the whole fade is over and the overlay is hidden again.
  Run(0.7f);
  EXPECT_GT(overlay->GetComponent<eng::ui::Image>()->color.a, 0.95f) << "black at the switch";
  Run(1.1f);
  EXPECT_FALSE(overlay->activeSelf());

  // The overlay is hidden at this moment, so the new menu has to find an inactive object.
  // Comparing with the old pointer shows that it took the kept one and made no second.
  Load("MainMenu");
  EXPECT_EQ(world.FindWithTag("FadeInFadeOut"), overlay) << "the overlay kept across the load is the one used";
  EXPECT_EQ(Menu().blackScreenTransition.Get(), overlay);
  EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(MainMenuTest, SpawnFadeInFadeOutTakesOnlyTheTwoExactNamesAndFadesOutOtherwise) {
  struct Case {
    const char* argument;
    const char* state;
  };
  // The match is case sensitive. "FadeIn" is the name of an animator state but not an accepted
  // argument, so it fades out like an unknown word.
  for (const Case& c : {Case{"fadeIn", "FadeIn"}, Case{"fadeInFadeOut", "FadeInFadeOut"}, Case{"fadeOut", "FadeOut"},
                        Case{"FadeIn", "FadeOut"}, Case{"fadein", "FadeOut"}, Case{"", "FadeOut"}}) {
    SCOPED_TRACE(c.argument);
    world.Clear();
    // A full second lets the menu's own opening fade finish, so the state read below comes from
    // the call under test.
    Load("MainMenu", 1.0f);
    Menu().SpawnFadeInFadeOut(c.argument);
    // Long enough for the animator to enter the new state, too short for the fade to end and hide
    // the overlay.
    Run(0.05f);
    eng::Object* overlay = world.FindWithTag("FadeInFadeOut");
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(overlay->GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo().name, c.state);
  }
}

TEST_F(MainMenuTest, EachPanelSwitchesAtTheBlackWithItsCameraSpotBackgroundAndEvent) {
  struct Case {
    // The method itself is called, so this table tests the switch and not the button that leads to
    // it.
    void (game::MainMenuManager::*open)();
    const char* panel;
    float cameraX;
    const char* background;
    const char* event;  // "" for none
  };
  const std::vector<Case> cases = {
      {&game::MainMenuManager::SinglePlayer, "Choose Character Panel", 40, "Background-ChooseCharacter", ""},
      {&game::MainMenuManager::ItemsLogs, "Items Log Panel", 240, "Background-ItemLog", "Player Opening Items Log!"},
      {&game::MainMenuManager::UpgradeStats, "Upgrade Stats Panel", 280, "Background-UpgradeStats",
       "Player Opening Upgrade Stats Panel!"},
      {&game::MainMenuManager::Achievements, "Achievements Panel", 320, "Background-AchievementPanel",
       "Player Opening Achievements Panel!"},
      {&game::MainMenuManager::Shop, "Skins Shop Panel", 360, "Background-Shop", "Player Opening Skins Shop!"},
  };
  // All six are checked after each switch, so a background left on behind the new one fails the
  // test.
  const std::vector<std::string> backgrounds = {"Background-MainMenu",         "Background-ChooseCharacter",
                                                "Background-ItemLog",          "Background-UpgradeStats",
                                                "Background-AchievementPanel", "Background-Shop"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    world.Clear();
    Load("MainMenu", 1.0f);
    EXPECT_FALSE(Active(c.panel));
    // Loading the menu may log events of its own; remembering the count lets the check below read
    // just those that came after the panel was opened.
    std::size_t eventsBefore = analytics.EventsThisRun().size();
    (Menu().*c.open)();
    // Together with the next step this brackets the switch: nothing has changed after 0.7 seconds,
    // and all of it has after 0.85. A change to the fade's timing has to keep the switch between
    // the two.
    Run(0.7f);
    EXPECT_FALSE(Active(c.panel)) << "nothing changes before the black";
    Run(0.15f);
    EXPECT_TRUE(Active(c.panel));
    EXPECT_FALSE(Active("Main Menu Panel"));
    EXPECT_FLOAT_EQ(world.FindWithTag("MainCamera")->transform().position().x, c.cameraX);
    for (const std::string& b : backgrounds) EXPECT_EQ(Active(b), b == c.background) << b;
    Run(0.1f);
    std::vector<std::string> events;
    for (std::size_t i = eventsBefore; i < analytics.EventsThisRun().size(); ++i)
      events.push_back(analytics.EventsThisRun()[i].name);
    // The whole list is compared, so a second event or an event from another panel fails as surely
    // as a missing one. The character panel expects none.
    EXPECT_EQ(events, std::string(c.event).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});

    Menu().MainMenu();
    // One run past the black is enough here, as the bracket above has already fixed when the
    // switch happens.
    Run(0.9f);
    EXPECT_TRUE(Active("Main Menu Panel"));
    EXPECT_FALSE(Active(c.panel));
    EXPECT_FLOAT_EQ(world.FindWithTag("MainCamera")->transform().position().x, 0);
    for (const std::string& b : backgrounds) EXPECT_EQ(Active(b), b == "Background-MainMenu") << b;
  }
}

TEST_F(MainMenuTest, EnteringAfterAPausedRunPlaysAtFullSpeedWithTheMenuMusicAlone) {
  Load("PreparationScene", 0.5f);
  // Leaves the world as a paused run would. The menu has to set the scale back itself, or its
  // fades would stand still.
  world.SetTimeScale(0);
  Load("MainMenu", 0.2f);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  auto* table = world.FindWithTag("AudioManager")->GetComponent<game::AudioManager>();
  bool menuMusic = false, tutorialMusic = false;
  for (const auto& cue : table->sounds) {
    // Cues without a source cannot be playing. menuMusic starts as false, so a table that lacks
    // the menu cue fails the check below.
    if (!cue.source) continue;
    if (cue.name == "BGM-MainMenu") menuMusic = cue.source->isPlaying();
    if (cue.name == "BGM-PreparationScene") tutorialMusic = cue.source->isPlaying();
  }
  EXPECT_TRUE(menuMusic);
  EXPECT_FALSE(tutorialMusic);
}

TEST_F(MainMenuTest, TheQuitConfirmationOpensOverTheMainPanelAndYesFadesOut) {
  Load("MainMenu", 1.0f);
  // No frames run between these calls and their checks: the confirmation opens and closes at once,
  // with no fade, and the main panel stays active beneath it.
  Menu().OpenQuitConfirmationPanel();
  EXPECT_TRUE(Active("Quit Confirmation Panel"));
  EXPECT_TRUE(Active("Main Menu Panel"));
  Menu().NoQuitConfirmationPanel();
  EXPECT_FALSE(Active("Quit Confirmation Panel"));
  Menu().YesQuitConfirmationPanel();
  // The same 0.9 seconds that carry a panel change past its black let FadeOut reach full black.
  // This fade does not clear again, so the overlay is still opaque here.
  Run(0.9f);
  eng::Object* overlay = world.FindWithTag("FadeInFadeOut");
  EXPECT_EQ(overlay->GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo().name, "FadeOut");
  EXPECT_FLOAT_EQ(overlay->GetComponent<eng::ui::Image>()->color.a, 1.0f) << "black when the game quits";
}

// Arrows move the focus, Enter presses, Escape goes back one panel, and a confirmation
// keeps the focus to itself while it is open.
TEST_F(MainMenuTest, TheMenuIsPlayedWithTheKeyboard) {
  input.SetScriptedDevice(eng::DeviceKind::Keyboard);
  Load("MainMenu", 1.0f);
  EXPECT_EQ(Focused(), "(none)");
  Press("Down");
  EXPECT_EQ(Focused(), "Button-Play") << "the first press shows where the focus is";
  Press("Down");
  EXPECT_EQ(Focused(), "Button-Shop");
  Press("Right");
  EXPECT_EQ(Focused(), "Button-Achievements");
  Press("Right");
  EXPECT_EQ(Focused(), "Button-ItemsLogs");
  Press("Right");
  EXPECT_EQ(Focused(), "Button-ItemsLogs") << "nothing further right: the focus stays";
  Press("Up");
  EXPECT_EQ(Focused(), "Button-Play");

  Press("Return");
  // Return only starts the fade; the panel is there once the black has passed. Escape needs the
  // same time on the way back.
  Run(0.9f);
  EXPECT_TRUE(Active("Choose Character Panel"));
  Press("Escape");
  Run(0.9f);
  EXPECT_TRUE(Active("Main Menu Panel"));
  EXPECT_FALSE(Active("Choose Character Panel"));

  Press("Escape");
  EXPECT_TRUE(Active("Quit Confirmation Panel")) << "back from the main panel asks to quit";
  Press("Down");
  const std::string inDialog = Focused();
  // Either answer may take the focus first. Up and then Left must reach Yes from both, and the
  // focus must not stray to the menu buttons behind the dialog.
  EXPECT_TRUE(inDialog == "Button-Quit-Yes" || inDialog == "Button-Quit-No") << inDialog;
  Press("Up");
  Press("Left");
  EXPECT_EQ(Focused(), "Button-Quit-Yes");
  Press("Escape");
  EXPECT_FALSE(Active("Quit Confirmation Panel"));
}

TEST_F(MainMenuTest, TheGamepadPlaysTheMenuToo) {
  Load("MainMenu", 1.0f);
  // Press and release get a frame each. Without the release, the second of two equal presses, such
  // as dpdown twice below, would have no new edge to act on.
  auto pad = [&](const char* button) {
    input.BeginFrame();
    input.InjectPadButton(button, true);
    world.Frame(frameSeconds);
    input.BeginFrame();
    input.InjectPadButton(button, false);
    world.Frame(frameSeconds);
  };
  pad("dpdown");
  EXPECT_EQ(Focused(), "Button-Play");
  // The keyboard test shows that down from Play reaches Shop; left from there is UpgradeStats.
  pad("dpdown");
  pad("dpleft");
  EXPECT_EQ(Focused(), "Button-UpgradeStats");
  pad("a");
  Run(0.9f);
  EXPECT_TRUE(Active("Upgrade Stats Panel"));
  pad("b");
  Run(0.9f);
  EXPECT_TRUE(Active("Main Menu Panel"));
}

TEST_F(MainMenuTest, WhileTheHudIsUpTheKeysPlayTheGameNotTheMenus) {
  input.SetScriptedDevice(eng::DeviceKind::Keyboard);
  // Three seconds give the scene time to settle with its HUD up, so the missing focus is not
  // merely a matter of pressing too early.
  Load("PreparationScene", 3.0f);
  Press("Down");
  Press("Return");
  EXPECT_EQ(Focused(), "(none)");
}

TEST_F(MainMenuTest, ADoubleTapTurnsOnePageAndTheLastPageComesBackUntilTheMenuIsChosen) {
  Load("Cutscene", 1.1f);
  auto* story = world.FindObjectOfType<game::CutsceneStoryManager>();
  ASSERT_TRUE(story);
  EXPECT_TRUE(Active("Story Page 1"));
  EXPECT_TRUE(Active("Button-Skip"));
  int clicks = Cues("Click");
  story->ShowNextObject();
  Run(0.3f);
  // This tap comes 0.3 seconds after the first, while page 1 is still on its way out. It is heard
  // but must not ask for another page, which the index of 1 below confirms.
  story->ShowNextObject();
  EXPECT_EQ(Cues("Click"), clicks + 2) << "the second tap still clicks";
  Run(0.4f);
  EXPECT_FALSE(Active("Story Page 1"));
  // Now 1.7 seconds after the first tap, when page 2 is up. Had both taps counted, page 3 would be
  // active or the index would be 2.
  Run(1.0f);
  EXPECT_TRUE(Active("Story Page 2"));
  EXPECT_FALSE(Active("Story Page 3"));
  EXPECT_EQ(story->currentIndex, 1);

  Run(1.0f);
  story->ShowNextObject();
  Run(1.6f);
  EXPECT_TRUE(Active("Story Page 3"));
  Run(0.5f);
  story->ShowNextObject();  // the last page's own change: hide, wait, show the same page again
  // At 0.6 seconds the page and its button are hidden; at 1.6 the page is back. The index stays at
  // 2, the last of the three pages, and the scene does not change by itself.
  Run(0.6f);
  EXPECT_FALSE(Active("Story Page 3"));
  EXPECT_FALSE(Active("Button-Next-3"));
  Run(1.0f);
  EXPECT_TRUE(Active("Story Page 3"));
  EXPECT_EQ(story->currentIndex, 2);
  EXPECT_EQ(world.activeSceneName(), "Cutscene");

  story->NextToMainMenu();
  // Brackets the scene change: still the cutscene 0.9 seconds after the call, the menu by 1.1.
  Run(0.9f);
  EXPECT_EQ(world.activeSceneName(), "Cutscene");
  Run(0.2f);
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

TEST_F(MainMenuTest, ThirtyCharactersTypeInThreeSecondsWithThirtySoundsAndNeverTwoAFrame) {
  struct Case {
    float frame;
    float seconds;
    int typed;
  };
  // At 10 characters a second, 2.9 seconds give 29 and 3 give all 30, and a fourth second adds
  // nothing. With frames of 0.25 seconds, 3 seconds are 12 frames; 30 characters would be due, but
  // one a frame gives 12.
  for (const Case& c : {Case{0.1f, 2.9f, 29}, Case{0.1f, 3.0f, 30}, Case{0.1f, 4.0f, 30}, Case{0.25f, 3.0f, 12}}) {
    SCOPED_TRACE(testing::Message() << c.frame << " s frames, " << c.seconds << " s");
    world.Clear();
    // No frame may run before the text and speed are replaced below, or characters of the shipped
    // text would already be typed. It also keeps the previous case's frame length from being used
    // here.
    Load("Cutscene", 0.0f);
    eng::Object* label = world.Find("Story Text 1");
    auto* typing = label->GetComponent<game::UITextMeshTypingEffect>();
    typing->fullText = "Thirty characters, one by one.";
    ASSERT_EQ(typing->fullText.size(), 30u);
    typing->typingSpeed = 10;
    frameSeconds = c.frame;
    int before = Cues("Typing");
    Run(c.seconds);
    EXPECT_EQ(typing->currentIndex, c.typed);
    // One sound for each character typed, taken as a difference because the event list goes on
    // growing across the cases.
    EXPECT_EQ(Cues("Typing") - before, c.typed);
    // Cutting by bytes is right here because the sentence is plain ASCII, one byte to a character.
    EXPECT_EQ(label->GetComponent<eng::ui::Text>()->text, typing->fullText.substr(0, std::size_t(c.typed)));
  }
}

// The index counts UTF-16 units while the text is stored as UTF-8. The three characters take 1, 2
// and 4 bytes but 1, 1 and 2 units, so the index goes 1, 2, 4. It never rests on 3, which would be
// half of the gem.
TEST_F(MainMenuTest, TypingCountsUtf16UnitsAndTypesACharacterWhole) {
  Load("Cutscene", 0.0f);
  eng::Object* label = world.Find("Story Text 1");
  auto* typing = label->GetComponent<game::UITextMeshTypingEffect>();
  typing->fullText = "a\xC3\xA9\xF0\x9F\x92\x8E";  // a, é, and a gem above the basic plane
  typing->typingSpeed = 10;
  frameSeconds = 0.1f;
  Run(0.2f);
  EXPECT_EQ(typing->currentIndex, 2);
  EXPECT_EQ(typing->currentText, "a\xC3\xA9");
  Run(0.1f);
  EXPECT_EQ(typing->currentIndex, 4) << "two units for the gem";
  EXPECT_EQ(typing->currentText, typing->fullText);
  // Typing has reached the end of the text, so further frames must leave the index alone.
  Run(0.5f);
  EXPECT_EQ(typing->currentIndex, 4);
}

}  // namespace
