// An enemy's behaviour: noticing the player ahead and behind, the chase and
// the strike, the attack rhythm and the melee combo, the charger's stun, what
// the player's death and the won boss fight do, the patrol lifetime, the
// difficulty's attack period, a chased target that disappears, and an enemy
// standing its ground against a walk into it while a blow still knocks it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Buildings Village Mode/VillageModeManager.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Tests/Game/EnemyBehaviourTestFixture.hpp"

namespace enemybehaviourtest {
namespace {

using game::CrystalPortalBosses;
using game::VillageModeManager;

// Runs one enemy at a time against a player, an ally or an obstacle and watches the public state
// of its behaviour: target, distance, chasing, cooling, indexNum. Most tests shorten its timings
// through the function given to MakeEnemy, then wait with Until for a state to appear or run a
// fixed time and measure positions. NextCase separates the cases of a loop. The later tests use
// the shipped jungle templates with the real layer and physics settings, where collisions between
// layers matter as well.
class EnemyBehaviourTest : public EnemyBehaviourFixture {
 protected:
  // One attack: the frame it started on, counted from the call of RecordAttacks, and the animation
  // state that frame left.
  struct Strike {
    int frame;
    std::string state;
  };
  // Runs until `count` attacks have started (or `limit` seconds), noting the
  // frame and animation state of each, and checking on every frame that an
  // attack comes exactly when the previous frame left a chance open outside
  // the cool-down.
  std::vector<Strike> RecordAttacks(int count, float limit) {
    std::vector<Strike> strikes;
    bool chanceOpen = false;
    for (int frame = 0; frame < static_cast<int>(limit / kFrame) && static_cast<int>(strikes.size()) < count; ++frame) {
      // indexNum changes with every attack, so comparing it before and after the frame shows
      // whether one started.
      const int before = behaviour->indexNum;
      // Read before the frame runs, because this is the state the enemy decides on during that
      // frame.
      const bool inRange = behaviour->distance < behaviour->attackDistance && behaviour->hit;
      world.Frame(kFrame);
      const bool attacked = behaviour->indexNum != before;
      // Compared only after the first strike and only while the player is in reach; the approach
      // and the first wind-up are not judged.
      if (inRange && !strikes.empty()) {
        EXPECT_EQ(attacked, chanceOpen) << "frame " << frame;
      }
      if (attacked) strikes.push_back({frame, animator->GetCurrentAnimatorStateInfo().name});
      // Taken after the frame and used in the next pass: what this frame leaves open must be
      // exactly what the next one uses.
      chanceOpen = behaviour->canAttack && !behaviour->cooling;
    }
    return strikes;
  }
};

TEST_F(EnemyBehaviourTest, APlayerBehindIsFacedChasedAndStruck) {
  // The enemy starts out facing right, so a player at -2.5 is behind it.
  MakePlayer(-2.5f);
  MakeEnemy(0);
  ASSERT_TRUE(Until([&] { return !behaviour->isFacingRight; }, 1)) << "turns to the player behind it";
  EXPECT_TRUE(enemy->transform().IsMirrored());
  ASSERT_TRUE(Until([&] { return behaviour->chasing; }, 1));
  const float startX = EnemyX();
  // indexNum reaches 1 with the first attack, by which time the enemy must have walked closer and
  // stopped chasing.
  ASSERT_TRUE(Until([&] { return behaviour->indexNum == 1; }, 4)) << "strikes once in reach";
  EXPECT_LT(EnemyX(), startX);
  EXPECT_LT(behaviour->distance, behaviour->attackDistance);
  EXPECT_FALSE(behaviour->chasing);
  // The strike frame of the animation opens the hit box; the player loses the rolled damage once.
  ASSERT_TRUE(Until([&] { return playerHealth->currentHealth < 100; }, 1));
  // A blow rolls 5 to 7, which leaves 93 to 95. Two hits would take at least 10 and fall below the
  // lower bound, so the range also proves a single hit.
  EXPECT_GE(playerHealth->currentHealth, 100 - 7);
  EXPECT_LE(playerHealth->currentHealth, 100 - 5);
  RunFor(0.4f);
  EXPECT_FALSE(hitBox->enabled()) << "the hit box closes after its window";
}

TEST_F(EnemyBehaviourTest, AnEnemyInReachAttacksAtTheFirstChanceAfterItsCoolDown) {
  struct Case {
    float period, coolDown;
  };
  // A cool-down longer than the period, one shorter than it, and the two equal.
  for (const Case c : {Case{0.5f, 1.2f}, Case{1.0f, 0.3f}, Case{0.3f, 0.3f}}) {
    SCOPED_TRACE("period " + std::to_string(c.period) + " cool-down " + std::to_string(c.coolDown));
    MakePlayer(1);
    // A dead player would end the attacks, so the player gets far more health than four blows can
    // take.
    playerHealth->maxHealth = 100000;
    MakeEnemy(0, [&](game::EnemyBehaviour& b) {
      b.initDelayAttack = c.period;
      b.timer = c.coolDown;
    });
    const std::vector<Strike> strikes = RecordAttacks(4, 12);
    // An ASSERT, because the gaps below are worked out from neighbouring entries.
    ASSERT_EQ(strikes.size(), 4u);
    for (size_t i = 1; i < strikes.size(); ++i) {
      const float gap = (strikes[i].frame - strikes[i - 1].frame) * kFrame;
      EXPECT_GE(gap, c.coolDown - kFrame);
      // A chance comes once per period, so the strike may fall up to one period after the
      // cool-down ends. With period 0.5 and cool-down 1.2 the gap lies between 1.2 s and 1.7 s,
      // give or take a few frames.
      EXPECT_LE(gap, std::max(c.coolDown, c.period) + c.period + 3 * kFrame);
    }
    NextCase();
  }
}

TEST_F(EnemyBehaviourTest, MeleeAttacksCycleThroughTheSixTriggers) {
  MakePlayer(1);
  playerHealth->maxHealth = 100000;
  MakeEnemy(0, [](game::EnemyBehaviour& b) {
    b.initDelayAttack = 0.3f;
    b.timer = 0.3f;
  });
  std::vector<std::string> states;
  // Seven strikes, one more than there are triggers, so the last must come back to Atk1.
  for (const Strike& s : RecordAttacks(7, 20)) states.push_back(s.state);
  EXPECT_EQ(states, (std::vector<std::string>{"Atk1", "Atk2", "Atk3", "Atk4", "Atk5", "Atk6", "Atk1"}));
}

TEST_F(EnemyBehaviourTest, AChargerStoppedByAWallOrASlopeIsStunnedTwoSecondsThenWalks) {
  for (const char* stop : {"Wall", "Ledge"}) {
    SCOPED_TRACE(stop);
    eng::Object* obstacle = world.CreateObject(stop);
    obstacle->SetTag(stop);
    // With a width of 0.4 the near face stands at 5.8. The box is a trigger and blocks nothing by
    // itself, so the enemy stops only because it reacts to the tag.
    obstacle->transform().SetPosition({6, 1, 0});
    auto* box = obstacle->AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.4f, 2});
    box->SetIsTrigger(true);
    // The player stands within the attack distance of 4 but well before the obstacle; the charge
    // runs on past it to 6.
    MakePlayer(2);
    playerHealth->maxHealth = 100000;
    MakeEnemy(0, [](game::EnemyBehaviour& b) {
      b.enemiesCharging = true;
      b.attackDistance = 4;
      b.moveSpeed = 5;
      b.initDelayAttack = 0.2f;
    });
    // Switched off first, so that finding it active during the charge shows the charge turned it
    // on.
    weapon->object().SetActive(false);
    ASSERT_TRUE(Until([&] { return behaviour->isCharging; }, 2));
    EXPECT_TRUE(weapon->object().activeSelf()) << "the charge carries its weapon";
    ASSERT_TRUE(Until([&] { return !behaviour->isCharging; }, 3)) << "the " << stop << " stops the charge";
    // The obstacle's near face, 5.8, less the 0.65 the enemy keeps from it: about 5.15. The
    // tolerance covers the distance walked in the frames around the stop.
    EXPECT_NEAR(EnemyX(), 6 - 0.2f - 0.65f, 0.25f);
    EXPECT_FALSE(weapon->object().activeSelf());
    // The charge's last walk lands in the physics step that follows the stop.
    world.Frame(kFrame);
    const float stunnedAt = EnemyX();
    // Starts at 1 for the frame just run, which already belongs to the stun.
    int stunnedFrames = 1;
    // The limit of 200 frames ends the loop if the enemy never recovers; the time check below then
    // fails instead of the test hanging.
    while (!behaviour->canWalk && stunnedFrames < 200) {
      world.Frame(kFrame);
      ++stunnedFrames;
      if (!behaviour->canWalk) {
        ASSERT_FLOAT_EQ(EnemyX(), stunnedAt) << "stands through the stun";
      }
    }
    EXPECT_NEAR(stunnedFrames * kFrame, 2.0f, 2 * kFrame) << "walks again after 2 s";
    NextCase();
  }
}

TEST_F(EnemyBehaviourTest, AChargeIntoThePlayersBodyStopsThereAsAtAWall) {
  eng::Physics2D::IgnoreLayerCollision(kPlayerLayer, kEnemiesLayer, false);  // bodies block, as in the game
  MakePlayer(3);
  playerHealth->maxHealth = 100000;
  MakeEnemy(0, [](game::EnemyBehaviour& b) {
    b.enemiesCharging = true;
    b.attackDistance = 4;
    b.moveSpeed = 5;
    b.initDelayAttack = 0.2f;
  });
  const float playerStart = static_cast<float>(player->transform().position().x);
  // The charge must first begin and then end against the body. No wall stands in the way, so only
  // the player can have stopped it.
  ASSERT_TRUE(Until([&] { return behaviour->isCharging; }, 2));
  ASSERT_TRUE(Until([&] { return !behaviour->isCharging; }, 2)) << "the player's body stops the charge";
  EXPECT_FALSE(behaviour->canWalk) << "stunned";
  EXPECT_LT(player->transform().position().x, playerStart + 0.5f) << "the player is not carried along";
}

TEST_F(EnemyBehaviourTest, ThePlayersDeathFreezesEnemiesAndLeavesBossesUnableToAttack) {
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss" : "enemy");
    // At 3 the player is noticed but not yet struck when it dies two frames later.
    MakePlayer(3);
    MakeEnemy(0, [&](game::EnemyBehaviour& b) { b.enemiesBoss = boss; });
    RunFrames(2);
    playerHealth->isDead = true;
    world.Frame(kFrame);  // the walk chosen before the death lands in this step
    const float x = EnemyX();
    // Gathered over all 150 frames, since an attack that starts and ends between two checks at the
    // end would be missed.
    bool attacked = false;
    for (int i = 0; i < 150; ++i) {
      world.Frame(kFrame);
      attacked = attacked || behaviour->attacking || behaviour->cooling;
    }
    EXPECT_FALSE(attacked);
    if (boss) {
      // The boss has closed the distance although its target is dead, yet the check above shows
      // that it never struck.
      EXPECT_LT(behaviour->distance, behaviour->attackDistance) << "a boss still walks up";
    } else {
      EXPECT_FLOAT_EQ(EnemyX(), x);
    }
    NextCase();
  }
}

TEST_F(EnemyBehaviourTest, AnEnemyPatrollingPastItsLifetimeVanishesUnlessABossOrInTheVillage) {
  struct Case {
    const char* name;
    bool boss, village, vanishes;
  };
  for (const Case c :
       {Case{"plain", false, false, true}, Case{"boss", true, false, false}, Case{"village", false, true, false}}) {
    SCOPED_TRACE(c.name);
    // The village flag sits on the object tagged GameController and is set before the enemy is
    // created, so the enemy meets it from its first frame.
    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    controller->AddComponent<VillageModeManager>()->villageGameMode = c.village;
    MakeEnemy(0, [&](game::EnemyBehaviour& b) {
      b.enemiesBoss = c.boss;
      // Patrol begins after about 0.1 s and the lifetime is 1 s, so the enemy is still there at
      // 0.5 s and must be gone by 1.5 s.
      b.lifetimesEnemies = 1;
      b.initDelayPatrol = 0.1f;
      b.despawnEffect = std::make_shared<eng::Template>(eng::Json{{"name", "Puff"}}, "test");
    });
    // The handle is kept because the enemy may be destroyed; the raw pointer must not be used
    // after that.
    eng::Handle<eng::Object> handle = enemy;
    RunFor(0.5f);
    EXPECT_TRUE(handle) << "not yet";
    EXPECT_TRUE(behaviour->patrol);
    RunFor(1.0f);
    EXPECT_EQ(!handle, c.vanishes);
    // An instantiated template gets "(Clone)" after its name. The effect must appear exactly when
    // the enemy vanishes, and not for the two that stay.
    EXPECT_EQ(world.Find("Puff(Clone)") != nullptr, c.vanishes);
    NextCase();
  }
}

TEST_F(EnemyBehaviourTest, AWonBossFightEndsEveryEnemyButTheBosses) {
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss" : "enemy");
    // A bare component under the name a stage gives its portal. No fight runs; setting the flag
    // stands for the win.
    auto* portal = world.CreateObject("Crystal-Portal")->AddComponent<game::CrystalPortalBosses>();
    MakeEnemy(0);
    status->enemiesBoss = boss;
    // The enemy lives through a few frames with the fight not yet won, which rules out a death
    // caused by the portal merely being there.
    RunFrames(3);
    EXPECT_FALSE(health->isDead);
    portal->fightingBossDone = true;
    RunFrames(2);
    EXPECT_EQ(health->isDead, !boss);
    NextCase();
  }
}

TEST_F(EnemyBehaviourTest, HarderDifficultiesShortenTheAttackPeriod) {
  struct Case {
    int difficulty;
    float period;
  };
  // From a base of 1.5 s, code 2 gives 1.5 * 0.8 = 1.2 and code 3 gives 1.5 * 0.5 = 0.75. Code 0,
  // no difficulty picked, keeps the base like code 1.
  for (const Case c : {Case{1, 1.5f}, Case{2, 1.2f}, Case{3, 0.75f}, Case{0, 1.5f}}) {
    SCOPED_TRACE(c.difficulty);
    // Stored before the enemy is made, because the period is shortened as the enemy starts up.
    store.SetInt("Difficulty", c.difficulty);
    MakeEnemy(0);
    EXPECT_FLOAT_EQ(behaviour->initDelayAttack, c.period);
    world.Destroy(enemy);
    RunFrames(1);
  }
}

TEST_F(EnemyBehaviourTest, AChasedTargetThatIsDestroyedIsDroppedAndNeverReadAgain) {
  constexpr int kTroopsLayer = 17;
  eng::Object* troop = world.CreateObject("Troops-Spear");
  troop->SetTag("Troops");
  troop->SetLayer(kTroopsLayer);
  troop->transform().SetPosition({3.5f, 0.05f, 0});
  troop->AddComponent<eng::Rigidbody2D>()->SetFreezeRotation(true);
  auto* troopCapsule = troop->AddComponent<eng::CapsuleCollider2D>();
  troopCapsule->SetSize({0.8f, 1.6f});
  troopCapsule->SetOffset({0, 0.8f});
  MakeEnemy(0, [&](game::EnemyBehaviour& b) {
    // The enemy's ray sees the troops' layer only, so nothing else can take the place of the lost
    // target.
    b.rayCastMask = 1u << kTroopsLayer;
    // Slow enough that the enemy is still chasing, and not yet striking, when the troop is
    // destroyed.
    b.moveSpeed = 0.5f;
  });
  ASSERT_TRUE(Until([&] { return behaviour->chasing; }, 1));
  EXPECT_EQ(behaviour->target.Get(), troop);
  world.Destroy(troop);
  RunFrames(1);
  // Measured one frame after the loss, so the last step of the chase does not count as movement.
  const float x = EnemyX();
  RunFrames(20);
  EXPECT_FALSE(behaviour->target);
  // The target, the ray's hit, the chase and the front zone each keep their own record of the
  // troop, and each must let go of it.
  EXPECT_FALSE(behaviour->hit);
  EXPECT_FALSE(behaviour->chasing);
  EXPECT_FALSE(front->playerInRange);
  EXPECT_LT(EnemyX() - x, 0.05f) << "no chase towards where the troop was";

  // A stomp whose target goes while the boss is in the air comes down where it is.
  MakePlayer(EnemyX() + 2);
  Until([&] { return behaviour->target.IsValid(); }, 1);
  ASSERT_TRUE(behaviour->target);
  const float beforeStomp = EnemyX();
  // Called directly, so the jump is under way when its target is destroyed on the next line.
  behaviour->Stomping();
  world.Destroy(player);
  RunFor(1);
  EXPECT_NEAR(EnemyX(), beforeStomp, 0.05f) << "not placed over the vanished target";
}

// A body that walks right at a player's pace, renewing its speed every physics step as the motor does.
class Shover : public eng::Component {
  ENG_COMPONENT(Shover)
 public:
  float speed = 7;
  void FixedUpdate() override {
    // Only the horizontal speed is replaced; the vertical one is kept, so gravity still holds the
    // body on the floor.
    if (auto* body = object().GetComponent<eng::Rigidbody2D>()) body->SetVelocity({speed, body->velocity().y});
  }
  static void Reflect(eng::TypeBuilder<Shover>&) {}
};

TEST_F(EnemyBehaviourTest, AnEnemyStandsItsGroundAgainstAWalkIntoItButAKnockBackStillSlidesIt) {
  MakeEnemy(0, [](game::EnemyBehaviour& b) { StandStill(b); });  // as a fighter between blows
  eng::Object* walker = world.CreateObject("Walker");
  walker->transform().SetPosition({-2, 0.05f, 0});
  walker->AddComponent<eng::Rigidbody2D>()->SetFreezeRotation(true);
  auto* walkerCapsule = walker->AddComponent<eng::CapsuleCollider2D>();
  walkerCapsule->SetSize({0.8f, 1.6f});
  walkerCapsule->SetOffset({0, 0.8f});
  // The type belongs to this test alone and has to be known to the registry before a component of
  // it is added.
  eng::Registry::Global().RegisterArea("EnemyBehaviourTest", [](eng::Registry& r) { r.Register<Shover>(); });
  walker->AddComponent<Shover>();
  // Unhindered, the walker would cover 14 units in this time and pass far beyond the enemy 2 units
  // away.
  RunFor(2);
  EXPECT_NEAR(EnemyX(), 0, 0.02f) << "not shoved along by the walk";
  EXPECT_LT(walker->transform().position().x, -0.5f) << "the walker is held where they meet";

  // Removed first, since it would otherwise keep pushing against the enemy as the blow sends it
  // towards the same side.
  world.Destroy(walker);
  world.Frame(kFrame);
  // One point of damage leaves the enemy alive, so the movement that follows comes from the
  // knock-back alone.
  health->TakeDamage({.damage = 1, .knockbackForce = 80, .directDamage = true});
  RunFor(0.3f);
  EXPECT_LT(EnemyX(), -0.1f) << "the blow pushes it back, against its facing";
  RunFor(2);
  // After two seconds the slide must have ended by itself; the position taken here is compared
  // again a second later to show that nothing creeps.
  const float slidTo = EnemyX();
  EXPECT_LT(slidTo, -0.1f);
  EXPECT_FLOAT_EQ(rigidbody->velocity().x, 0) << "the slide is spent";
  RunFor(1);
  EXPECT_FLOAT_EQ(EnemyX(), slidTo) << "and it stands there";
}

TEST_F(EnemyBehaviourTest, APatrolIntoABlockFaceStopsAtItInsteadOfSinkingThroughTheFloor) {
  eng::Object* block = world.CreateObject("Block");
  block->SetLayer(kGroundLayer);
  block->transform().SetPosition({3, 1, 0});
  block->AddComponent<eng::BoxCollider2D>()->SetSize({1, 2});
  MakeEnemy(0);
  ASSERT_TRUE(Until([&] { return behaviour->patrol; }, 5));
  RunFor(3);
  // The block's near face is at 3 - 0.5 = 2.5 and the enemy's capsule reaches 0.4 ahead of its
  // centre, so it comes to rest at about 2.1.
  EXPECT_NEAR(EnemyX(), 3 - 0.5f - 0.4f, 0.1f) << "pressed against the face";
  EXPECT_NEAR(enemy->transform().position().y, 0, 0.05f) << "still on the floor";
}

TEST_F(EnemyBehaviourTest, TheJungleEnemiesStandOnTheGroundNoticeThePlayerAndHurtIt) {
  ASSERT_TRUE(eng::LoadLayerSettings("Settings/Layers.json"));
  ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json"));
  eng::RegisterRenderAssetLoaders();
  eng::RegisterTemplateLoader();
  struct Case {
    const char* kind;
    float playerX;
  };
  for (const Case c : {Case{"Melee", 3}, Case{"Ranged", 4}, Case{"Charger", 3}, Case{"Boss", 4}, Case{"Healer", 3}}) {
    SCOPED_TRACE(c.kind);
    // Cleared for each kind, so that the check at the end of the loop blames the right template.
    eng::ClearLoggedErrors();
    MakePlayer(c.playerX);
    playerHealth->maxHealth = 1000;
    std::string error;
    auto tmpl = eng::Assets().Load<eng::Template>(
        std::string("Templates/Enemies/Jungle/Enemy-Jungle-") + c.kind + ".template.json", error);
    ASSERT_TRUE(tmpl) << error;
    eng::Object* copy = world.Instantiate(*tmpl, {0, 0.05f, 0});
    auto* jungle = copy->GetComponent<game::EnemyBehaviour>();
    ASSERT_TRUE(jungle);
    int onEnemiesLayer = 0;
    // Inactive children are included in the search, so a collider that is only switched on later
    // counts too. Two on this layer would let a single swing hit the enemy twice.
    for (auto* collider : copy->GetComponentsInChildren<eng::Collider2D>(true))
      if (collider->object().layer() == eng::NameToLayer("Enemies")) ++onEnemiesLayer;
    EXPECT_EQ(onEnemiesLayer, 1) << "a swing on the enemy layer meets the enemy once";

    RunFor(1);
    EXPECT_TRUE(jungle->m_Grounded);
    EXPECT_NEAR(copy->transform().position().y, 0, 0.05f) << "stands on the floor";
    if (jungle->enemiesHealer) {
      // A healer alone has nobody to follow: it patrols.
      ASSERT_TRUE(Until([&] { return jungle->patrol; }, 5));
      RunFor(0.5f);
      EXPECT_GT(std::abs(copy->transform().position().x), 0.1f);
      const eng::Object* aura = copy->FindChild("HealsAura");
      ASSERT_TRUE(aura);
      EXPECT_EQ(aura->tag(), "HealsAura");
    } else {
      EXPECT_TRUE(jungle->target) << "notices the player ahead";
      // Eight seconds leave room for the slower ways of attacking; any loss of health is enough,
      // however it is dealt.
      EXPECT_TRUE(Until([&] { return playerHealth->currentHealth < 1000; }, 8)) << "and hurts it";
    }
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(eng::LoggedErrors().empty()) << eng::LoggedErrors().front();
    NextCase();
  }
}

// The real templates and settings: a crowd, a healer and its ally.
class JungleEnemiesTest : public EnemyBehaviourTest {
 protected:
  // The base sets up its own world first; the shipped layers and collision rules are then loaded
  // over it, before any template is spawned.
  void SetUp() override {
    EnemyBehaviourTest::SetUp();
    ASSERT_TRUE(eng::LoadLayerSettings("Settings/Layers.json"));
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json"));
    eng::RegisterRenderAssetLoaders();
    eng::RegisterTemplateLoader();
  }
  // Places a shipped enemy just above the floor. A template that fails to load marks the test as
  // failed and gives a null pointer.
  eng::Object* Spawn(const std::string& kind, float x) {
    std::string error;
    auto tmpl =
        eng::Assets().Load<eng::Template>("Templates/Enemies/Jungle/Enemy-Jungle-" + kind + ".template.json", error);
    EXPECT_TRUE(tmpl) << error;
    return tmpl ? world.Instantiate(*tmpl, {x, 0.05f, 0}) : nullptr;
  }
};

TEST_F(JungleEnemiesTest, ACrowdMakesNoContactsAmongItselfOnlyWithTheGround) {
  constexpr int kCrowd = 12;
  const char* kinds[] = {"Melee", "Ranged", "Charger", "Healer"};
  // Three of each kind, 0.3 apart, so neighbouring bodies overlap heavily and would touch if their
  // layers allowed it.
  for (int i = 0; i < kCrowd; ++i) Spawn(kinds[i % 4], 0.3f * static_cast<float>(i));
  RunFor(1);
  const auto* physics = world.GetSystem<eng::PhysicsWorld>();
  ASSERT_TRUE(physics);
  // Each enemy's capsule and body trigger on the floor; its zones, wall check
  // and weapon meet nobody here, and enemies never meet each other.
  EXPECT_LE(physics->touchingPairCount(), 2 * kCrowd);
  for (const auto* enemy : world.FindObjectsOfType<game::EnemyBehaviour>()) {
    if (enemy->enemiesHealer) continue;
    EXPECT_FALSE(enemy->enemyFrontCollider->enemiesInRange) << "only a healer looks for its allies";
  }
}

TEST_F(JungleEnemiesTest, AHealerFollowsAnAllyAheadAndItsAuraQuickensTheAllysRegeneration) {
  eng::Object* ally = Spawn("Melee", 3);
  eng::Object* healer = Spawn("Healer", 0);
  ASSERT_TRUE(ally && healer);
  // The ally stays in place, so it is the healer's walking that closes the gap.
  StandStill(*ally->GetComponent<game::EnemyBehaviour>());
  auto* healerBehaviour = healer->GetComponent<game::EnemyBehaviour>();
  auto* allyBody = ally->GetComponentInChildren<game::EnemyBodyCollider>();
  auto* allyHealth = ally->GetComponent<game::EnemyHealth>();
  ASSERT_TRUE(Until([&] { return healerBehaviour->target.Get() == ally; }, 1)) << "its front zone finds the ally";
  EXPECT_TRUE(healerBehaviour->enemyFrontCollider->enemiesInRange);
  ASSERT_TRUE(Until([&] { return allyBody->collideWithHealer; }, 3)) << "walks up until the aura holds the ally";
  // Inside the aura the ally waits 0.7 s between regenerations instead of its usual 2 s, which
  // must come back once the healer is gone.
  EXPECT_FLOAT_EQ(allyHealth->initRegenDelay, 0.7f);
  EXPECT_TRUE(Until([&] { return healer->transform().position().x > 1; }, 3)) << "and comes up to it";
  EXPECT_TRUE(allyBody->collideWithHealer);

  // Destroyed while its aura still holds the ally, so no walk out of the zone ever happens.
  // Without a leave event from the destruction, the ally would keep the quicker regeneration.
  world.Destroy(healer);
  RunFrames(2);
  EXPECT_FALSE(allyBody->collideWithHealer) << "the aura's end is heard as leaving it";
  EXPECT_FLOAT_EQ(allyHealth->initRegenDelay, 2);
}

TEST_F(JungleEnemiesTest, AHealerTurnsToAnAllyBehindButNotWhileOneIsAhead) {
  struct Case {
    const char* name;
    bool allyAhead;
  };
  for (const Case c : {Case{"ally behind only", false}, Case{"allies on both sides", true}}) {
    SCOPED_TRACE(c.name);
    eng::Object* healer = Spawn("Healer", 0);
    // At -2 the ally is behind the healer, which starts out facing right.
    StandStill(*Spawn("Melee", -2)->GetComponent<game::EnemyBehaviour>());
    if (c.allyAhead) StandStill(*Spawn("Melee", 2.5f)->GetComponent<game::EnemyBehaviour>());
    auto* behaviour = healer->GetComponent<game::EnemyBehaviour>();
    // Turns are counted on every frame because the final facing alone would hide a healer that
    // flips back and forth: an even number of turns ends where it began.
    int turns = 0;
    bool facing = behaviour->isFacingRight;
    for (int i = 0; i < 50; ++i) {
      world.Frame(kFrame);
      if (behaviour->isFacingRight != facing) ++turns;
      facing = behaviour->isFacingRight;
    }
    // One turn towards the lone ally behind, and none at all while another stands ahead.
    EXPECT_EQ(turns, c.allyAhead ? 0 : 1);
    EXPECT_EQ(behaviour->isFacingRight, c.allyAhead);
    NextCase();
  }
}

}  // namespace
}  // namespace enemybehaviourtest
