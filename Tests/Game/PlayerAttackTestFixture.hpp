#pragma once
// The motor's small stage and character (PlayerMovementTestFixture.hpp) armed
// as the character templates arm it: the attack point and the slide attack's
// centre, the attack stance on the shipped animator, the attack itself on the
// enemy layer, a main camera that shakes, and a sound table with the attack
// and item cues. Enemies are stand-ins built in place: an object tagged
// "Enemies" on the enemy layer with a trigger capsule (so slides pass through
// it), its status and health, and a body trigger on a child. The random
// source is seeded per test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Util/Random.hpp"
#include "PlayerMovementTestFixture.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Player/CharacterAttackStance.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerProjectilesRangeAttack.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"

namespace attacktest {

using movementtest::CharacterShape;

inline CharacterShape Shape(const std::string& character) {
  CharacterShape shape;
  shape.name = "Character-" + character;
  shape.controller = "Animations/Characters/" + character + ".controller.json";
  return shape;
}

class AttackFixture : public movementtest::MovementFixture {
 protected:
  static constexpr eng::Vec3 kAttackPoint{0.7f, 0.9f, 0};
  static constexpr eng::Vec3 kSlideCentre{0.3f, 0.6f, 0};
  static constexpr float kAttackRange = 0.8f;

  void SetUp() override {
    MovementFixture::SetUp();
    ASSERT_TRUE(eng::LoadLayerSettings("Settings/Layers.json"));
    eng::Rng().Seed(20261223);
  }

  // The stage and a character armed for attacks; `at` is where it stands.
  void BuildArmed(const CharacterShape& shape = {}, eng::Vec3 at = {0, 0, 0}, bool ranged = false) {
    Build(shape, at);
    stats->minDamage = 10;
    stats->maxDamage = 15;
    SetAttackDelay(0.5f);
    stats->knockbackForce = 50;

    attackPoint = world.CreateObject("AttackPosition", player);
    attackPoint->transform().SetLocalPosition(kAttackPoint);
    slideCentre = world.CreateObject("SlideAttackPosition", player);
    slideCentre->transform().SetLocalPosition(kSlideCentre);
    BuildSounds();

    stance = player->AddComponent<game::CharacterAttackStance>();
    attack = player->AddComponent<game::PlayerAttack>();
    attack->playerStats = stats;
    attack->playerMovement = movement;
    attack->playerAbilities = abilities;
    attack->charAttackStance = stance;
    attack->characterController = controller;
    attack->attackPos = attackPoint;
    attack->bodyCollider = slideCentre;
    attack->attackRange = kAttackRange;
    attack->characterRangeAttack = ranged;
    attack->whatIsEnemies = eng::LayerMaskOf({"Enemies"});

    eng::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    shake = camera->AddComponent<game::CameraShake>();
    shake->duration = 0.2f;
    shake->animationCurve.keys = {{0, 0.25f}, {1, 0}};
  }

  // The derived attack delay, outside berserk too.
  void SetAttackDelay(float seconds) { stats->delayAttack = stats->wasDelayAttack = seconds; }

  // A stand-in enemy whose capsule is centred at `centre`. Without health it
  // neither dies of its blows nor starts routines of its own.
  eng::Object* MakeEnemy(const std::string& name, eng::Vec2 centre, bool withHealth = false) {
    eng::Object* enemy = world.CreateObject(name);
    enemy->SetTag("Enemies");
    enemy->SetLayer(eng::NameToLayer("Enemies"));
    enemy->transform().SetPosition({centre.x, centre.y, 0});
    auto* capsule = enemy->AddComponent<eng::CapsuleCollider2D>();
    capsule->SetSize({0.6f, 1.6f});
    capsule->SetIsTrigger(true);
    enemy->AddComponent<game::EnemyStatus>();
    if (withHealth) enemy->AddComponent<game::EnemyHealth>();
    eng::Object* bodyPart = world.CreateObject("Body", enemy);
    bodyPart->SetTag("EnemiesBody");
    bodyPart->SetLayer(eng::NameToLayer("EnemiesBody"));
    auto* trigger = bodyPart->AddComponent<eng::CapsuleCollider2D>();
    trigger->SetSize({0.6f, 1.6f});
    trigger->SetIsTrigger(true);
    return enemy;
  }

  // Something else on the enemy layer: no enemy status and not tagged as an enemy.
  eng::Object* MakeStranger(const std::string& name, eng::Vec2 centre) {
    eng::Object* thing = world.CreateObject(name);
    thing->SetLayer(eng::NameToLayer("Enemies"));
    thing->transform().SetPosition({centre.x, centre.y, 0});
    thing->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    return thing;
  }

  // In front of the attack point of a character standing at the origin facing right.
  eng::Vec2 InReach(float dx = 0) const { return {kAttackPoint.x + dx, kAttackPoint.y}; }

  // One press of the attack control, as the gameplay controller forwards it, then a frame.
  void PressAttack() {
    attack->CallOperation("AttackButton");
    Frames(1);
  }

  // How many timed routines `act` starts: the world numbers them one by one.
  int RoutinesStartedBy(const std::function<void()>& act) {
    const eng::RoutineId before = attack->StartRoutine(Nothing());
    act();
    const eng::RoutineId after = attack->StartRoutine(Nothing());
    return static_cast<int>(after - before) - 1;
  }

  eng::AssetRef<eng::Template> LoadTemplate(const std::string& path) {
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(path, error);
    EXPECT_EQ(error, "") << path;
    return tmpl;
  }

  std::vector<eng::Object*> Named(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->name() == name) out.push_back(o.get());
    return out;
  }

 public:
  eng::Object* attackPoint = nullptr;
  eng::Object* slideCentre = nullptr;
  game::CharacterAttackStance* stance = nullptr;
  game::PlayerAttack* attack = nullptr;
  game::CameraShake* shake = nullptr;
  game::AudioManager* attackSounds = nullptr;

 private:
  static eng::Routine Nothing() { co_return; }

  // The player's table with the cues of the attack and the item projectiles.
  void BuildSounds() {
    eng::Object* table = world.CreateObject("PlayerSounds", player);
    table->SetActive(false);
    attackSounds = table->AddComponent<game::AudioManager>();
    for (const char* cue : {"SFX-Attack", "SFX-Boomerang", "SFX-AttackBow", "SFX-Cannon", "SFX-Wisp", "SFX-Thunder"}) {
      game::Sounds entry;
      entry.name = cue;
      entry.clip = {eng::AudioClip::FromSamples(std::vector<int16_t>(100), 1000)};
      attackSounds->sounds.push_back(entry);
    }
    table->SetActive(true);
    health->audioManager = attackSounds;
  }
};

}  // namespace attacktest
