/*
 * Builds a small game scene for each test and leaves its parts within reach as plain pointers.
 * SetUp creates the tracker and the player and runs one frame; a test then calls MakeEnemy, which
 * assembles an enemy, runs another frame and fills the enemy pointers. From there a test changes
 * fields or calls methods directly, advances the world, and checks the result through those
 * pointers or by searching the world for spawned objects by name. The world owns every object, so
 * a pointer must not be used after its object is destroyed.
 */
#pragma once
// An enemy in front of a player: the enemy's health, status, behaviour (kept
// still), body trigger, animator with the hit-pose and death parameters, and
// small stand-in templates for its popups, splatters, coins and the item
// after-effects; the player's attack, health, level, abilities, item
// particles and stats holder; the achievements tracker. Preferences live in
// an in-memory store per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Anim/AnimatorController.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/DamagePopup.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerLevel.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace enemytest {

// Ten frames make one game second. The value has no exact float form, so times summed over several
// frames need a tolerance when compared.
constexpr float kFrame = 0.1f;

inline eng::AssetRef<eng::Template> MakeTemplate(const eng::Json& root) {
  return std::make_shared<eng::Template>(root, "test");
}

// A template of one plain object of that name.
inline eng::AssetRef<eng::Template> NamedTemplate(const std::string& name) { return MakeTemplate({{"name", name}}); }

// An aggregate with defaults, so a test names only what differs, as in MakeEnemy({.maxHealth =
// 1000}). Designated initializers must follow the order of the fields here.
struct EnemyKind {
  // A static enemy gets no EnemyBehaviour, so the fixture's behaviour pointer is not set for it,
  // and maxEnemyDamage and facingRight have no effect.
  bool isStatic = false;
  bool boss = false;
  std::int32_t maxHealth = 100;
  std::int32_t maxEnemyDamage = 30;
  bool facingRight = true;
};

class EnemyFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;

    eng::Object* trackerObject = world.CreateObject("AchievementsManager");
    trackerObject->SetTag("AchievementsManager");
    tracker = trackerObject->AddComponent<game::AchievementsManager>();

    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    player->transform().SetPosition({-1, 0, 0});
    attack = player->AddComponent<game::PlayerAttack>();
    playerHealth = player->AddComponent<game::PlayerHealth>();
    playerHealth->maxHealth = 100;
    playerHealth->maxShield = 20;
    level = player->AddComponent<game::PlayerLevel>();
    abilities = player->AddComponent<game::PlayerAbilities>();
    particles = player->AddComponent<game::PlayerItemsParticlesEffects>();
    eng::Object* body = world.CreateObject("Body", player);
    body->SetTag("PlayerBody");
    stats = body->AddComponent<game::PlayerStatsCalculator>();
    attack->playerStats = stats;
    world.Frame(kFrame);  // the player starts
    // Set after the starting frame, so the start cannot replace it. Half of the maximum leaves
    // room to see both healing and damage.
    playerHealth->currentHealth = 50;
  }

  // The enemy starts on the next frame (its health fills then).
  game::EnemyHealth* MakeEnemy(const EnemyKind& kind = {}) {
    // A second call points the fixture at the new enemy; the earlier one stays in the world and
    // still counts in searches by name.
    enemy = world.CreateObject("Enemy");
    // Inactive until every component is added and wired, so that activation below finds the enemy
    // complete.
    enemy->SetActive(false);
    enemy->SetTag("Enemies");
    rigidbody = enemy->AddComponent<eng::Rigidbody2D>();
    // Without gravity the enemy does not fall while frames run.
    rigidbody->SetGravityScale(0);
    sprite = enemy->AddComponent<eng::SpriteRenderer>();
    animator = enemy->AddComponent<eng::Animator>();
    std::string error;
    // One state and no transitions: code can set both parameters, but the animator stays in Idle.
    animator->SetController(eng::AnimatorController::FromJson(
        {{"parameters", {{{"name", "Damaged"}, {"type", "bool"}}, {{"name", "isDead"}, {"type", "trigger"}}}},
         {"states", {{{"name", "Idle"}}}},
         {"transitions", eng::Json::array()}},
        error));
    status = enemy->AddComponent<game::EnemyStatus>();
    status->enemySpriteRenderer = sprite;
    status->enemiesBoss = kind.boss;
    status->freezeEffects = NamedTemplate("FreezeEffect");
    if (!kind.isStatic) {
      behaviour = enemy->AddComponent<game::EnemyBehaviour>();
      behaviour->anim = animator;
      behaviour->rigidbody = rigidbody;
      behaviour->enemiesBoss = kind.boss;
      behaviour->maxEnemyDamage = kind.maxEnemyDamage;
      behaviour->isFacingRight = kind.facingRight;
      // Both speeds start equal, which gives slows a known base: a slowAmount of 2 leaves 5 - 2 =
      // 3, one of 8 leaves 0, and the end of the slow brings back 5.
      behaviour->moveSpeed = behaviour->initMoveSpeed = 5;
      behaviour->SetEnabled(false);  // stands still: these tests are about its health
    }
    health = enemy->AddComponent<game::EnemyHealth>();
    health->maxHealth = kind.maxHealth;
    // The label sits on a child object, which is why LastPopupLabel searches the children.
    health->damagePopup =
        MakeTemplate({{"name", "DamagePopup"},
                      {"components", {{{"type", "DamagePopup"}}}},
                      {"children", {{{"name", "Text"}, {"components", {{{"type", "FloatingText"}}}}}}}});
    health->bloodSplatter = NamedTemplate("Blood");
    health->iceSplatter = NamedTemplate("Ice");
    health->money = MakeTemplate({{"name", "Money"}, {"components", {{{"type", "MoneyCoins"}}}}});
    health->thorns = NamedTemplate("Thorns");
    health->weepingFig = NamedTemplate("WeepingFig");
    health->furnace = NamedTemplate("Furnace");
    health->curseOfDynamiteCorpse = NamedTemplate("DynamiteCorpse");
    health->curseOfBoreasCorpse = NamedTemplate("BoreasCorpse");
    health->bossCorpse = NamedTemplate("BossCorpse");
    eng::Object* bodyObject = world.CreateObject("Body", enemy);
    bodyObject->SetTag("EnemiesBody");
    bodyCollider = bodyObject->AddComponent<game::EnemyBodyCollider>();
    bodyCollider->enemiesStatic = kind.isStatic;
    bodyCollider->SetEnabled(false);
    enemy->SetActive(true);
    world.Frame(kFrame);
    return health;
  }

  // Something touching the enemy: an object with a trigger collider.
  eng::Collider2D& Toucher(const std::string& name, const std::string& tag = "Untagged") {
    eng::Object* o = world.CreateObject(name);
    o->SetTag(tag);
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetIsTrigger(true);
    return *box;
  }

  // The match is exact, so a spawned copy needs its "(Clone)" suffix. Objects already marked for
  // destruction are still in the world's list and are skipped.
  std::vector<eng::Object*> ObjectsNamed(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
  }
  size_t Count(const std::string& name) const { return ObjectsNamed(name).size(); }

  // The label of the newest damage number.
  eng::ui::FloatingText* LastPopupLabel() const {
    // Taking the last match as the newest relies on the world listing objects in creation order.
    const auto popups = ObjectsNamed("DamagePopup(Clone)");
    if (popups.empty()) return nullptr;
    return popups.back()->GetComponentInChildren<eng::ui::FloatingText>(true);
  }

  size_t ParticleRequests(const std::string& itemsName) const {
    size_t n = 0;
    for (const auto& r : particles->recentRequests)
      if (r.itemsName == itemsName) ++n;
    return n;
  }

  game::AchievementsManager* tracker = nullptr;
  eng::Object* player = nullptr;
  game::PlayerAttack* attack = nullptr;
  game::PlayerHealth* playerHealth = nullptr;
  game::PlayerLevel* level = nullptr;
  game::PlayerAbilities* abilities = nullptr;
  game::PlayerItemsParticlesEffects* particles = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;

  // Null until MakeEnemy runs; GoogleTest builds a new fixture for each test, so nothing carries
  // over.
  eng::Object* enemy = nullptr;
  eng::Rigidbody2D* rigidbody = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
  eng::Animator* animator = nullptr;
  game::EnemyStatus* status = nullptr;
  game::EnemyBehaviour* behaviour = nullptr;
  game::EnemyHealth* health = nullptr;
  game::EnemyBodyCollider* bodyCollider = nullptr;
};

}  // namespace enemytest
