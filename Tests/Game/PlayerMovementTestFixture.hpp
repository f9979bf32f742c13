#pragma once
// A small stage for the character's motor: a floor from x -20 to 20 whose
// top is y 0, a wall whose face is x 5 (10 units tall, its top a ledge), and
// a character standing at the origin built as the character templates build
// it: body, capsule, ground and wall check points, the ledge trigger, the
// stats holder, health, abilities, status, a sound table with the movement
// cues, the shipped animator controller, and the landing event bound to the
// control side. Frames are 1/60 s under the physics step of 0.02 s, with
// gravity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Anim/Animation.hpp"
#include "Engine/Anim/Animator.hpp"
#include "Engine/Anim/AnimatorController.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioClip.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerLedgeCollider.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace movementtest {

inline constexpr int kGroundLayer = 6;
inline constexpr int kWallLayer = 7;
inline constexpr int kLedgeLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kWallFace = 5;  // the wall's left side
inline constexpr float kMoveSpeed = 40;

// What a character template sets on the motor and its body.
struct CharacterShape {
  std::string name = "Character-Kyudo";
  std::string controller = "Animations/Characters/Kyudo.controller.json";
  float capsuleWidth = 0.6f;
  float capsuleHeight = 1.6f;
  // The body is smooth, as the templates build it; the motor's feet grip the
  // floor instead, so it stops within half a unit of letting go and a slide
  // runs out after about four.
  float friction = 0;
  float groundFriction = 0.4f;
  eng::Vec3 groundCheck{0, 0, 0};
  eng::Vec3 wallCheck{0, 0.8f, 0};
  eng::Vec3 ledgeCheck{0.35f, 1.75f, 0};
  float ledgeCheckRadius = 0.15f;
};

class MovementFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    UsePhysics();
    for (auto [layer, name] : std::vector<std::pair<int, const char*>>{
             {kGroundLayer, "Ground"}, {kWallLayer, "Wall"}, {kLedgeLayer, "Ledge"}, {kPlayerLayer, "Player"}})
      eng::SetLayerName(layer, name);
    UseAnimation();
  }

  // ---- The stage ----

  eng::Object* MakeBlock(const std::string& name, const char* tag, int layer, eng::Vec2 centre, eng::Vec2 size,
                         float friction = 0.4f, bool trigger = false) {
    eng::Object* block = world.CreateObject(name);
    block->SetTag(tag);
    block->SetLayer(layer);
    block->transform().SetPosition({centre.x, centre.y, 0});
    auto* box = block->AddComponent<eng::BoxCollider2D>();
    box->SetSize(size);
    box->SetFriction(friction);
    box->SetIsTrigger(trigger);
    return block;
  }
  void BuildStage(const CharacterShape& shape = {}) {
    floor = MakeBlock("Floor", "Ground", kGroundLayer, {0, -0.5f}, {40, 1}, shape.groundFriction);
    wall = MakeBlock("Wall", "Wall", kWallLayer, {kWallFace + 0.5f, 5}, {1, 10}, shape.groundFriction);
    ledge = MakeBlock("Ledge", "Ledge", kLedgeLayer, {kWallFace + 0.5f, 9.5f}, {1, 1}, 0, /*trigger=*/true);
  }

  // ---- The character ----

  void BuildCharacter(eng::Vec3 at = {0, 0, 0}, const CharacterShape& shape = {}) {
    player = world.CreateObject(shape.name);
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->SetActive(false);
    player->transform().SetPosition(at);

    groundCheck = world.CreateObject("GroundCheck", player);
    groundCheck->transform().SetLocalPosition(shape.groundCheck);
    wallCheck = world.CreateObject("WallCheck", player);
    wallCheck->transform().SetLocalPosition(shape.wallCheck);
    eng::Object* ledgeObject = world.CreateObject("LedgeCheck", player);
    ledgeObject->SetLayer(kPlayerLayer);
    ledgeObject->transform().SetLocalPosition(shape.ledgeCheck);
    auto* ledgeShape = ledgeObject->AddComponent<eng::CircleCollider2D>();
    ledgeShape->SetRadius(shape.ledgeCheckRadius);
    ledgeShape->SetIsTrigger(true);
    ledgeCollider = ledgeObject->AddComponent<game::PlayerLedgeCollider>();
    // The player's sound table sits on the character itself: its health takes it from there.
    sounds = player->AddComponent<game::AudioManager>();
    for (const char* cue : {"SFX-Jump", "SFX-Landing", "SFX-Dash", "SFX-Walk"}) {
      game::Sounds entry;
      entry.name = cue;
      entry.clip = {eng::AudioClip::FromSamples(std::vector<int16_t>(100), 1000)};
      sounds->sounds.push_back(entry);
    }

    body = player->AddComponent<eng::Rigidbody2D>();
    body->SetFreezeRotation(true);
    capsule = player->AddComponent<eng::CapsuleCollider2D>();
    capsule->SetSize({shape.capsuleWidth, shape.capsuleHeight});
    capsule->SetOffset({0, shape.capsuleHeight / 2});
    capsule->SetFriction(shape.friction);
    animator = player->AddComponent<eng::Animator>();
    std::string error;
    animator->SetController(eng::Assets().Load<eng::AnimatorController>(shape.controller, error));
    EXPECT_EQ(error, "");
    controller = player->AddComponent<game::CharacterController2D>();
    health = player->AddComponent<game::PlayerHealth>();
    abilities = player->AddComponent<game::PlayerAbilities>();
    status = player->AddComponent<game::PlayerStatus>();
    stats = player->AddComponent<game::PlayerStatsCalculator>();
    movement = player->AddComponent<game::PlayerMovement>();

    controller->m_WhatIsGround = eng::LayerMaskOf({"Ground", "Wall"});
    controller->m_WhatIsWall = eng::LayerMaskOf({"Wall"});
    controller->m_GroundCheck = groundCheck;
    controller->wallCheck = wallCheck;
    controller->playerMovement = movement;
    controller->OnLandEvent.Add([this] {
      ++landings;
      if (movement) movement->OnLanding();
    });
    health->playerMovement = movement;
    abilities->playerHealth = health;
    status->playerStatsCalculator = stats;
    movement->playerStats = stats;
    movement->playerHealth = health;
    movement->charController = controller;
    movement->ledgeCollider = ledgeCollider;
    movement->playerAbilities = abilities;
    movement->anim = animator;
    player->SetActive(true);

    // The derived stats a character with two jumps and two slides carries.
    stats->moveSpeed = kMoveSpeed;
    stats->jumpQuota = 2;
    stats->slideQuota = 2;
  }

  void Build(const CharacterShape& shape = {}, eng::Vec3 at = {0, 0, 0}) {
    BuildStage(shape);
    BuildCharacter(at, shape);
  }

  // ---- Driving it ----

  // Frames of 1/60 s; `each` runs after every frame, as the controls do.
  void Frames(int count, const std::function<void()>& each = {}) {
    for (int i = 0; i < count; ++i) {
      world.Frame(kFrame);
      if (each) each();
      highest = std::max(highest, Position().y);
    }
  }
  void Seconds(float seconds, const std::function<void()>& each = {}) {
    Frames(static_cast<int>(seconds / kFrame + 0.5f), each);
  }
  // Lets the character settle on the floor and land.
  void Settle() { Seconds(0.5f); }
  void HoldRight(float seconds) {
    Seconds(seconds, [this] { movement->MovementButtonRight(); });
  }
  void HoldLeft(float seconds) {
    Seconds(seconds, [this] { movement->MovementButtonLeft(); });
  }
  // Frames until the character has left the ground and stands on it again (at most `limit` seconds).
  void UntilLanded(float limit = 5) {
    const int most = static_cast<int>(limit / kFrame);
    int i = 0;
    for (; i < most && controller->m_Grounded; ++i) Frames(1);
    for (; i < most && !controller->m_Grounded; ++i) Frames(1);
  }

  eng::Vec3 Position() const { return player->transform().position(); }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }
  eng::Vec2 Velocity() const { return body->velocity(); }
  int CuesPlayed(const std::string& cue) const {
    int n = 0;
    for (const auto& e : eng::AudioEvents())
      if (e.cue == cue) ++n;
    return n;
  }

  // Open to the cases of table tests, which set the stage up through them.
 public:
  eng::Object* floor = nullptr;
  eng::Object* wall = nullptr;
  eng::Object* ledge = nullptr;
  eng::Object* player = nullptr;
  eng::Object* groundCheck = nullptr;
  eng::Object* wallCheck = nullptr;
  eng::Rigidbody2D* body = nullptr;
  eng::CapsuleCollider2D* capsule = nullptr;
  eng::Animator* animator = nullptr;
  game::CharacterController2D* controller = nullptr;
  game::PlayerHealth* health = nullptr;
  game::PlayerAbilities* abilities = nullptr;
  game::PlayerStatus* status = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::PlayerLedgeCollider* ledgeCollider = nullptr;
  game::AudioManager* sounds = nullptr;
  int landings = 0;
  float highest = -1e9f;
};

}  // namespace movementtest
