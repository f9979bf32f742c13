// What a dying enemy leaves when the player carries the items, as the shipped
// enemy templates name it: the healing and shielding auras with the strength
// the stats holder gives them, the curse corpses and their blasts, the thorns
// hunting the next enemy, and the boss's corpse. Each is followed to where it
// acts: the character healed or shielded by the aura's own amount, another
// enemy hurt by the blast or the thorns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Items/ItemsSpawnedAuras.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

constexpr const char* kEnemy = "Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json";

class ItemAfterEffectsTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UsePhysics();
    // The shipped settings come before the objects, because the floor and the character look up
    // their layers by name.
    UseShippedSettings();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));
    UseAnimation();
    eng::Object* floor = world.CreateObject("Floor");
    floor->SetTag("Ground");
    floor->SetLayer(eng::NameToLayer("Ground"));
    // A box one unit high centred at -0.5 has its top at y = 0, the height at which the enemies
    // are spawned. At 80 wide it reaches from -40 to 40, so it also lies under the character at
    // -30.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider2D>()->SetSize({80, 1});

    // The character far off: a kinematic capsule that auras meet, and its stats holder.
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    player->SetLayer(eng::NameToLayer("Player"));
    player->transform().SetPosition({-30, 0, 0});
    // A kinematic body is not moved by gravity or by collisions, so the character stays where the
    // test puts it.
    player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    auto* capsule = player->AddComponent<eng::CapsuleCollider2D>();
    capsule->SetSize({0.6f, 1.6f});
    // Raising the 1.6 high capsule by half its height puts its lower end at the object's origin,
    // so the position of the object is that of its feet.
    capsule->SetOffset({0, 0.8f});
    health = player->AddComponent<game::PlayerHealth>();
    auto* attack = player->AddComponent<game::PlayerAttack>();  // the enemy body reads blows through it
    eng::Object* body = world.CreateObject("Body", player);
    body->SetTag("PlayerBody");
    stats = body->AddComponent<game::PlayerStatsCalculator>();
    health->playerStats = stats;
    attack->playerStats = stats;
    // The components start in this frame, and the values are set after it so that starting cannot
    // replace them. Health at 40 of 100 and shield at 0 of 50 leave both auras something to
    // restore.
    RunFrames(1);
    attack->SetupDamage(60, 100);
    stats->maxDamage = 100;
    stats->maxHealth = 100;
    stats->maxShield = 50;
    health->maxHealth = 100;
    health->currentHealth = 40;
    health->maxShield = 50;
    health->currentShield = 0;
  }
  // Rebuilds the whole world between the cases of a table. Pointers taken before the call are dead
  // afterwards; SetUp assigns the fixture's own members anew, so the stats have to be set after
  // this call.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // A shipped enemy, started, then killed outright.
  eng::Object* Kill(eng::Vec3 at) {
    eng::Object* enemy = Spawn(kEnemy, at);
    RunFrames(2);
    auto* part = enemy->GetComponent<game::EnemyHealth>();
    // The damage equals the enemy's own maximum, so one blow kills whatever the template's health
    // is. The object is not removed at once, and callers may still read it directly after the
    // kill.
    part->TakeDamage({.damage = part->maxHealth, .noExp = true});
    return enemy;
  }

  eng::Object* player = nullptr;
  game::PlayerHealth* health = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;
};

TEST_F(ItemAfterEffectsTest, TheAurasCarryTheirStrengthToTheCharacter) {
  struct Case {
    const char* aura;
    bool weepingFig;
    std::int32_t health, shield;  // after the first tick inside
  };
  // Each row expects only its own bar to change: the fig heals from 40 to 47 and leaves the shield
  // at 0, while the furnace raises the shield from 0 to 7 and leaves the health at 40.
  const Case cases[] = {{"Items-Weeping Fig Aura(Clone)", true, 47, 0}, {"Items-Furnace Aura(Clone)", false, 40, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aura);
    Fresh();
    stats->weepingFig = c.weepingFig;
    stats->weepingChanceSpawn = 100;
    stats->weepingFigHealsPerSecond = 7;
    stats->furnace = !c.weepingFig;
    stats->furnaceChanceSpawn = 100;
    stats->furnaceShieldPerSecond = 7;
    Kill({0, 0, 0});
    RunFor(2.1f);
    const auto auras = Named(c.aura);
    ASSERT_EQ(auras.size(), 1u);
    EXPECT_EQ(auras[0]->GetComponent<game::ItemsSpawnedAuras>()->amount, 7) << "no longer +0";
    RunFor(0.5f);  // the aura shows
    const eng::Vec3 at = auras[0]->transform().position();
    // The character stood 30 units off until now, so nothing was restored early. Three frames are
    // enough for the overlap and its first tick but not for a second one, which would give 54 or
    // 14.
    player->transform().SetPosition({at.x, at.y, 0});
    RunFrames(3);
    EXPECT_EQ(health->currentHealth, c.health);
    EXPECT_EQ(health->currentShield, c.shield);
  }
}

TEST_F(ItemAfterEffectsTest, ACurseCorpseTakesTheBodyAndItsBlastHurtsTheEnemyBeside) {
  struct Case {
    const char* corpse;
    const char* blast;
    // Pointers to members let one loop set different fields for each curse. They are applied to
    // the stats pointer after Fresh, and so to the newly built holder.
    float game::PlayerStatsCalculator::*chance;
    std::int32_t game::PlayerStatsCalculator::*percent;
  };
  const Case cases[] = {
      {"Corpse-Curse of Dynamite(Clone)", "Explosions-Circle-Curse of Dynamite Player(Clone)",
       &game::PlayerStatsCalculator::curseOfDynamiteChance,
       &game::PlayerStatsCalculator::curseOfDynamiteDamagePercentage},
      {"Corpse-Curse of Boreas(Clone)", "Explosions-Circle-Ice Curse of Boreas(Clone)",
       &game::PlayerStatsCalculator::curseOfBoreasChance, &game::PlayerStatsCalculator::curseOfBoreasDamagePercentage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corpse);
    Fresh();
    stats->*c.chance = 1.1f;
    stats->*c.percent = 50;
    // The neighbour is spawned first, one unit from where the other enemy dies. The two frames
    // inside Kill let it start as well, before its health is read.
    eng::Object* beside = Spawn(kEnemy, {1, 0, 0});
    eng::Object* dying = Kill({0, 0, 0});
    const auto corpses = Named(c.corpse);
    ASSERT_EQ(corpses.size(), 1u);
    EXPECT_EQ(corpses[0]->GetComponent<eng::SpriteRenderer>()->sprite,
              dying->GetComponent<eng::SpriteRenderer>()->sprite)
        << "the corpse shows the body";
    // The corpse has taken over the picture, so the dying enemy must stop drawing its own, or the
    // body would be seen twice.
    EXPECT_FALSE(dying->GetComponent<eng::SpriteRenderer>()->enabled());
    auto* victim = beside->GetComponent<game::EnemyHealth>();
    // Read after the kill and before the blast, so that the loss measured below falls within the
    // corpse's wait and explosion.
    const std::int32_t before = victim->currentHealth;
    RunFor(0.7f);
    EXPECT_EQ(Named(c.blast).size(), 1u);
    EXPECT_LT(victim->currentHealth, before) << "the blast is a player projectile the enemy body knows";
    RunFor(1);
    EXPECT_TRUE(Named(c.corpse).empty());
    EXPECT_TRUE(Named(c.blast).empty());
  }
}

TEST_F(ItemAfterEffectsTest, ThornsHuntTheNextEnemy) {
  stats->curseOfThorns = true;
  stats->curseOfThornsAmount = 3;
  stats->cursedOfThornsDamage = 4;
  eng::Object* next = Spawn(kEnemy, {6, 0, 0});
  RunFrames(2);
  auto* victim = next->GetComponent<game::EnemyHealth>();
  // Set after the enemy has started, so the values are not replaced. With 1000 health it survives
  // the thorns, whose total is only 3 x 4 = 12.
  victim->maxHealth = victim->currentHealth = 1000;
  Kill({0, 0, 0});
  RunFor(2.1f);
  EXPECT_EQ(Named("Projectiles-Thorns(Clone)").size(), 3u);
  RunFor(3);
  EXPECT_TRUE(Named("Projectiles-Thorns(Clone)").empty()) << "each spent on the enemy";
  // The comparison allows for more damage than that, so it proves at least the full 12 and does
  // not depend on nothing else hurting the enemy.
  EXPECT_LE(victim->currentHealth, 1000 - 3 * 4) << "three thorns landed";
}

TEST_F(ItemAfterEffectsTest, ABossLeavesItsCorpse) {
  eng::Object* boss = Spawn("Templates/Enemies/Jungle/Enemy-Jungle-Boss.template.json", {0, 0, 0});
  RunFrames(2);
  auto* part = boss->GetComponent<game::EnemyHealth>();
  part->TakeDamage({.damage = part->maxHealth, .noExp = true});
  RunFor(3);
  EXPECT_EQ(Named("BossCorpse-Jungle(Clone)").size(), 1u);
}

}  // namespace
