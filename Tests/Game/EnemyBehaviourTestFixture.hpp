#pragma once
// A melee enemy standing on a floor, built as the Jungle templates build it
// (its sensors and weapon are trigger fixtures on the enemy's own body that
// keep their contacts to themselves), with the
// melee animation state machine from the content, and a player with a
// capsule and health some way off. Physics runs for real: the sensors notice
// the player by contact and the line of sight is a real ray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/Animation.hpp"
#include "Engine/Anim/Animator.hpp"
#include "Engine/Anim/AnimatorController.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Enemy/EnemyBackCollider.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyFrontCollider.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/EnemyWallCheck.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace enemybehaviourtest {

constexpr float kFrame = 1.0f / 50;  // one physics step a frame
constexpr int kPlayerLayer = 9;
constexpr int kEnemiesLayer = 13;
constexpr int kEnemiesBodyLayer = 14;
constexpr int kEnemyWeaponsLayer = 15;
constexpr int kGroundLayer = 6;
constexpr int kSensorLayer = 26;     // "EnemySensors"
constexpr int kWallCheckLayer = 27;  // "EnemyWallCheck"

class EnemyBehaviourFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    UsePhysics();
    eng::Physics2D::IgnoreLayerCollision(kPlayerLayer, kEnemiesLayer);
    UseAnimation();

    eng::Object* floor = world.CreateObject("Floor");
    floor->SetTag("Ground");
    floor->SetLayer(kGroundLayer);
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider2D>()->SetSize({200, 1});
  }

  // The player: its capsule (tag "Player"), a body trigger child with the stats holder, and its health.
  void MakePlayer(float x) {
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPosition({x, 0.05f, 0});
    playerBody = player->AddComponent<eng::Rigidbody2D>();
    playerBody->SetFreezeRotation(true);
    Capsule(*player, false);
    playerHealth = player->AddComponent<game::PlayerHealth>();
    playerHealth->maxHealth = 100;
    eng::Object* body = world.CreateObject("Body", player);
    body->SetTag("PlayerBody");
    body->SetLayer(kPlayerLayer + 1);
    stats = body->AddComponent<game::PlayerStatsCalculator>();
  }

  // A melee enemy at x facing right; `configure` may change the behaviour before it starts.
  template <typename Configure>
  void MakeEnemy(float x, Configure configure) {
    enemy = world.CreateObject("Enemy");
    enemy->SetActive(false);
    enemy->SetTag("Enemies");
    enemy->SetLayer(kEnemiesLayer);
    enemy->transform().SetPosition({x, 0.05f, 0});
    rigidbody = enemy->AddComponent<eng::Rigidbody2D>();
    rigidbody->SetFreezeRotation(true);
    capsule = Capsule(*enemy, false);
    enemy->AddComponent<eng::SpriteRenderer>();
    animator = enemy->AddComponent<eng::Animator>();
    std::string error;
    auto controller =
        eng::Assets().Load<eng::AnimatorController>("Animations/Enemies/Jungle-Melee.controller.json", error);
    EXPECT_TRUE(controller) << error;
    animator->SetController(controller);
    health = enemy->AddComponent<game::EnemyHealth>();
    health->maxHealth = 100;
    status = enemy->AddComponent<game::EnemyStatus>();
    behaviour = enemy->AddComponent<game::EnemyBehaviour>();
    behaviour->minEnemyDamage = 5;
    behaviour->maxEnemyDamage = 8;
    behaviour->attackDistance = 1.2f;
    behaviour->moveSpeed = 2;
    behaviour->timer = 1;
    behaviour->initDelayAttack = 1.5f;
    behaviour->rayCastLength = 4;
    behaviour->rayCastMask = 1u << kPlayerLayer;
    behaviour->m_WhatIsGround = 1u << kGroundLayer;
    behaviour->lifetimesEnemies = 1000;

    eng::Object* bodyObject = Child("Body", kEnemiesBodyLayer, {0, 0});
    bodyObject->SetTag("EnemiesBody");
    Capsule(*bodyObject, true);
    bodyCollider = bodyObject->AddComponent<game::EnemyBodyCollider>();
    bodyCollider->rigidbody = rigidbody;

    front = Sensor("FrontSensor", {2.2f, 0.8f}, {3.5f, 1.6f})->AddComponent<game::EnemyFrontCollider>();
    back = Sensor("BackSensor", {-1.6f, 0.8f}, {2.5f, 1.6f})->AddComponent<game::EnemyBackCollider>();
    eng::Object* wallCheckObject = Sensor("WallCheck", {0.55f, 0.7f}, {0.2f, 0.6f});
    wallCheckObject->SetLayer(kWallCheckLayer);
    wallCheck = wallCheckObject->AddComponent<game::EnemyWallCheck>();

    eng::Object* weaponObject = Sensor("Weapon", {0.75f, 0.8f}, {1.0f, 1.2f});
    weaponObject->SetTag("HitBoxEnemyWeapons");
    weaponObject->SetLayer(kEnemyWeaponsLayer);
    hitBox = weaponObject->GetComponent<eng::BoxCollider2D>();
    hitBox->SetEnabled(false);
    weapon = weaponObject->AddComponent<game::EnemyWeaponCollider>();
    weapon->boxCollider = hitBox;

    behaviour->m_GroundCheck = Child("GroundCheck", 0, {0, 0});
    behaviour->rayCast = Child("RayCast", 0, {0, 0.9f});
    behaviour->enemyWeaponCollider = weapon;
    configure(*behaviour);
    enemy->SetActive(true);
  }
  void MakeEnemy(float x) {
    MakeEnemy(x, [](game::EnemyBehaviour&) {});
  }

  // An enemy that never sets out on patrol: with nobody to chase it stands
  // where it is, its body held as between blows. Before it starts.
  static void StandStill(game::EnemyBehaviour& behaviour) { behaviour.initDelayPatrol = 1e9f; }

  // A fresh world for the next case of a table.
  void NextCase() {
    TearDown();
    SetUp();
  }

  // Frames until the condition holds (at most `limit` seconds); false when it never did.
  template <typename Condition>
  bool Until(Condition condition, float limit) {
    for (int i = static_cast<int>(limit / kFrame); i > 0; --i) {
      if (condition()) return true;
      world.Frame(kFrame);
    }
    return condition();
  }
  float EnemyX() const { return enemy->transform().position().x; }

  eng::Object* player = nullptr;
  eng::Rigidbody2D* playerBody = nullptr;
  game::PlayerHealth* playerHealth = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;

  eng::Object* enemy = nullptr;
  eng::Rigidbody2D* rigidbody = nullptr;
  eng::CapsuleCollider2D* capsule = nullptr;
  eng::Animator* animator = nullptr;
  game::EnemyHealth* health = nullptr;
  game::EnemyStatus* status = nullptr;
  game::EnemyBehaviour* behaviour = nullptr;
  game::EnemyBodyCollider* bodyCollider = nullptr;
  game::EnemyFrontCollider* front = nullptr;
  game::EnemyBackCollider* back = nullptr;
  game::EnemyWallCheck* wallCheck = nullptr;
  game::EnemyWeaponCollider* weapon = nullptr;
  eng::BoxCollider2D* hitBox = nullptr;

 private:
  eng::CapsuleCollider2D* Capsule(eng::Object& o, bool trigger) {
    auto* c = o.AddComponent<eng::CapsuleCollider2D>();
    c->SetSize({0.8f, 1.6f});
    c->SetOffset({0, 0.8f});
    c->SetIsTrigger(trigger);
    return c;
  }
  eng::Object* Child(const std::string& name, int layer, eng::Vec2 at) {
    eng::Object* o = world.CreateObject(name, enemy);
    o->SetLayer(layer);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    return o;
  }
  // A trigger box on the enemy's body whose contacts only the sensor hears.
  eng::Object* Sensor(const std::string& name, eng::Vec2 at, eng::Vec2 size) {
    eng::Object* o = Child(name, kSensorLayer, at);
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    box->SetReportsToBody(false);
    return o;
  }
};

}  // namespace enemybehaviourtest
