#pragma once
// A stage's end as the game builds it: the shipped "Crystal-Portal" on a
// floor, a gameplay controller (GameManager, MoneyManager, Timer and the
// objective line), the gameplay canvas's fade and HUD, and the shipped
// character a few steps from the portal, in a scene named "Stage1-1".
#include <gtest/gtest.h>

#include <string>

#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MainMenu/BlackScreenTransition.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Player/PlayerInteract.hpp"
#include "Scripts/Timer.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace gametest {

class CrystalPortalFixture : public GameWorldFixture {
 protected:
  static constexpr float kPortalX = 10;
  static constexpr float kFloorY = 0;

  void SetUp() override {
    GameWorldFixture::SetUp();
    UsePhysics();
    UseShippedSettings();
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json"));
    UseAnimation();
    eng::RegisterRenderAssetLoaders();
    UseNamedScenes();
    world.LoadSceneNow(scene);
  }

  // Everything but the portal and the player; `Build` adds those.
  void BuildStage() {
    eng::Object* floor = world.CreateObject("Floor");
    floor->SetTag("Ground");
    floor->SetLayer(eng::NameToLayer("Ground"));
    floor->transform().SetPosition({kPortalX, kFloorY - 0.5f, 0});
    floor->AddComponent<eng::BoxCollider2D>()->SetSize({80, 1});

    eng::Object* canvas = world.CreateObject("CanvasManager");
    hud = world.CreateObject("HUD", canvas);
    pauseMenu = canvas->AddComponent<game::UIPauseMenu>();
    pauseMenu->HUD = hud;
    if (auto overlayTemplate = eng::Assets().Load<eng::Template>("Templates/UI/BlackScreenTransition.template.json"))
      world.Instantiate(*overlayTemplate);
    if (eng::Object* overlay = game::BlackScreenTransition::Find(world)) overlay->SetActive(false);

    controller = world.CreateObject("GameManager", canvas);
    controller->SetTag("GameController");
    game = controller->AddComponent<game::GameManager>();
    money = controller->AddComponent<game::MoneyManager>();
    timer = controller->AddComponent<game::Timer>();
    objectives = controller->AddComponent<game::UIObjectivesText>();
    objectives->objectivesText = world.CreateObject("ObjectivesText", hud)->AddComponent<eng::ui::Text>();
    objectives->textGameplay = {"find", "fight", "go through", "stand in the aura", "defeat the last", "rebuilding"};
  }

  void Build(bool rebuilt = false) {
    BuildStage();
    portalObject = Copy("Templates/World/Crystal-Portal.template.json", {kPortalX, kFloorY, 0});
    ASSERT_TRUE(portalObject);
    portalObject->SetName("Crystal-Portal");  // as a stage names its copy
    portal = portalObject->GetComponent<game::CrystalPortal>();
    bosses = portalObject->GetComponent<game::CrystalPortalBosses>();
    portal->crystalPortalActivated = rebuilt;

    player = Copy("Templates/Characters/Character-Dual.template.json", {kPortalX - 6, kFloorY + 0.05f, 0});
    ASSERT_TRUE(player);
    player->SetName("Character-Dual");
    // The character and the canvas outlive the stage, as in a run.
    world.DontDestroyOnLoad(player);
    world.DontDestroyOnLoad(controller->root());
    interact = player->GetComponent<game::PlayerInteract>();
    RunFrames(3);
  }

  eng::Object* Copy(const std::string& path, eng::Vec3 at) {
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(path, error);
    EXPECT_TRUE(tmpl) << error;
    return tmpl ? world.Instantiate(*tmpl, at) : nullptr;
  }

  void PlacePlayer(float x) {
    player->transform().SetPosition({x, kFloorY + 0.05f, 0});
    if (auto* body = player->GetComponent<eng::Rigidbody2D>()) body->SetVelocity({0, 0});
  }
  void StandAtPortal() { PlacePlayer(kPortalX - 0.5f); }
  void StandAway() { PlacePlayer(kPortalX - 20); }

  // One interaction: interact held for a few frames, then let go.
  void Interact() {
    for (int i = 0; i < 3; ++i) {
      interact->InterractThings();
      world.Frame(frameSeconds);
    }
    interact->NotInterractThings();
    world.Frame(frameSeconds);
  }

  // Starts the fight and waits for the bosses; their own behaviour is switched
  // off, so a test decides when they die and they never hurt the player.
  void StartFightAndAwaitBosses() {
    StandAtPortal();
    RunFrames(2);
    Interact();
    ASSERT_TRUE(bosses->fightingBoss);
    RunFor(1.1f);
    ASSERT_TRUE(bosses->bossesArrived);
    for (auto& boss : bosses->enemyBossSpawned)
      if (eng::Object* o = boss.Get())
        if (auto* behaviour = o->GetComponent<game::EnemyBehaviour>()) behaviour->SetEnabled(false);
  }

  void KillBoss(std::size_t slot) {
    eng::Object* boss = bosses->enemyBossSpawned.at(slot).Get();
    ASSERT_TRUE(boss);
    auto* health = boss->GetComponent<game::EnemyHealth>();
    health->TakeDamage({.damage = health->maxHealth * 2, .directDamage = true});
  }

  int Plays(const std::string& cue) const {
    int n = 0;
    for (const auto& e : eng::AudioEvents())
      if (e.cue == cue && e.operation != "stop") ++n;
    return n;
  }

  std::string Objective() const { return objectives->objectivesText->text; }

  std::string scene = "Stage1-1";
  eng::Object* controller = nullptr;
  eng::Object* hud = nullptr;
  game::GameManager* game = nullptr;
  game::MoneyManager* money = nullptr;
  game::Timer* timer = nullptr;
  game::UIObjectivesText* objectives = nullptr;
  game::UIPauseMenu* pauseMenu = nullptr;
  // The shared fade overlay's black: 0 while it is hidden.
  float FadeAlpha() const {
    const eng::Object* overlay = game::BlackScreenTransition::Find(world);
    if (!overlay || !overlay->activeInHierarchy()) return 0;
    const auto* image = overlay->GetComponent<eng::ui::Image>();
    return image ? image->color.a : 0;
  }
  eng::Object* portalObject = nullptr;
  game::CrystalPortal* portal = nullptr;
  game::CrystalPortalBosses* bosses = nullptr;
  eng::Object* player = nullptr;
  game::PlayerInteract* interact = nullptr;
};

}  // namespace gametest
